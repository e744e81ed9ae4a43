/*
 * Spawns short-lived text objects from prefabs and limits how often they appear. Waiting is done
 * through the controller's delayed calls, which come back by method name, so those names must
 * match the ones GameControl registers. The time between damage numbers advances only through
 * update.
 */
#include "world/FloatingTexts.h"

#include <fmt/format.h>

#include "engine/render/TextMesh.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "world/GameControl.h"
#include "world/TalkOverHead.h"

namespace {

constexpr float kDamageRetry = 0.2f;  // seconds a number waits behind another
constexpr float kDamageRise = 0.5f;   // units a number rises in 1 s

}  // namespace

engine::GameObject* FloatingTexts::makeBubble(engine::GameObject* parent, const std::string& text, float seconds) {
    if (!parent) return nullptr;
    engine::GameObject* bubble = m_gc.engine().instantiate("Prefabs/talkOverHead", parent);
    if (auto* talk = bubble ? bubble->getComponent<TalkOverHead>() : nullptr) talk->showText(text, seconds, true);
    return bubble;
}

void FloatingTexts::showPlayerOverHeadMsg(const std::string& text, float seconds) {
    if (!m_isShowHeadTip || m_headTip) return;
    m_headTip.reset(makeBubble(m_gc.playerObject(), text, seconds));
    // A bubble that could not be made leaves the flag set, so the next message may try at once.
    if (!m_headTip) return;
    m_isShowHeadTip = false;
    m_gc.invoke("canShowHeadTip", seconds);
}

void FloatingTexts::desHeadTip() {
    engine::GameObject* bubble = m_headTip.get();
    if (!bubble) return;
    m_gc.engine().destroy(bubble);
    m_headTip.reset();
    m_isShowHeadTip = true;
}

void FloatingTexts::showDamage(int32_t damage, engine::Vec3 pos, const std::string& path, bool isTx) {
    if (damage <= 0) return;
    // A hit 0.05 s after the last number waits and returns at about 0.25 s, past the 0.15 s limit.
    // Its prefab path is not kept.
    if (!isTx && m_showDamageDelayTimer < m_showDamageDelay) {
        m_tempDamage = damage;
        m_tempPos = pos;
        m_gc.invoke("showDamage", kDamageRetry);
        return;
    }
    m_showDamageDelayTimer = 0;
    engine::GameObject* number = m_gc.engine().instantiate(path);
    if (!number) return;
    number->transform().setPosition(pos);
    if (auto* text = number->find("damageText"))
        if (auto* mesh = text->getComponent<engine::TextMesh>()) {
            mesh->setText(fmt::format("-{}", damage));
            mesh->setSortingLayerName("top");
        }
    // The number may be destroyed before the tween ends, so the callback holds a Ref and tests it.
    engine::Ref<engine::GameObject> shown(number);
    engine::tween::localMoveY(*number, number->transform().localPosition().y + kDamageRise, 1).onComplete([shown] {
        if (auto* n = shown.get()) n->engine().destroy(n);
    });
}

void FloatingTexts::showDamage() {
    const int32_t damage = m_tempDamage;
    // Cleared before the call, which may defer the number again and store it anew. When several
    // delayed calls are pending, later ones find 0 and do nothing.
    m_tempDamage = 0;
    if (damage > 0) showDamage(damage, m_tempPos, "Prefabs/normalDamage", false);
}
