/*
 * Builds the tweens and shakes that game code asks for, and passes kill, complete and is-tweening
 * requests on to the running tween system. A value tween packs a getter, a setter and a mix
 * towards the end value into a track; the system stores the track in the tween's node, calls
 * capture when the tween starts and apply with the eased progress on its steps. Start values live
 * in the tracks, and shakes draw on the system's shared random generator, so the order in which
 * they are made affects their paths.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

namespace {

// A tween of one value of type T: read when the tween starts, then written as mix(start, progress). The
// tween's node holds it, so a step reaches what it reads and writes without another indirection.
template <typename T, typename Get, typename Set, typename Mix>
struct ValueTrack {
    Get get;
    Set set;
    Mix mix;
    T from{};

    void capture() { from = get(); }
    void apply(float p) { set(mix(from, p)); }
};

// With no system running the result is an empty handle, on which chained settings such as ease or
// delay do nothing, so callers need no test of their own.
template <typename T, typename Get, typename Set, typename Mix>
Tween track(Object& target, float seconds, Get get, Set set, Mix mix) {
    TweenSystem* sys = TweenSystem::current();
    if (!sys) return Tween();
    return sys->add(target, seconds, ValueTrack<T, Get, Set, Mix>{std::move(get), std::move(set), std::move(mix)});
}

Vec3 lerp3(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

auto lerpTo(float to) {
    return [to](float from, float p) { return lerp(from, to, p); };
}
auto lerpTo(Vec3 to) {
    return [to](Vec3 from, float p) { return lerp3(from, to, p); };
}

float& component(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Which of the transform's vectors a tween drives; fixed for each kind of tween, so its steps go straight
// to the one setter.
enum class Channel { world, local, scale };

template <Channel C>
Vec3 read(GameObject* o) {
    Transform& t = o->transform();
    if constexpr (C == Channel::world)
        return t.position();
    else if constexpr (C == Channel::local)
        return t.localPosition();
    else
        return t.localScale();
}
template <Channel C>
void write(GameObject* o, Vec3 v) {
    Transform& t = o->transform();
    if constexpr (C == Channel::world)
        t.setPosition(v);
    else if constexpr (C == Channel::local)
        t.setLocalPosition(v);
    else
        t.setLocalScale(v);
}

// The transform is looked up on every step: an object may swap its transform for a rectangle one.
template <Channel C>
Tween vector(GameObject& object, Vec3 to, float seconds) {
    GameObject* o = &object;
    return track<Vec3>(
        object, seconds, [o] { return read<C>(o); }, [o](Vec3 v) { write<C>(o, v); }, lerpTo(to));
}

// Reads the whole vector afresh on every step and replaces one component, so a moveX and a moveY
// on the same object can run side by side.
template <Channel C>
Tween axis(GameObject& object, int index, float to, float seconds) {
    GameObject* o = &object;
    return track<float>(
        object, seconds,
        [o, index] {
            Vec3 v = read<C>(o);
            return component(v, index);
        },
        [o, index](float x) {
            Vec3 v = read<C>(o);
            component(v, index) = x;
            write<C>(o, v);
        },
        lerpTo(to));
}

// Brings an angle into -180 to 180, both included, by dropping whole turns. fmod keeps the sign of
// its input, hence the two corrections: 350 becomes -10 and -270 becomes 90.
float shortestTurn(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Turns the shorter way round, in world or local degrees. From 350 to 10 the difference of -340
// becomes a turn of 20, so the angles written run from -10, the same direction as 350, up to 10.
Tween turn(GameObject& object, bool world, float to, float seconds) {
    GameObject* o = &object;
    // Counted back from the end angle, so the last step writes it exactly.
    return track<float>(
        object, seconds, [o, world] { return world ? o->transform().rotation() : o->transform().localRotation(); },
        [o, world](float a) {
            if (world)
                o->transform().setRotation(a);
            else
                o->transform().setLocalRotation(a);
        },
        [to](float from, float p) { return to + shortestTurn(to - from) * (p - 1); });
}

// --- typewriter ------------------------------------------------------------------------------------

size_t codePointLength(const std::string& s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The first byte of a UTF-8 character tells its length: 0xE2 under the mask 0xF0 gives 0xE0,
    // so 3. A stray continuation byte counts as one, and the min below keeps a cut-off character
    // inside the string.
    size_t n = c < 0x80 ? 1 : ((c & 0xE0) == 0xC0 ? 2 : ((c & 0xF0) == 0xE0 ? 3 : ((c & 0xF8) == 0xF0 ? 4 : 1)));
    return std::min(n, s.size() - i);
}

// Walks s up to (not including) its visible character number `count`, or to its end when it has fewer:
// how many bytes that is and how many characters it passed.
struct Cut {
    size_t bytes = 0;
    size_t seen = 0;
};

// With rich text a tag is passed without being counted, while a '<' that is never closed counts as
// a character. For a 3-byte tag followed by Hi, a count of 1 stops after 4 bytes.
Cut cutAt(const std::string& s, size_t count, bool rich) {
    Cut c;
    while (c.bytes < s.size()) {
        if (rich && s[c.bytes] == '<') {
            size_t close = s.find('>', c.bytes);
            if (close != std::string::npos) {
                // Tested before the tag is skipped, so the cut ends ahead of a tag that follows
                // the last wanted character.
                if (c.seen == count) break;
                c.bytes = close + 1;
                continue;
            }
        }
        if (c.seen == count) break;
        c.bytes += codePointLength(s, c.bytes);
        ++c.seen;
    }
    return c;
}

// Types the new text over the old: the first shown characters of to, then from without its first
// shown characters. With abcd, XY and p at 0.5, one of two characters is shown and the result is
// Xbcd.
std::string typed(const std::string& from, const std::string& to, size_t total, float p, bool rich) {
    // Returning the new text whole also drops what is left of a longer old one.
    if (p >= 1) return to;
    auto shown = static_cast<size_t>(std::floor(clamp01(p) * static_cast<float>(total)));
    std::string out = to.substr(0, cutAt(to, shown, rich).bytes);
    out += from.substr(cutAt(from, shown, rich).bytes);
    return out;
}

// --- shakes ----------------------------------------------------------------------------------------

// Offsets from the start at evenly spaced moments; the first and last are zero.
struct ShakePath {
    std::vector<Vec2> points;

    Vec2 at(float p) const {
        float x = clamp01(p) * static_cast<float>(points.size() - 1);
        // Keeps i + 1 inside the list at the very end: with 6 points and p = 1, x is 5, i is held
        // at 4 and f becomes 1, which gives the last point. The list must have at least two
        // points, or size() - 2 would wrap round.
        size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
        float f = x - static_cast<float>(i);
        return points[i] + (points[i + 1] - points[i]) * f;
    }
};

ShakePath shakePath(std::mt19937& rng, float seconds, float strength, int vibrato, float randomness, bool fadeOut,
                    float firstAngle) {
    // n counts the stretches between points: a vibrato of 10 over 0.5 seconds gives 5, so 6
    // points, of which the inner 4 are swings. The minimum of 2 leaves at least one swing and
    // keeps n - 1 above zero for the fade.
    int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)));
    float spread = std::clamp(randomness, 0.0f, 180.0f) / 2;
    std::uniform_real_distribution<float> jitter(-spread, spread);
    ShakePath path;
    path.points.assign(static_cast<size_t>(n) + 1, Vec2{});
    float angle = firstAngle;
    for (int i = 1; i < n; ++i) {
        angle += (i > 1 ? 180.0f : 0.0f) + jitter(rng);  // each shake swings back across the start
        // When fading, the first swing has full strength and later ones shrink evenly: with n = 5
        // the factors are 1, 0.75, 0.5 and 0.25.
        float amp = fadeOut ? strength * (1 - static_cast<float>(i - 1) / static_cast<float>(n - 1)) : strength;
        path.points[static_cast<size_t>(i)] = engine::rotate({amp, 0}, angle);
    }
    return path;
}

// A shake along its path from where the object stood when it started.
struct ShakeTrack {
    GameObject* o;
    bool position;
    ShakePath path;
    Vec3 from{};
    float fromAngle = 0;

    void capture() {
        from = o->transform().localPosition();
        fromAngle = o->transform().localRotation();
    }
    void apply(float p) {
        // Added to the captured start rather than to the current place, so offsets do not pile up
        // and the last point, zero, puts the object back where it began.
        Vec2 d = path.at(p);
        if (position)
            o->transform().setLocalPosition({from.x + d.x, from.y + d.y, from.z});
        else
            o->transform().setLocalRotation(fromAngle + d.x);
    }
};

Tween shake(GameObject& object, bool position, float seconds, float strength, int vibrato, float randomness,
            bool fadeOut) {
    TweenSystem* sys = TweenSystem::current();
    if (!sys) return Tween();
    // A position shake may set off in any direction. A rotation shake uses only the x part of each
    // offset, so it starts from angle 0, where x is largest.
    float first = position ? std::uniform_real_distribution<float>(0, 360)(sys->random()) : 0.0f;
    ShakePath path = shakePath(sys->random(), seconds, strength, vibrato, randomness, fadeOut, first);
    // Linear, because the path already spaces and fades the swings; the default outQuad would
    // crowd them into the start.
    return sys->add(object, seconds, ShakeTrack{&object, position, std::move(path)}).ease(Ease::linear);
}

}  // namespace

Tween move(GameObject& object, Vec3 to, float seconds) { return vector<Channel::world>(object, to, seconds); }
Tween moveX(GameObject& object, float to, float seconds) { return axis<Channel::world>(object, 0, to, seconds); }
Tween moveY(GameObject& object, float to, float seconds) { return axis<Channel::world>(object, 1, to, seconds); }
Tween localMove(GameObject& object, Vec3 to, float seconds) { return vector<Channel::local>(object, to, seconds); }
Tween localMoveX(GameObject& object, float to, float seconds) { return axis<Channel::local>(object, 0, to, seconds); }
Tween localMoveY(GameObject& object, float to, float seconds) { return axis<Channel::local>(object, 1, to, seconds); }

Tween rotate(GameObject& object, float toDegrees, float seconds) { return turn(object, true, toDegrees, seconds); }
Tween localRotate(GameObject& object, float toDegrees, float seconds) {
    return turn(object, false, toDegrees, seconds);
}

Tween scale(GameObject& object, float to, float seconds) { return scale(object, Vec3{to, to, to}, seconds); }
Tween scale(GameObject& object, Vec3 to, float seconds) { return vector<Channel::scale>(object, to, seconds); }
Tween scaleX(GameObject& object, float to, float seconds) { return axis<Channel::scale>(object, 0, to, seconds); }
Tween scaleY(GameObject& object, float to, float seconds) { return axis<Channel::scale>(object, 1, to, seconds); }

Tween value(Object& target, std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    return track<float>(target, seconds, std::move(get), std::move(set), lerpTo(to));
}

Tween color(Object& target, std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds) {
    return track<Color>(target, seconds, std::move(get), std::move(set), [to](Color a, float p) {
        return Color{lerp(a.r, to.r, p), lerp(a.g, to.g, p), lerp(a.b, to.b, p), lerp(a.a, to.a, p)};
    });
}

Tween fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float seconds) {
    return track<float>(
        target, seconds, [get] { return get().a; },
        [get, set](float a) {
            // The colour is read again on each step, so red, green and blue changed meanwhile by
            // something else are kept.
            Color c = get();
            c.a = a;
            set(c);
        },
        lerpTo(toAlpha));
}

Tween text(Object& target, std::function<std::string()> get, std::function<void(std::string)> set, std::string to,
           float seconds, bool richText) {
    // Counted before to is moved into the lambda below. The count npos is never reached, so the
    // walk covers the whole text.
    size_t total = cutAt(to, std::string::npos, richText).seen;
    return track<std::string>(target, seconds, std::move(get), std::move(set),
                              [to = std::move(to), total, richText](const std::string& from, float p) {
                                  return typed(from, to, total, p, richText);
                              })
        .ease(Ease::linear);
}

Tween volume(AudioSource& source, float to, float seconds) {
    AudioSource* s = &source;
    return value(
        source, [s] { return s->volume(); }, [s](float v) { s->setVolume(v); }, to, seconds);
}

Tween shakePosition(GameObject& object, float seconds, float strength, int vibrato, float randomness, bool fadeOut) {
    return shake(object, true, seconds, strength, vibrato, randomness, fadeOut);
}

Tween shakeRotation(GameObject& object, float seconds, float strength, int vibrato, float randomness, bool fadeOut) {
    return shake(object, false, seconds, strength, vibrato, randomness, fadeOut);
}

Sequence sequence() {
    TweenSystem* sys = TweenSystem::current();
    return sys ? sys->addSequence() : Sequence();
}

// A tween that has joined a sequence is no longer found by its own target; the sequence is found
// by the object given to its target call.
int kill(const Object& target) {
    TweenSystem* sys = TweenSystem::current();
    return sys ? sys->kill(target) : 0;
}

int complete(const Object& target, bool runCallbacks) {
    TweenSystem* sys = TweenSystem::current();
    return sys ? sys->complete(target, runCallbacks) : 0;
}

bool isTweening(const Object& target) {
    TweenSystem* sys = TweenSystem::current();
    return sys && sys->isTweening(target);
}

}  // namespace engine::tween
