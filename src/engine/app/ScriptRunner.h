// A scenario for tests of the whole program (--script FILE): one step a line, run between frames.
//
//   tap Canvas/Panel/Ok          press and release the pointer on the object's centre
//   key Z                        press a key, release it the next frame
//   type Hello, 你好             the text typed on the keyboard, to the field being edited
//   stick Canvas/Move 1 0 0.5    hold a virtual joystick towards (1, 0) for 0.5 seconds
//   hold Canvas/Attack 0 1       press a virtual joystick towards (0, 1) and keep it held while the
//                                next steps run (a wait, a screenshot), with a finger of its own
//   release                      lift the held finger
//   wait 1.5                     let 1.5 seconds pass
//   expect-active Canvas/Result  the object exists and is active
//   expect-inactive Canvas/Result  the object is missing or not active
//   expect-text Canvas/Result/Label Pressed     the object's text (colour tags and the spaces and line
//                                breaks around it removed) is this
//   expect-playing Map/Boss      the object's audio source is enabled and playing
//   expect-animation Map/Boss/body spit 5       waits up to 5 seconds for the object's skeleton to
//                                play that animation on track 0
//   screenshot shots/home.png    writes the last drawn frame (the program needs --screenshot to draw)
//   log day 3                    writes "script: day 3" to the log (a mark for whoever reads it)
//
// Blank lines and lines starting with # are skipped. A failed expectation ends the run with the line.
// Owned by the program's main loop for one run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;

class ScriptRunner {
public:
    enum class State { running, passed, failed };

    // Null and an error text when the file cannot be read or a line is not a step.
    static std::optional<ScriptRunner> load(const std::filesystem::path& file, std::string& error);
    static std::optional<ScriptRunner> parse(const std::string& text, std::string& error);

    // Feeds the input for the coming frame and checks expectations; called before every frame.
    State beforeFrame(Engine& engine);
    // Whether the frame about to be stepped can be seen: a screenshot step may write it before the frame
    // after it (at unscaled time `nextNow`), or the script may end then and leave it as the last frame.
    // Steps whose end cannot be told ahead (an animation awaited) count as ending. A program drawing
    // offscreen for the script's screenshots draws only these frames.
    bool nextFrameSeen(double nextNow) const;
    // The failed step's line and the reason.
    const std::string& failure() const { return failure_; }

private:
    struct Step {
        int line;
        std::string source, command, path, text;
        std::vector<float> numbers;
    };
    State fail(const Step& s, const std::string& why);

    std::vector<Step> steps_;
    size_t current_ = 0;
    int phase_ = 0;         // progress within a step that takes several frames
    double startedAt_ = 0;  // unscaled time the current step's waiting began
    Vec2 point_{};
    Vec2 holdPoint_{};
    bool holding_ = false;
    std::string failure_;
};

}  // namespace engine
