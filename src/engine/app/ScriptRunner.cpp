/*
 * Parses a scenario into steps and plays them against a running engine, feeding input and checking
 * the scene. parse settles the words and the count of numbers of each step, so beforeFrame can
 * index them without testing. beforeFrame goes straight through steps that need no frame and
 * returns running at one that does; position, phase, start time and finger points carry over to
 * the next call. nextFrameSeen looks ahead over the same steps without changing anything, so a
 * step that takes no frame has to be listed there too.
 */
#include "engine/app/ScriptRunner.h"

#include <fstream>
#include <sstream>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Separate pointers let a tap or a timed stick run while the held finger stays down.
constexpr int kTapPointer = 0;
constexpr int kStickPointer = 1;
constexpr int kHoldPointer = 2;

// An object by path from a root, inactive ones included.
GameObject* findAny(Engine& engine, const std::string& path) {
    // Canvas/Panel/Ok splits into the root Canvas and the rest, Panel/Ok. Without a slash substr
    // takes the whole path as the root's name.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : engine.roots())
        if (r->name() == first) {
            if (slash == std::string::npos) return r.get();
            // Roots may share a name, so one without this descendant does not end the search.
            if (GameObject* o = r->find(path.substr(slash + 1))) return o;
        }
    return nullptr;
}

// The text without its colour tags and without the spaces and line breaks around it.
std::string shownText(std::string_view text) {
    std::string plain = stripColorTags(text);
    const size_t first = plain.find_first_not_of(" \n");
    // Nothing but spaces and line breaks shows as empty; substr would throw if it were given npos
    // as its start.
    if (first == std::string::npos) return "";
    return plain.substr(first, plain.find_last_not_of(" \n") - first + 1);
}

// Where a finger has to go to touch the object: the centre of its bounds for UI, its position seen
// through the main camera otherwise, or its plain x and y when there is no camera.
Vec2 screenPointOf(Engine& engine, const GameObject& o) {
    if (auto* es = engine.system<ui::EventSystem>()) es->layout();  // canvases placed before the first frame
    if (auto* r = o.transformAs<ui::RectTransform>()) return r->worldBounds().center();
    Camera* cam = Camera::main();
    return cam ? cam->worldToScreenPoint(o.transform().position()).xy() : o.transform().position().xy();
}

bool keyNamed(const std::string& name, Key& out) {
    static const std::pair<const char*, Key> keys[] = {
        {"Z", Key::Z},           {"X", Key::X},           {"C", Key::C},
        {"W", Key::W},           {"A", Key::A},           {"S", Key::S},
        {"D", Key::D},           {"Up", Key::Up},         {"Down", Key::Down},
        {"Left", Key::Left},     {"Right", Key::Right},   {"Space", Key::Space},
        {"Escape", Key::Escape}, {"Return", Key::Return}, {"Backspace", Key::Backspace}};
    // The match is exact, so "z" is not "Z". An unknown name leaves out untouched.
    for (auto& [n, k] : keys)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}
}  // namespace

std::optional<ScriptRunner> ScriptRunner::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "the script " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

// Stops at the first bad line with error set. Skipped lines are still counted, so the numbers in
// messages match the file.
std::optional<ScriptRunner> ScriptRunner::parse(const std::string& text, std::string& error) {
    ScriptRunner r;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        // getline keeps the carriage return of a file with Windows line ends, and it would become
        // part of expected texts and file names.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        Step s{n, line, "", "", "", {}};
        // A line of blanks yields no word and is skipped before command[0] is looked at.
        if (!(words >> s.command) || s.command[0] == '#') continue;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(n) + ": " + line + ": " + why;
            return std::nullopt;
        };
        size_t wantNumbers = 0;
        if (s.command == "tap" || s.command == "expect-active" || s.command == "expect-inactive" ||
            s.command == "expect-playing") {
            if (!(words >> s.path)) return bad("needs an object path");
        } else if (s.command == "expect-animation") {
            if (!(words >> s.path >> s.text)) return bad("needs an object path, an animation and seconds");
            wantNumbers = 1;
        } else if (s.command == "expect-text") {
            if (!(words >> s.path)) return bad("needs an object path and a text");
            // Takes the rest of the line with its inner spaces. With nothing after the path the
            // text stays empty, and the step then expects an empty text.
            std::getline(words >> std::ws, s.text);
        } else if (s.command == "key") {
            Key k;
            if (!(words >> s.text) || !keyNamed(s.text, k))
                return bad("needs a key name (Z, X, C, W, A, S, D, Up, ...)");
        } else if (s.command == "stick") {
            if (!(words >> s.path)) return bad("needs a stick path, a direction and seconds");
            // In "stick Canvas/Move 1 0 0.5" these are the direction (1, 0) and 0.5 seconds; a
            // hold has the direction alone.
            wantNumbers = 3;
        } else if (s.command == "hold") {
            if (!(words >> s.path)) return bad("needs a stick path and a direction");
            wantNumbers = 2;
        } else if (s.command == "wait") {
            wantNumbers = 1;
        } else if (s.command == "screenshot") {
            std::getline(words >> std::ws, s.path);
            if (s.path.empty()) return bad("needs a file");
        } else if (s.command == "log") {
            std::getline(words >> std::ws, s.text);
        } else if (s.command == "type") {
            std::getline(words >> std::ws, s.text);
            if (s.text.empty()) return bad("needs a text");
        } else if (s.command != "release") {
            return bad("unknown step");
        }
        // Reads no more than the step wants, so words after the last number are ignored. A word
        // that is not a number ends the loop early, and the count below reports it.
        for (float v; s.numbers.size() < wantNumbers && words >> v;) s.numbers.push_back(v);
        if (s.numbers.size() != wantNumbers) return bad("needs " + std::to_string(wantNumbers) + " numbers");
        r.steps_.push_back(std::move(s));
    }
    return r;
}

ScriptRunner::State ScriptRunner::fail(const Step& s, const std::string& why) {
    failure_ = "script line " + std::to_string(s.line) + ": " + s.source + ": " + why;
    return State::failed;
}

bool ScriptRunner::nextFrameSeen(double nextNow) const {
    // What beforeFrame will get through before the frame after: the current step, with its progress,
    // and the steps after it that take no frame of their own.
    for (size_t i = current_; i < steps_.size(); ++i) {
        const Step& s = steps_[i];
        // Only the current step can have begun, and startedAt_ belongs to it; later steps would
        // begin at nextNow.
        const bool ongoing = i == current_ && phase_ != 0;
        if (s.command == "screenshot") return true;
        if (s.command == "expect-active" || s.command == "expect-inactive" || s.command == "expect-text" ||
            s.command == "expect-playing" || s.command == "log" || s.command == "expect-animation")
            continue;
        if (s.command == "wait") {
            const double from = ongoing ? startedAt_ : nextNow;
            // Same test as in beforeFrame. A wait of 0.5 begun at 2.0 is over at a nextNow of 2.5,
            // so the walk goes on and may find a screenshot; at 2.4 it returns false and the frame
            // can go undrawn.
            if (nextNow - from + 1e-6 >= s.numbers[0]) continue;
            return false;
        }
        return false;  // input steps end by returning for a frame
    }
    return true;  // the script ends: this frame is the last one drawn
}

ScriptRunner::State ScriptRunner::beforeFrame(Engine& engine) {
    Input* input = engine.system<Input>();
    double now = engine.time().unscaledTime;
    // One call may finish several steps: a log, an expectation and a screenshot in a row are all
    // done before the same frame.
    while (current_ < steps_.size()) {
        const Step& s = steps_[current_];
        auto next = [&] {
            ++current_;
            phase_ = 0;
        };
        if (s.command == "expect-active") {
            GameObject* o = findAny(engine, s.path);
            if (!o) return fail(s, "no such object");
            if (!o->activeInHierarchy()) return fail(s, "the object is not active");
            next();
            continue;
        }
        if (s.command == "expect-inactive") {
            if (GameObject* o = findAny(engine, s.path); o && o->activeInHierarchy())
                return fail(s, "the object is active");
            next();
            continue;
        }
        if (s.command == "expect-text") {
            GameObject* o = findAny(engine, s.path);
            if (!o) return fail(s, "no such object");
            std::string shown;
            // A UI text is preferred; the TextMesh is read only on an object without one.
            if (auto* t = o->getComponent<ui::Text>())
                shown = t->text();
            else if (auto* m = o->getComponent<TextMesh>())
                shown = m->text();
            else
                return fail(s, "the object has no text");
            if (!o->activeInHierarchy()) return fail(s, "the object is not active");
            // Either form may match: the raw text with its tags and spaces, or the text as shown.
            if (shown != s.text && shownText(shown) != s.text) return fail(s, "the text is '" + shown + "'");
            next();
            continue;
        }
        if (s.command == "expect-playing") {
            GameObject* o = findAny(engine, s.path);
            if (!o) return fail(s, "no such object");
            auto* source = o->getComponent<AudioSource>();
            if (!source) return fail(s, "the object has no audio source");
            if (!source->isActiveAndEnabled() || !source->isPlaying())
                return fail(s, "its audio source is not playing");
            next();
            continue;
        }
        if (s.command == "expect-animation") {
            // The clock starts at the first call. The object and its skeleton must be there from
            // the start; only the animation is waited for.
            if (phase_ == 0) {
                startedAt_ = now;
                phase_ = 1;
            }
            GameObject* o = findAny(engine, s.path);
            if (!o) return fail(s, "no such object");
            auto* skeleton = o->getComponent<SkeletonAnimator>();
            if (!skeleton) return fail(s, "the object has no skeleton");
            const auto playing = skeleton->state().current(0);
            if (playing && playing->animationName() == s.text) {
                next();
                continue;
            }
            // Tested after the name, so an animation that is playing right at the deadline still
            // passes.
            if (now - startedAt_ + 1e-6 >= s.numbers[0])
                return fail(s, "the animation is '" + (playing ? playing->animationName() : std::string()) + "'");
            return State::running;
        }
        if (s.command == "screenshot") {
            Renderer* renderer = engine.system<Renderer>();
            // Writes the frame stepped before this call, which is why nextFrameSeen has to foresee
            // this step when frames are left undrawn.
            if (!renderer || !renderer->saveScreenshot(s.path)) return fail(s, "the frame could not be written");
            next();
            continue;
        }
        if (s.command == "log") {
            log::info("script: {}", s.text);
            next();
            continue;
        }
        if (s.command == "wait") {
            if (phase_ == 0) {
                startedAt_ = now;
                phase_ = 1;
            }
            // The small margin absorbs rounding in summed frame times: thirty steps of 1/60 s may
            // add up to just under 0.5, and the wait would then last a frame too long.
            if (now - startedAt_ + 1e-6 >= s.numbers[0]) {
                next();
                continue;
            }
            return State::running;
        }
        // Only the steps below feed input, so checks, waits and screenshots work in a program
        // without it.
        if (!input) return fail(s, "the program has no input");
        if (s.command == "key") {
            Key k = Key::Z;
            // Cannot fail here, as parse has refused unknown names.
            keyNamed(s.text, k);
            if (phase_ == 0)
                input->keyDown(k);
            else
                input->keyUp(k);
            // The first call presses and moves the phase from 0 to 1; the second releases, finds 1
            // and goes on. next() has to come after the increment, since it sets the phase back to
            // 0.
            if (phase_++ == 1) next();
            return State::running;
        }
        if (s.command == "type") {
            input->typeText(s.text);
            next();
            return State::running;
        }
        if (s.command == "tap") {
            // Down before one frame and up before the next, so the engine steps once with the
            // pointer pressed. The point is kept, so the release lands where the press did even if
            // the object has moved or gone.
            if (phase_ == 0) {
                GameObject* o = findAny(engine, s.path);
                if (!o) return fail(s, "no such object");
                if (!o->activeInHierarchy()) return fail(s, "the object is not active");
                point_ = screenPointOf(engine, *o);
                input->pointerDown(kTapPointer, point_);
                phase_ = 1;
            } else {
                input->pointerUp(kTapPointer, point_);
                next();
            }
            return State::running;
        }
        if (s.command == "release") {
            if (!holding_) return fail(s, "no stick is held");
            // Uses holdPoint_, because taps and sticks run during the hold overwrite point_.
            input->pointerUp(kHoldPointer, holdPoint_);
            holding_ = false;
            next();
            return State::running;
        }
        // stick and hold: press the stick's centre, then move the finger towards the direction
        const bool hold = s.command == "hold";
        const int pointer = hold ? kHoldPointer : kStickPointer;
        if (phase_ == 0) {
            if (hold && holding_) return fail(s, "a stick is held already");
            GameObject* o = findAny(engine, s.path);
            auto* stick = o ? o->getComponent<VirtualJoystick>() : nullptr;
            if (!stick) return fail(s, "no virtual joystick there");
            if (!o->activeInHierarchy()) return fail(s, "the stick is not active");
            // Places the canvases first, so that the centre read next is current even before the
            // first frame.
            if (auto* es = engine.system<ui::EventSystem>()) es->layout();
            Vec2 centre = stick->centre();
            // Only the direction counts, not its length: with a radius of 50, both 0 1 and 0 2 put
            // the finger at the centre plus (0, 50).
            point_ = centre + Vec2{s.numbers[0], s.numbers[1]}.normalized() * stick->m_radius;
            input->pointerDown(pointer, centre);
            phase_ = 1;
        } else if (phase_ == 1) {
            // Sent a frame after the press, so the stick is first touched at its centre. The
            // seconds of a stick count from this move, not from the press.
            input->pointerMove(pointer, point_);
            startedAt_ = now;
            phase_ = 2;
            // A hold ends as a step here while its pointer stays down, which lets the following
            // steps run until a release.
            if (hold) {
                holdPoint_ = point_;
                holding_ = true;
                next();
            }
        } else if (now - startedAt_ + 1e-6 >= s.numbers[2]) {
            // Only a stick gets this far, since a hold has moved on in phase 1; that is why the
            // third number can be read.
            input->pointerUp(pointer, point_);
            next();
        }
        return State::running;
    }
    // Reached in the same call that finishes a last check, or one frame after a last input step. A
    // script without steps passes at once.
    return State::passed;
}

}  // namespace engine
