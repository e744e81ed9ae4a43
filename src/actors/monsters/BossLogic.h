// A boss: a monster whose attacks come in authored chains. Each attack plays the next animation of the
// current chain, drawn from the current group of chains; inside a chain the boss pauses for its chain
// pause (with m_isNeedDifDelta), after the chain for its full attack pause, and then draws the next
// chain. Scene events switch the group during the fight (setAttackGroupIdx). While the AI has it in
// battle the boss's own audio source plays its battle music instead of the map's music. Bosses keep
// their authored speeds, reach and pause (no creation jitter).
//
// A behaviour on the boss's object in its map template, in place of Monster; it lives with its map.
// A boss without a usable chain is refused at creation: its object goes, with an error line.
//
//   { "type": "BossLogic", "m_attackAnimationGroupList": [ {"m_atkAnimationGroup": ["sting,claw", "rush"]},
//       {"m_atkAnimationGroup": ["spit,sting", "spit,rush"]} ], ... the Monster fields ... }
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "actors/combat/AttackAnimationGroupArray.h"
#include "actors/monsters/Monster.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

class BossLogic : public Monster {
public:
    static constexpr float kMusicVolume = 0.4f;
    static constexpr float kFadeInSeconds = 0.4f;
    static constexpr float kFadeOutSeconds = 0.8f;
    static constexpr float kTurnSeconds = 0.3f;  // to face the player at each attack

    std::vector<AttackAnimationGroupArray> m_attackAnimationGroupList;
    AttackAnimationGroupArray m_curAttackAnimationGroup;
    std::vector<std::string> m_curAtkAnimationList;  // the chain in progress
    int32_t m_curAttackAnimaIdx = 0;                 // its next attack
    engine::Ref<engine::AudioSource> m_audioSource;  // the battle music, on the boss's own object

    void awake() override;
    void start() override;
    void update() override;
    void OnStateChanged(MonsterAI_State state) override;
    // Plays the chain's next attack, whatever the distance; at the chain's end a new chain is drawn.
    void excuteAttack() override;
    // Fades the battle music in (0.4 s, to 0.4) with the map's music stopped, or out (0.8 s), after
    // which the map's music comes back. Nothing without an audio source.
    void playBattleMusic(bool isPlay) override;
    bool chainHasAttacksLeft() const override {
        return static_cast<size_t>(m_curAttackAnimaIdx) < m_curAtkAnimationList.size();
    }
    bool isBoss() const override { return true; }

    // The group of that index serves from the next chain on, and the very next pause inside the chain
    // in progress is the full one. An index outside the groups changes nothing.
    void setAttackGroupIdx(int32_t idx);

    // A chain of the current group: weight 10 for each but the last, 9 for the last.
    static size_t drawChainIndex(size_t chains);

private:
    void takeChain(size_t index);
    void followBattle();
};
