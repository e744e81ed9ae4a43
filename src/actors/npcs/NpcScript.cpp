/*
 * Runs an NPC that strolls around its starting point, turns to the player, carries an upright
 * label and keeps a trader's offers. awake() and start() prepare the texts, label, offers and
 * animations; update() then alternates waiting and walking, and lateUpdate() puts the label back
 * in place after the NPC has moved or turned. Trigger contacts steer the stroll through
 * isAllowMove and stopStroll(). A zero m_walkTarget means that no target is chosen. The shop opens
 * directly or, after a cinema event, through a delayed message.
 */
#include "actors/npcs/NpcScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/Cinema_FrameEvent.h"
#include "data/GameData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/AddDialogEvent.h"
#include "framework/LayerTypes.h"
#include "framework/Random.h"
#include "framework/UIManager.h"
#include "framework/uiParam.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<NpcScript>("NpcScript")
        .field("m_icon", &NpcScript::m_icon)
        .field("m_name", &NpcScript::m_name)
        .field("isShop", &NpcScript::isShop)
        .field("m_npcMaterias", &NpcScript::m_npcMaterias)
        .field("m_describ", &NpcScript::m_describ)
        .field("m_isCanWalk", &NpcScript::m_isCanWalk)
        .field("m_moveArea", &NpcScript::m_moveArea)
        .field("m_moveSpeed", &NpcScript::m_moveSpeed)
        .field("isNeedLookAtRole", &NpcScript::isNeedLookAtRole);
});

using kro::Common::GameData;

namespace {

constexpr float kTurnSeconds = 0.2f;
constexpr float kShopDelay = 0.05f;
constexpr int32_t kLabelFontSize = 200;
constexpr float kLabelCharacterSize = 0.008f;
constexpr int32_t kMiddleCentre = 4;  // text anchor
constexpr int32_t kCentre = 1;        // text alignment
const engine::Color kLabelColour{183 / 255.f, 155 / 255.f, 73 / 255.f, 1};

bool isZero(engine::Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

NpcScript::NpcScript() {
    // The name must match the one CinemaShopEventListener() gives to invoke().
    onMessage("invokeShopTwo", [this] { invokeShopTwo(); });
}

void NpcScript::awake() {
    m_starPos = transform().position();
    // Both fields hold message keys until here and the looked-up texts afterwards, so awake() has
    // to run before addName() uses m_describ.
    m_name = GameData::getMsgBykeyStr(m_name);
    m_describ = GameData::getMsgBykeyStr(m_describ);
}

void NpcScript::start() {
    addName();
    flushNpcMateria();
    // The label and the offers are set up first because an NPC that stands still needs them too.
    if (!m_isCanWalk) return;
    m_spine.reset(gameObject().getComponentInChildren<engine::SkeletonAnimator>());
    // The first name the skeleton has wins, so the order is the order of preference.
    for (const char* walk : {"walk", "Melee1Walk", "NormalWalk"})
        if (hasAnimation(walk)) {
            m_walkName = walk;
            break;
        }
    for (const char* standby : {"Melee1Standby", "standby"})
        if (hasAnimation(standby)) {
            m_standbyName = standby;
            break;
        }
    // One of the two is enough to keep walking enabled; playOnce() ignores an empty name.
    if (m_walkName.empty() && m_standbyName.empty()) {
        m_isCanWalk = false;
        return;
    }
    // The body and trigger box let contacts reach onTriggerEnter(). Components already on the
    // object are kept with their own settings.
    if (!gameObject().getComponent<engine::Rigidbody2D>())
        gameObject().addComponent<engine::Rigidbody2D>()->setBodyType(engine::BodyType::Kinematic);
    if (!gameObject().getComponent<engine::BoxCollider2D>()) {
        auto* box = gameObject().addComponent<engine::BoxCollider2D>();
        box->m_size = {1, 1};
        box->setTrigger(true);
    }
}

void NpcScript::update() {
    // While the NPC is held, the timer and target stay untouched, so it resumes the same walk when
    // released.
    if (!m_isCanWalk || !isAllowMove) {
        straightenLabel();
        if (m_isCanWalk) playStandby();
        return;
    }
    m_moveTimer += engine::Time::deltaTime();
    if (m_moveTimer <= kStrollWait) return;
    if (isZero(m_walkTarget)) {
        // Targets alternate between the starting point and a random spot. From (10, 5) with an
        // area of 3, the spot lies between 7 and 13 in x and 2 and 8 in y. The flag flips when the
        // target is chosen, so an interrupted walk counts as well.
        if (isInStarPos) {
            m_walkTarget = m_starPos;
        } else {
            std::uniform_real_distribution<float> offset(-m_moveArea, m_moveArea);
            const float dx = offset(kro::Random::generator());
            const float dy = offset(kro::Random::generator());
            m_walkTarget = {m_starPos.x + dx, m_starPos.y + dy, 0};
        }
        isInStarPos = !isInStarPos;
        return;
    }
    const engine::Vec3 at = transform().position();
    if (std::abs(at.x - m_walkTarget.x) <= kArrivedWithin && std::abs(at.y - m_walkTarget.y) <= kArrivedWithin) {
        playStandby();
        stopStroll();
        return;
    }
    playOnce(m_walkName, true);
    RotateName(m_nickName.get());
    LookAt({m_walkTarget.x, m_walkTarget.y}, kTurnSeconds);
    straightenLabel();
    const engine::Vec2 to{m_walkTarget.x - at.x, m_walkTarget.y - at.y};
    const float length = std::sqrt(to.x * to.x + to.y * to.y);
    // Capped at the remaining distance so the NPC does not overshoot: a speed of 2 over 0.02 s
    // gives 0.04, or less when less is left.
    const float step = std::min(m_moveSpeed * engine::Time::deltaTime(), length);
    transform().setPosition({at.x + to.x / length * step, at.y + to.y / length * step, at.z});
}

void NpcScript::lateUpdate() {
    engine::GameObject* label = m_nickName.get();
    if (!label) return;
    // World values replace what the label inherited from its parent, so it stays upright above the
    // NPC while the NPC turns.
    label->transform().setRotation(m_nickNameQua);
    label->transform().setPosition(transform().position() + engine::Vec3{0, kLabelHeight, 0});
}

void NpcScript::onTriggerEnter(const engine::Contact& c) {
    engine::GameObject* other = c.other.get();
    if (!other) return;
    if (other->compareTag("Map")) {
        // Touching the map drops the target; after a new wait update() picks another instead of
        // pushing on.
        stopStroll();
        playStandby();
    } else if (other->compareTag("Player") && isNeedLookAtRole) {
        const engine::Vec3 player = other->transform().position();
        LookAt({player.x, player.y}, kTurnSeconds);
        RotateName(m_nickName.get());
        if (auto* label = m_nickName.get()) label->transform().setRotation(0);
        // Holds the stroll until the player leaves the trigger.
        isAllowMove = false;
    }
}

void NpcScript::onTriggerExit(const engine::Contact& c) {
    engine::GameObject* other = c.other.get();
    if (other && other->compareTag("Player") && isNeedLookAtRole) isAllowMove = true;
}

void NpcScript::addName() {
    go.reset(engine().createObject("name"));
    auto* text = go->addComponent<engine::TextMesh>();
    text->setSortingLayerName("top");
    text->setText(m_describ);
    text->m_fontSize = kLabelFontSize;
    text->m_characterSize = kLabelCharacterSize;
    text->m_lineSpacing = 1;
    text->m_anchor = kMiddleCentre;
    text->m_alignment = kCentre;
    text->setColor(kLabelColour);
    RotateName(go.get());
}

// Places the label straight above the NPC whatever its facing. The NPC is turned to 0 for a
// moment, so that the local offset points up in the world, the resulting position is noted, and
// the facing is restored. Without this, an NPC turned by 90 degrees would carry its label at its
// side. The label also becomes m_nickName, which lateUpdate() follows.
void NpcScript::RotateName(engine::GameObject* label) {
    if (!label) return;
    const float facing = transform().rotation();
    transform().setRotation(0);
    if (label->transform().parent() != &transform()) label->setParent(&gameObject(), false);
    label->transform().setLocalPosition({0, kLabelHeight, 0});
    label->transform().setLocalRotation(0);
    const engine::Vec3 at = label->transform().position();
    transform().setRotation(facing);
    label->transform().setRotation(0);
    label->transform().setPosition(at);
    m_nickName.reset(label);
    m_nickNameQua = label->transform().rotation();
}

void NpcScript::LookAt(engine::Vec2 posTarget, float time) {
    // Times below epsilon, negative ones included, become exactly 0.
    BaseScript::LookAt(posTarget, time < std::numeric_limits<float>::epsilon() ? 0 : time);
}

void NpcScript::flushNpcMateria() {
    // An empty authored list leaves the current offers as they are.
    if (!m_npcMaterias.empty()) m_npcCurMaterias = m_npcMaterias;
}

void NpcScript::buyItem(int32_t idx, int32_t num) {
    // This local pointer keeps the record alive while both lists drop it below.
    const std::shared_ptr<NpcMateria> offer = getMateria(idx);
    if (!offer) return;
    offer->m_owned.m_MateriaNum -= static_cast<float>(num);
    if (offer->m_owned.m_MateriaNum > 0) return;
    // The stock stops at 0: taking 5 from 3 leaves 0, not -2. Without m_willRemve the sold-out
    // offer stays listed.
    offer->m_owned.m_MateriaNum = 0;
    if (!offer->m_owned.m_willRemve) return;
    std::erase(m_npcCurMaterias, offer);
    std::erase(m_npcMaterias, offer);
}

std::shared_ptr<NpcMateria> NpcScript::getMateria(int32_t dataidx) const {
    // Searched from the back, so of two offers for the same item the later one is found. Empty
    // entries are skipped.
    auto found = std::find_if(m_npcCurMaterias.rbegin(), m_npcCurMaterias.rend(),
                              [dataidx](const auto& m) { return m && m->m_owned.m_MateriaIdx == dataidx; });
    return found == m_npcCurMaterias.rend() ? nullptr : *found;
}

void NpcScript::CinemaFrameSelectedListener(int32_t /*cinemaidx*/, int32_t /*cinemaFrameIdx*/) {}

void NpcScript::CinemaShopEventListener(int32_t cid, int32_t eventid) {
    // Reacts only to the show-shop event of this NPC's own cinema; others pass by.
    if (eventid == kro::Cinema_FrameEvent_showShop && cid == m_triggerCinemaIdx) invoke("invokeShopTwo", kShopDelay);
}

// The trade dialog (ShopView) reads its trader from its param.
std::shared_ptr<kro::UI::uiParam> NpcScript::shopParam() {
    auto param = std::make_shared<kro::UI::uiParam>();
    param->PutObjectValue("NpcScript", this);
    return param;
}

void NpcScript::invokeShopTwo() { kro::UI::AddDialogEvent{kro::UI::ui_view_dialg_shopView, shopParam()}.send(); }

void NpcScript::invokeShop() { kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_shopView, shopParam()); }

void NpcScript::playStandby() { playOnce(m_standbyName, false); }

// Starts the animation unless it is the one playing already.
void NpcScript::playOnce(const std::string& animation, bool loop) {
    engine::SkeletonAnimator* spine = m_spine.get();
    if (!spine || animation.empty()) return;
    auto& state = spine->state();
    // update() asks for the same animation frame after frame; setting it each time would keep it
    // at its beginning.
    if (auto now = state.current(0); now && now->animationName() == animation) return;
    state.setAnimation(0, animation, loop);
}

// Also back above the origin: a turn still running (towards the player) carries the label round with it.
void NpcScript::straightenLabel() {
    if (auto* label = m_nickName.get()) {
        RotateName(label);
        label->transform().setRotation(m_nickNameQua);
    }
}

void NpcScript::stopStroll() {
    // A zero timer starts a full wait, and the cleared target makes update() choose a new one
    // after it.
    m_moveTimer = 0;
    m_walkTarget = {};
}

bool NpcScript::hasAnimation(const std::string& name) const {
    const engine::SkeletonAnimator* spine = m_spine.get();
    // A missing skeleton counts as having no animations, which makes start() turn walking off.
    return spine && spine->skeletonData() && spine->skeletonData()->findAnimation(name);
}
