// A scenario's checks on what an object plays and shows: "expect-animation" waits up to its seconds for a
// skeleton to play the animation and fails naming the one it plays; "expect-playing" needs an enabled
// source that plays; "expect-text" compares the text as it reads, without colour tags and the spaces
// around it; "expect-inactive" passes for an object that is missing or switched off, itself or above.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/WorldSkeleton.h"
#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ScriptExpect : public testing_support::EngineTest {
protected:
    // Parses the text and plays it against the test's engine, with one call of beforeFrame ahead
    // of each frame. The reason for a failure is kept in the member, which the next finished run
    // overwrites, so read it straight after the run it belongs to. A text that does not parse
    // counts as failed and leaves the member as it was.
    ScriptRunner::State run(const std::string& text) {
        std::string error;
        auto script = ScriptRunner::parse(text, error);
        EXPECT_TRUE(script) << error;
        if (!script) return ScriptRunner::State::failed;
        // The limit keeps a script that does not finish from hanging the test; such a script comes
        // back as still running, which matches neither passed nor failed.
        for (int i = 0; i < 300; ++i) {
            auto state = script->beforeFrame(eng);
            if (state != ScriptRunner::State::running) {
                failure = script->failure();
                return state;
            }
            frames(1);
        }
        return ScriptRunner::State::running;
    }
    std::string failure;
};

TEST_F(ScriptExpect, AnAnimationIsAwaitedForItsSecondsAndAMissNamesWhatPlays) {
    auto* boar = eng.createObject("boar");
    // The object is off while the component is added and its fields are filled, so the skeleton
    // starts with both names in place when it is switched on.
    boar->setActive(false);
    auto* skeleton = boar->addComponent<WorldSkeleton>();
    skeleton->m_skeletonData = "anim/boar";
    skeleton->m_animationName = "walk";
    boar->setActive(true);
    frames(1);
    skeleton->state().setAnimation(0, "attack", false);
    // "run" is queued behind "attack", which lasts one second, so it is not playing yet when the
    // script starts. The check has to wait for it and has two seconds to do so.
    skeleton->state().addAnimation(0, "run", true, 0);
    EXPECT_EQ(run("expect-animation boar run 2\n"), ScriptRunner::State::passed) << failure;
    // "run" loops and nothing follows it, so the half second runs out.
    EXPECT_EQ(run("expect-animation boar die 0.5\n"), ScriptRunner::State::failed);
    EXPECT_NE(failure.find("the animation is 'run'"), std::string::npos) << failure;
    std::string error;
    EXPECT_FALSE(ScriptRunner::parse("expect-animation boar\n", error)) << "an animation and seconds are needed";
}

TEST_F(ScriptExpect, APlayingSourceMustBeEnabledAndPlaying) {
    auto* speaker = eng.createObject("speaker");
    auto* source = speaker->addComponent<AudioSource>();
    EXPECT_EQ(run("expect-playing speaker\n"), ScriptRunner::State::failed) << "no clip, nothing plays";
    EXPECT_EQ(run("expect-playing nobody\n"), ScriptRunner::State::failed);
    source->setClip(AudioSystem::current()->clip("audio/au_Click"));
    // On the silent back-end a clip that does not loop is over at once, so looping is what keeps
    // the source playing until the check.
    source->setLoop(true);
    source->play();
    EXPECT_EQ(run("expect-playing speaker\n"), ScriptRunner::State::passed) << failure;
    source->setEnabled(false);
    EXPECT_EQ(run("expect-playing speaker\n"), ScriptRunner::State::failed);
}

TEST_F(ScriptExpect, ATextReadsWithoutItsColourTagsAndTheSpacesAroundIt) {
    auto* line = eng.createObject("line");
    auto* text = line->addComponent<ui::Text>();
    // Without the tags, the leading space and the line break at the end, this reads "Wolf(1/3)".
    text->setText("<color=#2386BF> Wolf(1/3)</color>\n");
    EXPECT_EQ(run("expect-text line Wolf(1/3)\n"), ScriptRunner::State::passed) << failure;
    EXPECT_EQ(run("expect-text line Wolf(2/3)\n"), ScriptRunner::State::failed);
    // The message quotes the text as it was set, tags included, although the comparison leaves
    // them out.
    EXPECT_NE(failure.find("the text is '<color=#2386BF> Wolf(1/3)</color>"), std::string::npos) << failure;
}

TEST_F(ScriptExpect, AnInactiveObjectIsMissingOrSwitchedOffItselfOrAbove) {
    auto* panel = eng.createObject("panel");
    eng.createObject("button", panel);
    EXPECT_EQ(run("expect-inactive panel/button\n"), ScriptRunner::State::failed);
    EXPECT_NE(failure.find("the object is active"), std::string::npos) << failure;
    // Only the parent is switched off; the button's own flag is untouched, yet it counts as
    // inactive.
    panel->setActive(false);
    EXPECT_EQ(run("expect-inactive panel/button\n"), ScriptRunner::State::passed) << failure;
    EXPECT_EQ(run("expect-inactive nobody\n"), ScriptRunner::State::passed) << failure;
}

}  // namespace
