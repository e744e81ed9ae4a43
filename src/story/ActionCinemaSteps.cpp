/*
 * Carries out one step according to its kind and arranges how it completes. run packs the manager,
 * the step, its parameters and its token into a StepRun and hands that to the function for the
 * kind. That function acts and then completes the step itself, starts a countdown on the game
 * clock, or gives away a signal to be told by an arrival, a faded caption or a button. Completing
 * goes back through ActionCinemaManager::completeStep and may run the next step or end the scene
 * before it returns, so it comes after the step's data has been used.
 */
#include "story/ActionCinemaSteps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "actors/monsters/Monster.h"
#include "actors/player/PlayerLogic.h"
#include "actors/teammates/TeammateLogic.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "framework/BlackTips.h"
#include "framework/TimeCounter.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "story/ActionCinema.h"
#include "story/ActionCinemaCheck.h"
#include "story/ActionCinemaManager.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/MapOpenEvent.h"
#include "world/MapScript.h"
#include "world/MianCamera.h"
#include "world/TalkOverHead.h"
#include "world/WeatherUnit.h"

using kro::Common::ActionCinemaData;
using kro::Common::ActionCinemaParam;
using Mover = ActionCinemaCheck::Mover;

// One step being run: what it reads and how it completes.
struct StepRun {
    // step and p refer to records the scene holds, and completing the step may end that scene;
    // code that runs later therefore keeps copies of the values it needs.
    ActionCinemaManager& m;
    const ActionCinemaData& step;
    const ActionCinemaParam& p;
    uint64_t token;
    GameControl* gc = GameControl::s_Instance();
    engine::GameObject* role = m.roleObject();
    PlayerLogic* player = role ? role->getComponent<PlayerLogic>() : nullptr;

    void done() const { m.completeStep(token); }
    // A countdown on the game clock completes the step; 0 s completes it on the clock's next tick.
    void countdown(float seconds) const { m.waitSeconds(seconds, token); }
    // Zero or less completes inside this call, whereas countdown(0) still goes through the clock.
    void afterSeconds(float seconds) const {
        if (seconds > 0)
            countdown(seconds);
        else
            done();
    }
    // The step's completion, to be told later; nothing once the step was left.
    std::function<void()> signal() const {
        // The scene and step tags are captured by value: walks, captions and buttons keep the
        // callable long after this StepRun has left the stack.
        return [play = m.m_play, token = token] {
            if (ActionCinemaManager* now = ActionCinemaManager::playing(play)) now->completeStep(token);
        };
    }
    // A wait that may never be told (an arrival whose walk was dropped) completes after the seconds.
    void giveUpAfter(float seconds, std::string what) const {
        TimeUnit* clock = TimeUnit::s_Instance();
        // Without a clock no limit is set and the arrival alone completes the step.
        if (!clock) return;
        auto counter = std::make_shared<kro::TimeCounter>(seconds, false);
        counter->mFinishCallBack += kro::Callback<>([play = m.m_play, token = token, seconds, what] {
            ActionCinemaManager* now = ActionCinemaManager::playing(play);
            // Once the scene has left the step, this stops both the warning and the completion.
            if (!now || now->m_step != token) return;
            engine::log::warn("a scene waited {:.1f} s for {}; it goes on", seconds, what);
            now->completeStep(token);
        });
        // Listed with the manager's countdowns so that the scene's end takes it off the clock.
        m.m_countdowns.push_back(counter);
        clock->addTimeCount(counter);
    }
    engine::GameObject* object(size_t i) const { return p.m_gameobjects[i].get(); }
    MapScript* map() const { return gc ? gc->mapScript() : nullptr; }
};

namespace {

// The caption (the black tips) of a scene's text; `closed` is told once it has faded and closed.
void caption(const std::string& text, float seconds, std::function<void()> closed = {}) {
    kro::BlackTips::show(text, ActionCinemaSteps::kCaptionTypeSeconds, seconds,
                         [closed = std::move(closed)](kro::UI::BaseUI* tips) {
                             // Closed before the completion is told, because that call may run the
                             // next step, which may put up a caption of its own.
                             kro::BlackTips::close(tips);
                             if (closed) closed();
                         });
}

// Turns the object to face the point in 0.1 s: its up side towards it.
void face(engine::GameObject& o, engine::Vec2 target) {
    const engine::Vec2 v = target - o.transform().position().xy();
    // An object's up side lies at 90 degrees, so face takes that much off: a point straight above
    // gives 90 - 90 = 0, one to the right 0 - 90 = -90.
    const float degrees = std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>;
    engine::tween::rotate(o, degrees - 90, ActionCinemaSteps::kTurnSeconds);
}

// Turns every listed object from index `first` on to face the point; one switched off is skipped.
void faceAll(const StepRun& r, size_t first, engine::Vec2 target) {
    for (size_t i = first; i < r.p.m_gameobjects.size(); ++i) {
        engine::GameObject* o = r.object(i);
        if (!o) continue;
        if (!o->activeSelf()) {
            engine::log::warn("acd.m_param.m_gameobjects[{}].activeSelf is false", i);
            continue;
        }
        face(*o, target);
    }
}

// Every backslash followed by the letter n becomes a line break.
std::string withLineBreaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Sends the player and the listed objects off, and with m_needWaite waits for one arrival only:
// the last object's, or the player's when no object is listed. Earlier objects may still be
// walking when the next step runs.
void move(const StepRun& r) {
    const auto& p = r.p;
    const size_t count = p.m_gameobjects.size();
    const bool waitsForRole = p.m_needWaite && count == 0;
    if (p.m_withRole && r.player) {
        std::optional<kro::Callback<>> arrived;
        if (waitsForRole) arrived.emplace([signal = r.signal()] { signal(); });
        r.player->MoveToDestPos(p.m_targetPosistion, arrived, p.m_time);
    }
    bool awaiting = waitsForRole && r.player && p.m_withRole;
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* o = r.object(i);
        const Mover mover = ActionCinemaCheck::moverOf(o);
        // An object without a point of its own stays put. When that is the last one, nothing is
        // awaited: with three objects and two points the step completes at once, m_needWaite or
        // not.
        if (mover == Mover::none || i >= p.m_posistion.size()) continue;
        const engine::Vec2 to = p.m_posistion[i];
        const float speed = i < p.m_spd.size() ? p.m_spd[i] : 0;
        const bool awaited = p.m_needWaite && i + 1 == count;
        engine::NavAgent::ArrivalCallback arrived;
        if (awaited) arrived = [signal = r.signal()](bool) { signal(); };
        float walkSpeed = speed;
        switch (mover) {
            case Mover::monster:
                o->getComponent<Monster>()->MovetToWithCinema(to, speed, std::move(arrived));
                break;
            case Mover::teammate:
                if (awaited)
                    o->getComponent<TeammateLogic>()->MoveToWithCallBack(to, speed, std::move(arrived));
                else
                    o->getComponent<TeammateLogic>()->MoveTo(to, speed);
                break;
            case Mover::agent: {
                auto* agent = o->getComponent<engine::NavAgent>();
                // A plain agent walks at its own top speed and m_spd is not read, so the time
                // limit has to be reckoned from that speed.
                walkSpeed = agent->m_maxSpeed;
                agent->setDestination(to, std::move(arrived));
                break;
            }
            case Mover::none:
                break;
        }
        if (!awaited) continue;
        awaiting = true;
        // Straight-line time: 6 units at 1.5 per second is 4 s, so the limit is 8 s plus the
        // grace. The floor of 0.1 keeps a speed of 0 from dividing by zero; the same way then
        // counts as 60 s.
        const float walk = (to - o->transform().position().xy()).length() / std::max(walkSpeed, 0.1f);
        r.giveUpAfter(2 * walk + ActionCinemaSteps::kArrivalGrace, "'" + o->name() + "' to arrive");
    }
    // An awaited walk completes the step through its signal or the limit; otherwise nothing would,
    // so it is done here.
    if (!awaiting) r.done();
}

void attack(const StepRun& r) {
    const auto& p = r.p;
    float longest = 0;
    // Each attack returns its length in seconds and a waiting step lasts as long as the longest:
    // 1.2 for the player and 2.0 for a monster give 2.0.
    if (p.m_withRole && r.player) longest = std::max(longest, r.player->attackWithCinema(p.m_rotate));
    for (size_t i = 0; i < p.m_gameobjects.size(); ++i) {
        engine::GameObject* o = r.object(i);
        auto* monster = o ? o->getComponent<Monster>() : nullptr;
        if (!monster) continue;
        // Lists shorter than m_gameobjects are allowed: the missing entries become an empty
        // animation name and a rotation of -1.
        const std::string animation = i < p.m_strArr.size() ? p.m_strArr[i] : std::string();
        const float rotate = i < p.m_rotates.size() ? p.m_rotates[i] : -1;
        longest = std::max(longest, monster->excuteAttackByCinema(animation, p.m_damage, rotate));
    }
    if (p.m_needWaite)
        r.countdown(longest);
    else
        r.done();
}

// The step's length is m_time, not that of the animation, and m_needWaite is not read; at 0 the
// next step begins as soon as the animation is started.
void playAnimation(const StepRun& r) {
    const auto& p = r.p;
    if (p.m_withRole && r.player) {
        engine::tween::rotate(r.player->gameObject(), p.m_rotate, ActionCinemaSteps::kRoleTurnSeconds);
        r.player->playBodyAnimation(p.m_AnimationName, false);
    }
    for (size_t i = 0; i < p.m_gameobjects.size(); ++i)
        if (engine::GameObject* o = r.object(i))
            if (auto* skeleton = o->getComponentInChildren<engine::SkeletonAnimator>(true);
                skeleton && skeleton->valid())
                skeleton->state().setAnimation(0, p.m_AnimationName, false);
    r.afterSeconds(p.m_time);
}

void standby(const StepRun& r) {
    if (r.p.m_withRole && r.player) r.player->standbykWithCinema(r.p.m_rotate);
    for (size_t i = 0; i < r.p.m_gameobjects.size(); ++i)
        if (engine::GameObject* o = r.object(i))
            if (auto* monster = o->getComponent<Monster>())
                monster->standbyWithCinema(r.p.m_AnimationName, r.p.m_rotate);
    r.done();
}

void moveCamera(const StepRun& r) {
    if (MianCamera* camera = MianCamera::Instance()) {
        // The lock outlasts the step: a releasecamera step or the end of the scene lifts it.
        camera->LockCameraState(true);
        engine::GameObject& o = camera->gameObject();
        const engine::Vec3 to{r.p.m_targetPosistion.x, r.p.m_targetPosistion.y, o.transform().position().z};
        engine::tween::move(o, to, r.p.m_time);
    }
    // The wait is timed beside the tween, from the same m_time, so it also ends when there is no
    // camera to move.
    if (r.p.m_needWaite)
        r.countdown(r.p.m_time);
    else
        r.done();
}

void addObjects(const StepRun& r) {
    MapScript* map = r.map();
    for (size_t i = 0; map && i < r.p.m_prefabs.size(); ++i) {
        const engine::TemplateRef& made = r.p.m_prefabs[i];
        if (made.empty()) continue;
        // Made as children of the map's object, so without a map nothing is created, though the
        // step still completes.
        engine::GameObject* o = map->engine().instantiate(made.path(), &map->gameObject());
        if (!o) {
            engine::log::warn("a scene's template '{}' makes nothing", made.path());
            continue;
        }
        const engine::Vec2 at = i < r.p.m_posistion.size() ? r.p.m_posistion[i] : engine::Vec2{};
        o->transform().setPosition({at.x, at.y, 0});
    }
    r.done();
}

void destroyObjects(const StepRun& r) {
    for (size_t i = 0; i < r.p.m_gameobjects.size(); ++i)
        if (engine::GameObject* o = r.object(i)) o->engine().destroy(o);
    r.done();
}

void releaseCamera(const StepRun& r) {
    if (MianCamera* camera = MianCamera::Instance()) camera->LockCameraState(false);
    r.done();
}

void headMessages(const StepRun& r) {
    const auto& p = r.p;
    if (p.m_withRole && r.role && r.gc) {
        // A bubble the player still has is removed first, so that the new one does not join it.
        if (auto* speaking = r.role->getComponentInChildren<TalkOverHead>(true)) speaking->engine().destroy(speaking);
        r.gc->desHeadTip();
        r.gc->makeBubble(r.role, ActionCinemaManager::getStr(p.m_str), p.m_time);
    }
    for (size_t i = 0; r.gc && i < p.m_gameobjects.size(); ++i)
        if (engine::GameObject* o = r.object(i); o && i < p.m_strArr.size())
            r.gc->makeBubble(o, ActionCinemaManager::getStr(p.m_strArr[i]), p.m_time);
    // The step lasts as long as the time given to the bubbles, and still waits when nobody could
    // speak.
    r.afterSeconds(p.m_time);
}

void switchObjects(const StepRun& r, bool on) {
    for (size_t i = 0; i < r.p.m_gameobjects.size(); ++i) {
        engine::GameObject* o = r.object(i);
        if (!o) continue;
        const bool monster = o->getComponent<Monster>() != nullptr;
        // Switched on before the message and switched off after it, so the object has been active
        // when setPause is sent in the one case and not yet switched off in the other.
        if (on) o->setActive(true);
        if (monster) o->sendMessage("setPause", on);
        if (!on) o->setActive(false);
    }
    r.done();
}

void openMap(const StepRun& r) {
    const std::string& path = r.p.m_str;
    auto& unlocked = PlayerData::m_curUnlockMap;
    // A map already unlocked brings no tip, no entry and no event, which also keeps duplicates out
    // of the list; the wait below still applies.
    if (std::find(unlocked.begin(), unlocked.end(), path) == unlocked.end()) {
        if (path.find("oom") != std::string::npos)
            if (GameHud* hud = r.gc ? r.gc->hud() : nullptr) {
                hud->showUnlockSafeTip();
                hud->armSafeRoomTip();
            }
        // Both records are updated before the event goes out, so its listeners already find the
        // map unlocked.
        unlocked.push_back(path);
        PlayerData::m_lastUnLockMap = path;
        MapOpenEvent{path}.send();
    }
    r.afterSeconds(r.p.m_time);
}

void saveMaps(const StepRun& r) {
    if (r.gc) r.gc->saveMapData();
    r.afterSeconds(r.p.m_time);
}

void placeRole(const StepRun& r) {
    if (r.role) {
        const float z = r.role->transform().position().z;
        r.role->transform().setPosition({r.p.m_targetPosistion.x, r.p.m_targetPosistion.y, z});
        r.role->transform().setRotation(r.p.m_rotate);
    }
    // The caption is part of waiting: without m_needWaite m_str is not shown at all. With it, the
    // step completes when the caption has closed.
    if (r.p.m_needWaite)
        caption(ActionCinemaManager::getStr(r.p.m_str), r.p.m_time, r.signal());
    else
        r.done();
}

// The step completes before the map change is asked for; what it reads is copied first, since its end
// may end the scene.
void toMap(const StepRun& r) {
    const std::string map = r.p.m_str;
    const int32_t entrance = r.p.m_intValue;
    GameControl* gc = r.gc;
    if (!r.p.m_strArr.empty() && !r.p.m_strArr[0].empty())
        caption(ActionCinemaManager::getStr(r.p.m_strArr[0]), r.p.m_time);
    // From here on r.p is not read, as completing may start another step or end the scene.
    r.done();
    if (!gc) return;
    gc->setNextMap(map, entrance, false, false);
    gc->toNextMap();
}

// The number is cast unchecked, so m_intValue has to be a WeatherType value; m_time goes to the
// weather change and does not hold the scene.
void changeWeather(const StepRun& r) {
    WeatherUnit::setCurrenyWeather(static_cast<WeatherType>(r.p.m_intValue), r.p.m_time);
    r.done();
}

// The page closes itself when it is the top view; its button completes a waiting step.
void bookPage(const StepRun& r) {
    kro::UI::BaseUI* page = kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialog_bookstyleMessage, nullptr);
    if (!page) {
        engine::log::warn("no book page to show; the scene goes on");
        r.done();
        return;
    }
    const std::string text = withLineBreaks(ActionCinemaManager::getStr(r.p.m_str));
    engine::Transform* textNode = kro::UI::BaseUI::Find(&page->transform(), "Text", true);
    if (auto* label = textNode ? textNode->gameObject().getComponent<engine::ui::Text>() : nullptr) {
        if (r.p.m_time > 0) {
            label->m_richText = true;
            label->setText("");
            engine::tween::text(*label, text, r.p.m_time);
        } else {
            label->setText(text);
        }
    }
    engine::Transform* exitNode = kro::UI::BaseUI::Find(&page->transform(), "btnexit", true);
    auto* exit = exitNode ? exitNode->gameObject().getComponent<engine::ui::Button>() : nullptr;
    std::function<void()> completes = r.p.m_needWaite ? r.signal() : std::function<void()>{};
    if (exit) {
        // The page is held by a Ref because it may be gone when the button is pressed. The
        // completion is told even if the page is not on top and stays open, and it comes after the
        // closing, since it may run the next step at once.
        exit->onClick().add([ref = engine::Ref<kro::UI::BaseUI>(page), completes] {
            kro::UI::BaseUI* shown = ref.get();
            auto* views = kro::UI::UIManager::instance.get();
            if (shown && views && views->isTopView(shown)) kro::UI::UIManager::DestoryView(shown);
            if (completes) completes();
        });
    } else if (r.p.m_needWaite) {
        engine::log::warn("the book page has no button 'btnexit'; the scene goes on");
        r.done();
        return;
    }
    // A step that does not wait leaves the page open while the scene runs on.
    if (!r.p.m_needWaite) r.done();
}

void blackTips(const StepRun& r) {
    caption(ActionCinemaManager::getStr(r.p.m_str), r.p.m_time);
    r.done();
}

// Object 0 is the target and does not turn; with the list gate, a, b both a and b face the gate,
// and so does the player if m_withRole is set.
void lookAt(const StepRun& r) {
    engine::GameObject* target = r.p.m_gameobjects.empty() ? nullptr : r.object(0);
    if (!target) {
        engine::log::warn("a scene's look-at has no first object to look at");
        r.done();
        return;
    }
    const engine::Vec2 at = target->transform().position().xy();
    faceAll(r, 1, at);
    if (r.p.m_withRole && r.role) face(*r.role, at);
    r.done();
}

void lookAtRole(const StepRun& r) {
    if (r.role) faceAll(r, 0, r.role->transform().position().xy());
    r.done();
}

}  // namespace

void ActionCinemaSteps::run(ActionCinemaManager& m, const ActionCinemaData& step, uint64_t token) {
    const StepRun r{m, step, *step.m_param, token};
    switch (step.m_type) {
        case kro::ActionCinema_Type_move:
            return move(r);
        case kro::ActionCinema_Type_attack:
            return attack(r);
        case kro::ActionCinema_Type_excuteAnimation:
            return playAnimation(r);
        case kro::ActionCinema_Type_standby:
            return standby(r);
        case kro::ActionCinema_Type_movecamera:
            return moveCamera(r);
        case kro::ActionCinema_Type_addGameObject:
            return addObjects(r);
        case kro::ActionCinema_Type_destroyGameObject:
            return destroyObjects(r);
        case kro::ActionCinema_Type_releasecamera:
            return releaseCamera(r);
        case kro::ActionCinema_Type_showHeadOverMessage:
            return headMessages(r);
        case kro::ActionCinema_Type_ActiveGameObjects:
            return switchObjects(r, true);
        case kro::ActionCinema_Type_DisActiveGameObjects:
            return switchObjects(r, false);
        case kro::ActionCinema_Type_OpenMap:
            return openMap(r);
        case kro::ActionCinema_Type_SaveMapData:
            return saveMaps(r);
        case kro::ActionCinema_Type_changeRolePos:
            return placeRole(r);
        case kro::ActionCinema_Type_toMap:
            return toMap(r);
        case kro::ActionCinema_Type_changeWeather:
            return changeWeather(r);
        case kro::ActionCinema_Type_showBookStyleMessage:
            return bookPage(r);
        case kro::ActionCinema_Type_showblacktips:
            return blackTips(r);
        case kro::ActionCinema_Type_lookat:
            return lookAt(r);
        case kro::ActionCinema_Type_delayToNext:
            // m_time alone decides here; m_needWaite is not read.
            return r.afterSeconds(r.p.m_time);
        case kro::ActionCinema_Type_lookatRole:
            return lookAtRole(r);
        case kro::ActionCinema_Type_playAudio:
            kro::AudioManager::playAudio(r.p.m_str);
            return r.done();
        default:
            // The check refuses such a scene; one started without it goes on rather than stall.
            engine::log::error("a scene's step of kind {} does nothing", static_cast<int32_t>(step.m_type));
            return r.done();
    }
}
