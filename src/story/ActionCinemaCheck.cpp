/*
 * Judges a scene's steps from their data alone, without playing anything. Each step is first
 * checked by itself, for its kind, its next index and the lists its kind reads in parallel; then
 * the chain of next indexes is walked to find rounds that cannot end. Findings are gathered as
 * text rather than stopping at the first, so one run reports them all. The classification of
 * moving objects decides which list entries are required.
 */
#include "story/ActionCinemaCheck.h"

#include <fmt/format.h>

#include <algorithm>

#include "actors/monsters/Monster.h"
#include "actors/teammates/TeammateLogic.h"
#include "engine/nav/NavAgent.h"

namespace ActionCinemaCheck {

using kro::Common::ActionCinemaData;
using kro::Common::ActionCinemaParam;

// The order decides the answer: a monster or teammate that also has a navigation agent must be
// named as such, since checkStep demands a speed for those two and none for a plain agent.
Mover moverOf(const engine::GameObject* o) {
    if (!o) return Mover::none;
    if (o->getComponent<Monster>()) return Mover::monster;
    if (o->getComponent<TeammateLogic>()) return Mover::teammate;
    if (o->getComponent<engine::NavAgent>()) return Mover::agent;
    return Mover::none;
}

// Reads through m_param unchecked, so the step must have parameters. Some kinds wait by flag and
// others by time; a timed step with m_time 0 counts as done at once.
bool waitsForSignal(const ActionCinemaData& step) {
    const ActionCinemaParam& p = *step.m_param;
    switch (step.m_type) {
        case kro::ActionCinema_Type_move:
        case kro::ActionCinema_Type_attack:
        case kro::ActionCinema_Type_movecamera:
        case kro::ActionCinema_Type_changeRolePos:
        case kro::ActionCinema_Type_showBookStyleMessage:
            return p.m_needWaite;
        case kro::ActionCinema_Type_excuteAnimation:
        case kro::ActionCinema_Type_showHeadOverMessage:
        case kro::ActionCinema_Type_OpenMap:
        case kro::ActionCinema_Type_SaveMapData:
        case kro::ActionCinema_Type_delayToNext:
            return p.m_time > 0;
        default:
            return false;
    }
}

namespace {

// The problems of one step's own fields.
void checkStep(const ActionCinemaData& step, int32_t count, std::vector<std::string>& out) {
    auto fail = [&](const std::string& why) { out.push_back(why); };
    if (step.m_type < 0 || step.m_type >= kro::ActionCinema_Type_max) {
        fail(fmt::format("{} is no kind of step", static_cast<int32_t>(step.m_type)));
        // The kind selects the case below, so nothing more can be judged for this step.
        return;
    }
    // With 4 steps, -1 to 3 pass and 4 fails.
    if (step.m_nextIdx < -1 || step.m_nextIdx >= count)
        fail(fmt::format("its next step {} is not in the list of {}", step.m_nextIdx, count));
    const ActionCinemaParam& p = *step.m_param;
    const size_t objects = p.m_gameobjects.size();
    // Entry i of a list belongs to object i, so an object that needs no entry still takes up its
    // position. For a monster, a null and a monster with two speeds, object 2 is reported; had the
    // last one been null, two entries would do.
    auto perObject = [&](size_t have, const char* list, auto needs) {
        for (size_t i = 0; i < objects; ++i)
            if (needs(p.m_gameobjects[i].get()) && i >= have)
                fail(fmt::format("object {} has no entry in {} ({} entries)", i, list, have));
    };
    auto isMonster = [](const engine::GameObject* o) { return moverOf(o) == Mover::monster; };
    switch (step.m_type) {
        case kro::ActionCinema_Type_move: {
            perObject(p.m_posistion.size(), "m_posistion",
                      [](const engine::GameObject* o) { return moverOf(o) != Mover::none; });
            perObject(p.m_spd.size(), "m_spd", [](const engine::GameObject* o) {
                const Mover m = moverOf(o);
                return m == Mover::monster || m == Mover::teammate;
            });
            if (!p.m_needWaite) break;
            // As soon as the step has objects, the last one must be able to move, even if
            // m_withRole is set.
            if (objects == 0 && !p.m_withRole)
                fail("it waits for an arrival, but moves neither the player nor an object");
            else if (objects > 0 && moverOf(p.m_gameobjects.back().get()) == Mover::none)
                fail("it waits for its last object, which does not move");
            break;
        }
        case kro::ActionCinema_Type_attack:
            perObject(p.m_strArr.size(), "m_strArr", isMonster);
            perObject(p.m_rotates.size(), "m_rotates", isMonster);
            break;
        case kro::ActionCinema_Type_showHeadOverMessage:
            perObject(p.m_strArr.size(), "m_strArr", [](const engine::GameObject* o) { return o != nullptr; });
            break;
        case kro::ActionCinema_Type_addGameObject:
            // Spare places are accepted; only a template without one is a problem.
            if (p.m_posistion.size() < p.m_prefabs.size())
                fail(
                    fmt::format("{} templates but {} places in m_posistion", p.m_prefabs.size(), p.m_posistion.size()));
            break;
        case kro::ActionCinema_Type_lookat:
            if (objects == 0 || !p.m_gameobjects[0]) fail("it has no first object to look at");
            break;
        case kro::ActionCinema_Type_OpenMap:
        case kro::ActionCinema_Type_toMap:
            if (p.m_str.empty()) fail("it names no map");
            break;
        case kro::ActionCinema_Type_playAudio:
            if (p.m_str.empty()) fail("it names no sound");
            break;
        default:
            break;
    }
}

// Steps whose next steps come round to them again, with no talk cinema on the way that could lead
// elsewhere: each such round once, as "2 → 3 → 2".
void checkRounds(const std::vector<ActionCinemaData>& steps, std::vector<std::string>& out) {
    const int32_t n = static_cast<int32_t>(steps.size());
    std::vector<int32_t> state(static_cast<size_t>(n), 0);  // 0 unseen, 1 on the current walk, 2 done
    auto next = [&](int32_t i) {
        const int32_t j = steps[static_cast<size_t>(i)].m_nextIdx;
        // An index outside the list ends the walk like -1, because the walk uses the result to
        // index state and steps.
        return j >= 0 && j < n ? j : -1;
    };
    // Starting from every step also finds rounds that step 0 never reaches. Steps already seen are
    // not walked again, so the whole search visits each step once.
    for (int32_t start = 0; start < n; ++start) {
        std::vector<int32_t> walk;
        int32_t i = start;
        while (i >= 0 && state[static_cast<size_t>(i)] == 0) {
            state[static_cast<size_t>(i)] = 1;
            walk.push_back(i);
            i = next(i);
        }
        // State 1 means the walk ran into itself; state 2 means it joined an earlier walk, whose
        // round has been judged already. With next indexes 1, 2, 1 the walk is 0, 1, 2 and stops
        // at i = 1, so the round starts at step 1 and reads "1 → 2 → 1", without the lead-in step
        // 0.
        if (i >= 0 && state[static_cast<size_t>(i)] == 1) {
            auto from = std::find(walk.begin(), walk.end(), i);
            // Only talks inside the round count; one on the lead-in cannot break it.
            const bool talks = std::any_of(
                from, walk.end(), [&](int32_t s) { return steps[static_cast<size_t>(s)].m_showCinemaAtEnd >= 0; });
            if (!talks) {
                std::string round;
                for (auto it = from; it != walk.end(); ++it) round += fmt::format("{} → ", *it);
                out.push_back(fmt::format("steps {}{} repeat for ever", round, i));
            }
        }
        // Marked done only after the test above, which needs to tell this walk's steps from older
        // ones.
        for (int32_t s : walk) state[static_cast<size_t>(s)] = 2;
    }
}

}  // namespace

std::vector<std::string> problems(const std::vector<ActionCinemaData>& steps) {
    std::vector<std::string> out;
    const int32_t count = static_cast<int32_t>(steps.size());
    for (int32_t i = 0; i < count; ++i) {
        const ActionCinemaData& step = steps[static_cast<size_t>(i)];
        std::vector<std::string> own;
        // checkStep dereferences m_param, so a step without it gets this one problem. The search
        // for rounds can still include it, as it reads only the step's own fields.
        if (!step.m_param)
            own.push_back("it has no parameters");
        else
            checkStep(step, count, own);
        for (const std::string& why : own)
            out.push_back(fmt::format("step {} ({}): {}", i, kro::actionCinemaTypeName(step.m_type), why));
    }
    checkRounds(steps, out);
    return out;
}

}  // namespace ActionCinemaCheck
