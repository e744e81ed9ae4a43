/*
 * Runs a gathering spot from map load to respawn. awake turns text keys into text, start binds the
 * spot to its record, and update watches the clock to bring a collected spot back. The distance
 * hooks offer and withdraw the spot through DistanceTriggerEvent, while the gather itself is
 * driven from outside through the animation methods, keepOnly and Collected. The record in
 * m_runTimeData decides whether the spot counts as taken.
 */
#include "world/CollectArea.h"

#include <cmath>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"
#include "world/MapScript.h"
#include "world/collectPawn.h"

using kro::Common::GameData;

// The strings are the keys that map data uses, so renaming one cuts off the maps that set it.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addFlagTrigger<CollectArea>(reg, "CollectArea")
        .field("m_collectMaterialIdx", &CollectArea::m_collectMaterialIdx)
        .field("m_collectMaterialNum", &CollectArea::m_collectMaterialNum)
        .field("m_flushDelta", &CollectArea::m_flushDelta)
        .field("m_collectNeedTime", &CollectArea::m_collectNeedTime)
        .field("m_Render", &CollectArea::m_Render)
        .field("m_uuid", &CollectArea::m_uuid)
        .field("m_standbyAnim", &CollectArea::m_standbyAnim)
        .field("m_collectedAnim", &CollectArea::m_collectedAnim)
        .field("m_finishCollectAnim", &CollectArea::m_finishCollectAnim)
        .field("m_needGoods", &CollectArea::m_needGoods)
        .field("m_roleCollectAnimation", &CollectArea::m_roleCollectAnimation)
        .field("m_collectMsg", &CollectArea::m_collectMsg)
        .field("m_errorMsg", &CollectArea::m_errorMsg)
        .field("m_audio", &CollectArea::m_audio)
        .field("isDynamic", &CollectArea::isDynamic)
        .field("m_canFish", &CollectArea::m_canFish);
});

void CollectArea::awake() {
    RoleDiatnceWithFlagEvent::awake();
    // The key is overwritten by its text, so this must run once only; a second pass would look the
    // text up as a key.
    m_collectMsg = GameData::getMsgBykeyStr(m_collectMsg);
    if (!m_errorMsg.empty()) m_errorMsg = GameData::getMsgBykeyStr(m_errorMsg);
    m_trigger = GameEvent_Trigger_Collect;
}

void CollectArea::start() {
    isFollowPar = group() != nullptr;
    if (!mapRoot()) m_mapLogic.reset(engine().findObjectOfType<MapScript>());
    takeRecord();
    // A group decides on the visibility of its own spots, so only a free spot follows its record
    // here.
    if (!isFollowPar) {
        if (m_runTimeData->m_isCollected) {
            if (auto* body = m_Render.get()) body->setActive(false);
            // Taken earlier and never to return: the object goes, and the return skips the
            // listener set-up below.
            if (m_flushDelta <= 0) {
                engine().destroy(&gameObject());
                return;
            }
        } else if (auto* body = m_Render.get()) {
            body->setActive(true);
        }
    }
    engine::SkeletonAnimator* skele = skeleton();
    if (!skele && !m_finishCollectAnim.empty()) {
        const auto& kids = gameObject().children();
        engine::log::error("has error {}", kids.empty() ? std::string() : kids.front()->name());
    }
    // The handler sits on the skeleton that plays the finishing animation.
    if (skele) {
        // The listener holds a handle instead of this, so a late event finds null once the spot is
        // gone.
        engine::Ref<CollectArea> owner(this);
        skele->state().addCompleteListener([owner](const engine::TrackEntry& t) {
            auto* spot = owner.get();
            // Complete events arrive for other animations too; only the named finishing one may
            // collect, and an empty name matches nothing.
            if (spot && !spot->m_finishCollectAnim.empty() && t.animationName() == spot->m_finishCollectAnim)
                spot->Collected();
        });
    }
}

// Dynamic spots and spots without an identity keep a record of their own; a record the map state holds
// is shared with it, and what was left at the spot replaces its yield.
void CollectArea::takeRecord() {
    MapScript* map = mapRoot();
    if (isDynamic || m_uuid == -1 || !map || !map->m_mapData) {
        m_runTimeData = std::make_shared<CollectData>();
        m_runTimeData->m_uuid = m_uuid;
        return;
    }
    m_runTimeData = map->findCollectDataByUUID(m_uuid);
    if (!m_runTimeData) {
        m_runTimeData = map->createCollectData();
        m_runTimeData->m_uuid = m_uuid;
    }
    // With a template yield of 2 pieces of item 3 and 1 left behind, the spot now offers 1. A spot
    // loaded as collected keeps the template's yield for its return.
    if (const CollectLeftover* left = map->m_mapData->getLeftover(m_uuid); left && !m_runTimeData->m_isCollected) {
        m_collectMaterialIdx = left->m_materialIdx;
        m_collectMaterialNum = left->m_materialNum;
    }
}

void CollectArea::update() {
    RoleDiatnceWithFlagEvent::update();
    if (!m_runTimeData) return;
    m_runTimeData->update(engine::Time::deltaTime());
    if (isFollowPar || !m_runTimeData->m_isCollected) return;
    // The difference is taken in double before the cast, since a float cannot hold present-day UTC
    // seconds to the second. Collected at 1000 with a delay of 600, the spot returns at 1600.
    if (static_cast<float>(MapScript::utcNow() - m_runTimeData->m_lastCollectedTime) >= m_flushDelta) {
        m_runTimeData->reset();
        if (auto* body = m_Render.get()) body->setActive(true);
    }
}

void CollectArea::OnAtived() {
    const engine::GameObject* body = m_Render.get();
    if (!m_runTimeData || m_runTimeData->m_isCollected || !body || !body->activeInHierarchy() ||
        m_collectMaterialIdx.empty())
        return;
    RoleDiatnceWithFlagEvent::OnAtived();
    sendEvent(true);
}

void CollectArea::OnDisActive() {
    RoleDiatnceWithFlagEvent::OnDisActive();
    if (m_runTimeData && !m_runTimeData->m_isCollected) sendEvent(false);
}

void CollectArea::sendEvent(bool active) {
    DistanceTriggerEvent e = event(active);
    e.collectArea = this;
    e.send();
}

void CollectArea::initColect() {
    if (auto* body = m_Render.get()) body->setActive(true);
    if (m_runTimeData) m_runTimeData->reset();
}

void CollectArea::hide() {
    if (auto* body = m_Render.get()) body->setActive(false);
    if (auto* icon = PointIcon()) icon->setActive(false);
}

void CollectArea::showCollectAnimation() {
    if (m_collectedAnim.empty()) return;
    if (auto* skele = skeleton()) skele->state().setAnimation(0, m_collectedAnim, true);
}

void CollectArea::showStandbyAnimation() {
    if (m_standbyAnim.empty()) return;
    if (auto* skele = skeleton()) skele->state().setAnimation(0, m_standbyAnim, false);
}

void CollectArea::showCollectCompleteAnimation(engine::GameObject* obj) {
    if (obj) {
        const engine::Vec3 d = obj->transform().position() - gameObject().transform().position();
        // Passing x before y measures the angle clockwise from the up axis; the minus below makes
        // it a counterclockwise rotation in degrees. An object straight to the right gives 90, so
        // the rotation is -90.
        const float angle = std::atan2(d.x, d.y);
        gameObject().transform().setLocalRotation(-angle * 57.2958f);
    }
    if (auto* skele = skeleton()) skele->state().setAnimation(0, m_finishCollectAnim, false);
    if (auto* icon = PointIcon()) icon->setActive(false);
}

void CollectArea::Collected() {
    if (!m_runTimeData) return;
    m_runTimeData->Collected();
    // Without this, a load after the respawn would cut the yield to the old leftover again.
    if (MapScript* map = mapRoot(); map && map->m_mapData && !isDynamic) map->m_mapData->setLeftover(m_uuid, {}, {});
    if (m_flushDelta <= 0) {
        engine().destroy(&gameObject());
        return;
    }
    if (collectPawn* pawn = group()) pawn->spotCollected(*m_runTimeData);
    hide();
}

// The map's keys are unique and sorted, so the two lists stay parallel: {3: 1, 7: 4} becomes ids
// 3, 7 and counts 1, 4. Nothing left empties both, and OnAtived then refuses the spot.
void CollectArea::keepOnly(const std::map<int32_t, int32_t>& left) {
    m_collectMaterialIdx.clear();
    m_collectMaterialNum.clear();
    for (const auto& [id, count] : left) {
        m_collectMaterialIdx.push_back(id);
        m_collectMaterialNum.push_back(count);
    }
    if (MapScript* map = mapRoot(); map && map->m_mapData && !isDynamic)
        map->m_mapData->setLeftover(m_uuid, m_collectMaterialIdx, m_collectMaterialNum);
}

engine::SkeletonAnimator* CollectArea::skeleton() const {
    return gameObject().getComponentInChildren<engine::SkeletonAnimator>(true);
}

// Looks at the direct parent only; a spot nested deeper counts as free.
collectPawn* CollectArea::group() const {
    engine::GameObject* parent = gameObject().parent();
    return parent ? parent->getComponent<collectPawn>() : nullptr;
}
