/*
 * Gives a monster attack chains and battle music of its own. awake checks the chain groups once,
 * and the later code relies on that when it indexes them without a test. excuteAttack plays one
 * animation a call and draws another chain when the current one is used up. The audio source's
 * enabled flag doubles as the record of whether battle music is on; update and followBattle
 * compare it with the AI's active state.
 */
#include "actors/monsters/BossLogic.h"

#include "actors/monsters/monsterAI.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/Random.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addMonsterType<BossLogic>(reg, "BossLogic")
        .field("m_attackAnimationGroupList", &BossLogic::m_attackAnimationGroupList);
});

// The animation names of a chain ("sting,claw"), empty names left out.
std::vector<std::string> splitChain(const std::string& chain) {
    std::vector<std::string> names;
    size_t from = 0;
    while (from <= chain.size()) {
        // Without a further comma find gives npos, the largest size_t, and min turns it into the
        // end of the text. For "sting,claw" the commas are 5 and 10, so from goes 0, 6, 11 and the
        // loop ends.
        const size_t comma = std::min(chain.find(',', from), chain.size());
        if (comma > from) names.push_back(chain.substr(from, comma - from));
        from = comma + 1;
    }
    return names;
}

// Every group holds at least one chain and every chain at least one animation.
bool chainsUsable(const std::vector<AttackAnimationGroupArray>& groups) {
    // awake takes the front group, so an empty list has to fail here.
    if (groups.empty()) return false;
    for (const auto& g : groups) {
        if (g.m_atkAnimationGroup.empty()) return false;
        for (const auto& chain : g.m_atkAnimationGroup)
            if (splitChain(chain).empty()) return false;
    }
    return true;
}

}  // namespace

// Needs at least one chain. Range leaves out its upper bound, so three chains draw from 0 to 28:
// the first two get ten numbers each, the last one nine (20 to 28).
size_t BossLogic::drawChainIndex(size_t chains) {
    const auto n = static_cast<int32_t>(chains);
    return static_cast<size_t>(kro::Random::Range(0, 10 * n - 1) / 10);
}

void BossLogic::awake() {
    Monster::awake();
    if (!chainsUsable(m_attackAnimationGroupList)) {
        engine::log::error("{}: a boss needs groups of attack chains, each with an attack; the boss is refused",
                           gameObject().path());
        gameObject().setActive(false);
        engine().destroy(&gameObject());
        return;
    }
    m_curAttackAnimationGroup = m_attackAnimationGroupList.front();
    // The last chain of a group of two or more never opens the fight.
    const auto n = static_cast<int32_t>(m_curAttackAnimationGroup.m_atkAnimationGroup.size());
    takeChain(static_cast<size_t>(kro::Random::Range(0, n - 1)));
}

void BossLogic::start() {
    Monster::start();
    m_audioSource.reset(gameObject().getComponent<engine::AudioSource>());
    // Off until the fight begins; followBattle and update read this as no battle music.
    if (auto* source = m_audioSource.get()) source->setEnabled(false);
}

void BossLogic::update() {
    Monster::update();
    const monsterAI* ai = m_ai.get();
    const engine::AudioSource* source = m_audioSource.get();
    // Catches a fight that followBattle passed over, such as a state change that came before start
    // had found the source.
    if (ai && source && ai->getIsActive() && !source->isActiveAndEnabled()) playBattleMusic(true);
}

void BossLogic::OnStateChanged(MonsterAI_State state) {
    Monster::OnStateChanged(state);
    followBattle();
}

void BossLogic::followBattle() {
    const monsterAI* ai = m_ai.get();
    const engine::AudioSource* source = m_audioSource.get();
    // A dead boss's object is gone from the scene; the AI has brought the map's music back.
    if (!ai || !source || !gameObject().activeInHierarchy()) return;
    // Acts only when the flag and the AI disagree. A fade-out leaves the source enabled until it
    // ends, so a fight resumed meanwhile changes nothing here; once the fade has disabled the
    // source, update starts the music again.
    if (ai->getIsActive() && !source->enabled())
        playBattleMusic(true);
    else if (!ai->getIsActive() && source->enabled())
        playBattleMusic(false);
}

void BossLogic::playBattleMusic(bool isPlay) {
    engine::AudioSource* source = m_audioSource.get();
    if (!source) return;
    // Drops the running fade first, or the old and the new one would pull the volume in different
    // directions.
    engine::tween::kill(*source);
    if (isPlay) {
        source->setEnabled(true);
        kro::AudioManager::playMusic(source);
        source->setVolume(0);
        kro::AudioManager::isCloseAudio(false);
        engine::tween::volume(*source, kMusicVolume, kFadeInSeconds);
        return;
    }
    // The source may be gone before the fade ends, so the callback holds a reference it can test
    // instead of the bare pointer.
    engine::Ref<engine::AudioSource> faded(source);
    engine::tween::volume(*source, 0, kFadeOutSeconds).onComplete([faded] {
        engine::AudioSource* s = faded.get();
        if (!s) return;
        s->stop();
        kro::AudioManager::isCloseAudio(true);
        s->setEnabled(false);
    });
}

// The index isn't checked, so it must lie inside the current group. The position in the chain
// isn't touched either; excuteAttack sets it to 0 itself.
void BossLogic::takeChain(size_t index) {
    m_curAtkAnimationList = splitChain(m_curAttackAnimationGroup.m_atkAnimationGroup[index]);
}

void BossLogic::excuteAttack() {
    if (!chainHasAttacksLeft()) {
        m_curAttackAnimaIdx = 0;
        takeChain(drawChainIndex(m_curAttackAnimationGroup.m_atkAnimationGroup.size()));
    }
    m_attackType = attack_type_normal;
    m_atkAnimation = m_curAtkAnimationList[static_cast<size_t>(m_curAttackAnimaIdx)];
    // Moved on before playing, so an animation that fails to play is passed over on the next call,
    // not tried again. With "sting,claw" the third call draws a new chain.
    ++m_curAttackAnimaIdx;
    if (!playAttackAnimation(m_atkAnimation)) return;
    faceRole(kTurnSeconds);
    if (m_isCanTarget) isReady = true;
    cheackWaringShow(m_atkAnimation);
}

void BossLogic::setAttackGroupIdx(int32_t idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= m_attackAnimationGroupList.size()) {
        engine::log::warn("{}: no attack group {}; the boss keeps its group", gameObject().path(), idx);
        return;
    }
    // The chain under way keeps its animations, so the new group first counts at the next draw.
    m_curAttackAnimationGroup = m_attackAnimationGroupList[static_cast<size_t>(idx)];
    m_curDelta_group = m_attackDelta;
}
