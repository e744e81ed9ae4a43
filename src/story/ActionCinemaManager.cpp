/*
 * Walks one scene through its list of steps. nextAction hands a step to ActionCinemaSteps::run,
 * which reports back through completeStep, and actionEnd then follows m_nextIdx or shows a talk
 * cinema first. Events of a talk cinema may jump to a step that listens for them. Two counters
 * keep late signals out: m_play changes with each scene started and m_step with each step run. A
 * step that completes at once runs its successor inside the same call, so the scene may be over
 * when nextAction returns.
 */
#include "story/ActionCinemaManager.h"

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "framework/TimeCounter.h"
#include "framework/TimeUnit.h"
#include "story/ActionCinema.h"
#include "story/ActionCinemaSteps.h"
#include "story/TalkCinemaDialog.h"
#include "world/GameControl.h"
#include "world/MianCamera.h"

using kro::Common::ActionCinemaData;

ActionCinemaManager& ActionCinemaManager::Instance() {
    if (!m_Instance) m_Instance = std::make_shared<ActionCinemaManager>();
    return *m_Instance;
}

void ActionCinemaManager::setRoleObject(engine::GameObject* role) { Instance().m_roleObject.reset(role); }

void ActionCinemaManager::StartActionCinema(ActionCinema* scene) {
    ActionCinemaManager& m = Instance();
    // The countdowns of a scene still playing go first, and the raised m_play makes its talk
    // listeners find nothing in playing(). Such a scene is replaced without its finished event.
    m.dropCountdowns();
    m.m_curActiveCinema.reset(scene);
    ++m.m_play;
    m.m_cheackCinmaEnd = false;
    m.m_endCinema = -1;
    // Index 0 has to be set before nextAction, which also tests the old index: a 5 left from a
    // longer scene would end a new scene of 3 steps at once.
    m.m_curActionIdx = 0;
    if (scene && scene->refused()) {
        engine::log::error("the refused scene {} ends as it starts", scene->where());
        m.endScene(scene);
        return;
    }
    m.nextAction(0);
}

ActionCinema* ActionCinemaManager::getCurrentActiveActionCinema() {
    return m_Instance ? m_Instance->m_curActiveCinema.get() : nullptr;
}

bool ActionCinemaManager::isCinemaActive() { return !m_Instance || m_Instance->m_curActionIdx >= 0; }

void ActionCinemaManager::triggerGone(ActionCinema& scene) {
    if (!m_Instance || m_Instance->m_curActionIdx < 0 || m_Instance->m_curActiveCinema.get() != &scene) return;
    engine::log::warn("the scene {} ends with its trigger, at step {}", scene.where(), m_Instance->m_curActionIdx);
    m_Instance->endScene(&scene);
}

const std::vector<ActionCinemaData>* ActionCinemaManager::steps() const {
    const ActionCinema* scene = m_curActiveCinema.get();
    return scene ? &scene->m_actionDatas : nullptr;
}

void ActionCinemaManager::nextAction(int32_t i) {
    const auto* list = steps();
    if (!list) return;
    const int32_t count = static_cast<int32_t>(list->size());
    // Both the asked index and the current one are tested; an m_nextIdx of -1, or of 3 in a list
    // of 3 steps, ends the scene.
    if (i < 0 || i >= count || m_curActionIdx >= count) {
        endScene(m_curActiveCinema.get());
        return;
    }
    m_curActionIdx = i;
    // A new token for each run, even when the same index runs again, so a countdown of the earlier
    // run no longer matches in completeStep.
    const uint64_t token = ++m_step;
    ActionCinemaSteps::run(*this, (*list)[static_cast<size_t>(i)], token);
}

void ActionCinemaManager::actionEnd() {
    const auto* list = steps();
    if (!list || m_curActionIdx < 0 || m_curActionIdx >= static_cast<int32_t>(list->size())) return;
    const ActionCinemaData& step = (*list)[static_cast<size_t>(m_curActionIdx)];
    // The talk cinema holds the step: m_nextIdx is followed later, by CinemaEnd, unless a
    // listening step takes over.
    if (step.m_showCinemaAtEnd >= 0) {
        showTextCinema(step.m_showCinemaAtEnd);
        return;
    }
    nextAction(step.m_nextIdx);
}

void ActionCinemaManager::completeStep(uint64_t token) {
    if (token == m_step && m_curActionIdx >= 0) actionEnd();
}

void ActionCinemaManager::waitSeconds(float seconds, uint64_t token) {
    TimeUnit* clock = TimeUnit::s_Instance();
    if (!clock) {
        engine::log::warn("no game clock for a scene's wait of {} s; the step completes at once", seconds);
        completeStep(token);
        return;
    }
    auto counter = std::make_shared<kro::TimeCounter>(seconds, false);
    // The callback holds two numbers and no pointer, so it can fire after the scene or the manager
    // is gone.
    const uint64_t play = m_play;
    counter->mFinishCallBack += kro::Callback<>([play, token] {
        if (ActionCinemaManager* m = playing(play)) m->completeStep(token);
    });
    m_countdowns.push_back(counter);
    clock->addTimeCount(counter);
}

ActionCinemaManager* ActionCinemaManager::playing(uint64_t play) {
    ActionCinemaManager* m = m_Instance.get();
    return m && m->m_play == play && m->m_curActionIdx >= 0 ? m : nullptr;
}

void ActionCinemaManager::dropCountdowns() {
    // A counter that has run out may have left the clock already, hence the question before the
    // removal.
    if (TimeUnit* clock = TimeUnit::s_Instance())
        for (const auto& c : m_countdowns)
            if (clock->hasTimeCount(c)) clock->removeTimeCount(c);
    m_countdowns.clear();
}

void ActionCinemaManager::endScene(ActionCinema* scene) {
    if (MianCamera* camera = MianCamera::Instance(); camera && camera->LockCameraState())
        camera->LockCameraState(false);
    // Dropped before the event, since a listener may start the next scene, whose own countdowns
    // must survive.
    dropCountdowns();
    const uint64_t play = m_play;
    m_finishedCallback(scene);
    // If play 3 ends and a listener starts play 4, the resets below would wipe the scene that has
    // just begun.
    if (m_play != play) return;  // a listener started the next scene
    m_curActiveCinema.reset();
    m_curActionIdx = -1;
    m_cheackCinmaEnd = false;
    m_endCinema = -1;
}

// The talk cinema of a step. One that cannot be shown (the same cinema is on screen, or there is no talk
// dialog) is taken as ended at once, so that the scene goes on rather than wait for it for ever.
void ActionCinemaManager::showTextCinema(int32_t cinemaIdx) {
    const uint64_t play = m_play;
    TalkCinemaDialog* talk = nullptr;
    if (GameControl* gc = GameControl::s_Instance())
        talk = gc->showCinema(cinemaIdx, kro::Callback<int32_t>([play](int32_t cid) {
                                  if (ActionCinemaManager* m = playing(play)) m->CinemaEnd(cid);
                              }),
                              kro::Callback<int32_t, int32_t>([play](int32_t cid, int32_t fid) {
                                  if (ActionCinemaManager* m = playing(play)) m->CinemaFrameChoose(cid, fid);
                              }));
    m_cheackCinmaEnd = true;
    m_endCinema = cinemaIdx;
    if (talk) {
        talk->addTalkCallback(kro::Callback<int32_t, int32_t, int32_t>([play](int32_t cid, int32_t fid, int32_t line) {
            if (ActionCinemaManager* m = playing(play)) m->CinemaTalk(cid, fid, line);
        }));
        return;
    }
    engine::log::warn("the talk cinema {} of a scene did not open; the scene goes on without it", cinemaIdx);
    CinemaEnd(cinemaIdx);
}

namespace {

// The first step that listens for the triple; -1 when none does.
int32_t listener(const std::vector<ActionCinemaData>& steps, int32_t cid, int32_t fid, int32_t line) {
    // The match is exact in all three: with cinema 12, the start of frame 3 asks for (12, 3, -1)
    // and its message 2 for (12, 3, 2), and a step listening for one does not answer the other.
    for (size_t i = 0; i < steps.size(); ++i) {
        const ActionCinemaData& s = steps[i];
        if (s.m_triggerInCinemaIdx == cid && s.m_triggerInCinemaFrameIdx == fid && s.m_triggerInCinemaTalkIdx == line)
            return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

// The flag is cleared before the listening step runs, so that a cinema the step shows at once keeps it.
void ActionCinemaManager::jumpTo(int32_t i) {
    m_cheackCinmaEnd = false;
    m_endCinema = -1;
    nextAction(i);
}

void ActionCinemaManager::CinemaEnd(int32_t cid) {
    const auto* list = steps();
    if (!list) return;
    // A step that listens for the end goes before the current step's m_nextIdx.
    if (const int32_t i = listener(*list, cid, -1, -1); i >= 0) {
        jumpTo(i);
        return;
    }
    // The end of a cinema other than the one the step showed must not move the scene.
    if (!m_cheackCinmaEnd || m_endCinema != cid || m_curActionIdx < 0 ||
        m_curActionIdx >= static_cast<int32_t>(list->size()))
        return;
    nextAction((*list)[static_cast<size_t>(m_curActionIdx)].m_nextIdx);
}

void ActionCinemaManager::CinemaFrameChoose(int32_t cid, int32_t fid) {
    const auto* list = steps();
    if (const int32_t i = list ? listener(*list, cid, fid, -1) : -1; i >= 0) jumpTo(i);
}

void ActionCinemaManager::CinemaTalk(int32_t cid, int32_t fid, int32_t line) {
    const auto* list = steps();
    if (const int32_t i = list ? listener(*list, cid, fid, line) : -1; i >= 0) jumpTo(i);
}

std::string ActionCinemaManager::getStr(const std::string& key) { return kro::Common::GameData::getMsgBykeyStr(key); }
