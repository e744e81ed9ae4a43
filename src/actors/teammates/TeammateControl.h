// The teammates' part of the game controller: recruiting at a teammate's trigger (placed at the next
// "teammate_p" at home, saved with its record), the teammate in talk range with its talk (the reward talk
// two survived days after the last reward, else the on-task or the plain one), the reward and the carry
// check, the storehouse for the teammate talked to, the teammates' places at home (the map's children
// "teammate_p0", "teammate_p1", ...), and the target of the teammate in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "framework/Callback.h"

namespace engine {
class GameObject;
}
namespace kro {
class DataBundle;
}
class GameControl;
class TalkCinemaDialog;
class TeammateData;
struct DistanceTriggerEvent;

class TeammateControl {
public:
    explicit TeammateControl(GameControl& gc) : m_gc(gc) {}

    // The teammate in talk range (a teammate talk trigger's object), or none.
    engine::GameObject* talkPartner() const { return m_CurrChatTeamer.get(); }
    void setTalkPartner(engine::GameObject* mate) { m_CurrChatTeamer.reset(mate); }

    // The triggers: recruiting ("DistanceEvent" kind 7) and the home talk range (kind 12).
    void teammateTriggerEvent(const DistanceTriggerEvent& e);
    void teammateTalkEvent(const DistanceTriggerEvent& e);
    // "BROADCAST_AttackEvent": the teammate in use fights what the player fights.
    void teammateAttackEvent(kro::DataBundle* bundle);

    // The teammate panel's give and treat buttons: the storehouse on the talked-to teammate's page.
    void ShowStoreHouse();
    // The teammate buttons: the talk with the teammate in range; nothing opens with nobody there.
    void talkToTeammate();
    void setTeammatePosistionInHome();
    // The talk cinema of the teammate on that survived day: the reward talk, the on-task or the plain one.
    static int32_t teamTalkCinema(const TeammateData& mate, int32_t day);
    // Opens the talk cinema dialog on the cinema, with the listener of its frames' events and nothing
    // else; the dialog (null when the cinema is refused).
    TalkCinemaDialog* ShowTeamTalk(int32_t id, std::optional<kro::Callback<int32_t, int32_t>> callback);
    // A frame event of the teammate talk: the reward (one of its reward items into the home store) or
    // the carry check (the teammate panel for HP under 10 % or no power, else the teammate goes along).
    void excuteTeamEvent(int32_t cid, int32_t id);

private:
    // The position of the home map's child "teammate_p" + i; none when the map lacks it.
    std::optional<engine::Vec2> teammateHomePosition(size_t i) const;

    GameControl& m_gc;
    engine::Ref<engine::GameObject> m_CurrChatTeamer;  // the teammate in talk range
};
