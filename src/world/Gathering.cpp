/*
 * Handles gathering at a map's spots, and fishing, for the game controller. Distance events make
 * one spot current and queue the others on the map; the collect button then acts on the current
 * spot, which is looked up afresh at each step because it can change during a wait. Timed
 * gathering ends in CollectTimeBack, which hands the goods over directly or through the pick-up
 * dialog, whose closing settles the spot. Fishing runs on the counter m_fishTc instead: one press
 * casts, the next reels in, and the counter's state at the end of the reel-in decides the catch.
 */
#include "world/Gathering.h"

#include <numeric>
#include <random>

#include "actors/player/PlayerLogic.h"
#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AudioManager.h"
#include "framework/Random.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "world/CollectArea.h"
#include "world/DistanceTriggerEvent.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/MapScript.h"
#include "world/PickUpDialog.h"

using kro::Common::CodeTexts;
using kro::Common::GameData;

namespace {

constexpr int32_t kEatLessonFood = 8;
// The time from the cast until the counter ends and the bite is shown.
constexpr float kFishWaitSeconds = 5;

// An id without data is shown as its number, so the toast still says something.
std::string itemName(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? std::to_string(id) : it->second->m_Name;
}

}  // namespace

// Gives the material id, the kind that a spot's tool list names, not the id of the single item.
// With no weapon in hand it is -1.
int32_t Gathering::activeWeaponId() {
    const std::shared_ptr<Weapon> weapon = activeWeapon();
    return weapon ? weapon->m_matIdx : -1;
}

// The slot is -1 when none is active. An item that is not a Weapon gives null as well, through the
// cast.
std::shared_ptr<Weapon> Gathering::activeWeapon() {
    const int32_t slot = PlayerData::getCurUsedWeaponPosIdx();
    if (slot < 0 || slot > 2) return nullptr;
    return std::dynamic_pointer_cast<Weapon>(
        playerMaterialManager::Intance().getMaterialById(PlayerData::getUsedWeapon(slot)));
}

CollectArea* Gathering::currentSpot() const {
    const MapScript* map = m_gc.mapScript();
    return map ? map->CurActiveCollectArea() : nullptr;
}

void Gathering::collectToast(const std::string& key) const {
    if (GameHud* view = m_gc.hud()) view->showPlainToast(GameData::getMsgBykeyStr(key));
}

// The spot entered last is current and earlier ones wait in order. Entering A, B and C leaves C
// current with A and B queued; leaving C makes A current, then B.
void Gathering::collectAreaEvent(const DistanceTriggerEvent& e) {
    MapScript* map = m_gc.mapScript();
    GameHud* view = m_gc.hud();
    if (!map) return;
    CollectArea* spot = e.collectArea;
    CollectArea* current = map->CurActiveCollectArea();
    auto& queue = map->m_curCollectList;
    if (e.active) {
        // A current spot that is already collected is dropped rather than queued, so the button is
        // not handed back to it later.
        if (current && current->m_runTimeData && current->m_runTimeData->m_isCollected) {
            map->CurActiveCollectArea(nullptr);
            current = nullptr;
        }
        if (!spot) return;
        if (current) queue.emplace_back(current);
        map->CurActiveCollectArea(spot);
        if (!view) return;
        const auto& tools = spot->m_needGoods;
        // The hand is usable when the spot names no tools or the active weapon is one of them.
        view->setCollectHandVisiable(
            true, tools.empty() || std::find(tools.begin(), tools.end(), activeWeaponId()) != tools.end());
        engine::GameObject* icon = spot->PointIcon();
        auto* renderer = icon && icon->activeSelf() ? icon->getComponent<engine::SpriteRenderer>() : nullptr;
        // A hidden icon object or one without a renderer gives a null sprite.
        view->setCollectIcon(renderer ? renderer->sprite() : nullptr);
        return;
    }
    if (spot && spot == current) {
        // Removed from the queue too, or handOnCollectButton could make the spot just left current
        // again. Dead references go with it.
        std::erase_if(queue, [spot](const engine::Ref<CollectArea>& s) { return !s || s.get() == spot; });
        map->CurActiveCollectArea(nullptr);
        // Walking out of a fishing spot ends the fishing without a catch; the counter must not go
        // on to announce a bite.
        if (spot->m_canFish && isFishing()) {
            stopFishing();
            if (auto* player = m_gc.playerControl()) player->standByAnimation();
        }
        handOnCollectButton(*map);
        return;
    }
    // Leaving a spot that was only waiting changes neither the current spot nor the button.
    std::erase_if(queue, [spot](const engine::Ref<CollectArea>& s) { return !s || s.get() == spot; });
}

// The first queued spot becomes current with the button usable; without one the button goes.
void Gathering::handOnCollectButton(MapScript& map) {
    // Destroyed spots are dropped first, so that the front of the queue is a live one.
    std::erase_if(map.m_curCollectList, [](const engine::Ref<CollectArea>& s) { return !s; });
    GameHud* view = m_gc.hud();
    if (map.m_curCollectList.empty()) {
        map.CurActiveCollectArea(nullptr);
        if (view) view->setCollectHandVisiable(false, false);
        return;
    }
    // The pointer is taken before the entry is erased, which would invalidate the reference from
    // front().
    map.CurActiveCollectArea(map.m_curCollectList.front().get());
    map.m_curCollectList.erase(map.m_curCollectList.begin());
    if (view) view->setCollectHandVisiable(true, true);
}

// Sorts a press into one of three courses: fishing, an instant spot, or a timed one with a
// progress bar. A spot already collected is ignored.
void Gathering::CollectBtnSelected() {
    GameHud* view = m_gc.hud();
    CollectArea* spot = currentSpot();
    if (!view || !spot || (spot->m_runTimeData && spot->m_runTimeData->m_isCollected)) return;
    if (view->hasTeachPanel()) {
        view->removeTeachPanel();
        // Input stays blocked from here until the gathering ends, so each way out below must
        // enable it again, directly or through CollectTimeBack or disCollecting.
        view->setInputEnable(false);
        view->enableMoveStick();
    }
    if (spot->m_canFish) {
        if (checkCollectItem()) startFishing();
        // Fishing keeps no progress bar, so the lesson's block ends here.
        view->setInputEnable(true);
        return;
    }
    const auto& yields = spot->m_collectMaterialIdx;
    // Only the first yield is looked at. The lesson is marked complete at once, so it shows a
    // single time.
    if (!PlayerData::isTeachComplete(kro::teachIdx_eat) && !yields.empty() && yields.front() == kEatLessonFood) {
        view->showTechEatImg();
        PlayerData::completeTeach(kro::teachIdx_eat);
    }
    // Every spot that names tools tests them, an instant one too.
    if (!spot->m_needGoods.empty() && !checkCollectItem()) {
        view->setInputEnable(true);
        return;
    }
    // Without a waiting time there is no bar to call back, so the end is called directly; it also
    // enables the input again.
    if (spot->m_collectNeedTime <= 0) {
        view->setCollectHandVisiable(false, false);
        CollectTimeBack();
        return;
    }
    // The callback goes to the controller, not to this object.
    view->showTipLoading(spot->m_collectNeedTime, spot->m_collectMsg,
                         kro::Callback<>(&m_gc, &GameControl::CollectTimeBack));
    PlayerLogic* player = m_gc.playerControl();
    if (player && !spot->m_roleCollectAnimation.empty()) {
        // Only at spots that need a tool does the player turn to the spot and the spot play its
        // own animation; the body animation plays either way.
        if (!spot->m_needGoods.empty()) {
            const engine::Vec3 at = spot->gameObject().transform().position();
            player->LookAt({at.x, at.y}, 0.2f);
            spot->showCollectAnimation();
        }
        player->playBodyAnimation(spot->m_roleCollectAnimation, true);
    }
    if (!spot->m_audio.empty()) kro::AudioManager::playAudio(spot->m_audio);
    // Marks a gathering that disCollecting can break off; instant spots and fishing never set it
    // here.
    m_isCollecting = true;
    view->setCollectHandVisiable(false, false);
}

// An empty tool list fails this test. The button therefore skips it for ordinary spots without
// tools, while a fishing spot is always tested.
bool Gathering::checkCollectItem() {
    CollectArea* spot = currentSpot();
    if (!spot) return false;
    const auto& tools = spot->m_needGoods;
    if (std::find(tools.begin(), tools.end(), activeWeaponId()) != tools.end()) return true;
    if (GameHud* view = m_gc.hud()) view->showPlainToast(spot->m_errorMsg);
    return false;
}

// Ends the wait first, whatever follows: bar, input block and animation are cleared even when the
// map or the current spot is gone.
void Gathering::CollectTimeBack() {
    m_isCollecting = false;
    GameHud* view = m_gc.hud();
    if (view) {
        view->disTipLoading();
        if (!view->getInputEnable()) view->setInputEnable(true);
    }
    if (auto* player = m_gc.playerControl()) player->standByAnimation();
    MapScript* map = m_gc.mapScript();
    CollectArea* spot = currentSpot();
    if (!map || !spot) return;
    const auto& ids = spot->m_collectMaterialIdx;
    const auto& nums = spot->m_collectMaterialNum;
    // Ids and amounts are paired by index, so the shorter list sets the limit.
    const size_t n = std::min(ids.size(), nums.size());
    const bool home = m_gc.isInHome();
    // At home all goes straight to the store. Elsewhere there must be a single kind, the bag must
    // take all of it and the collect lesson must be done: 3 pieces with room for 2 open the
    // dialog.
    const bool straight = home || (n == 1 && PlayerData::m_bagData.CanFillNumOfMaterialDataId(ids[0]) >= nums[0] &&
                                   PlayerData::isTeachComplete(kro::teachIdx_collect));
    if (!straight) {
        std::map<int32_t, int32_t> goods;
        // Amounts of a repeated id are added up: ids 5 and 5 with 1 and 2 give 3 of id 5.
        for (size_t i = 0; i < n; ++i) goods[ids[i]] += nums[i];
        // The spot is not marked collected yet; onCollectViewClose does that once it knows what
        // was left behind.
        openPickUp(std::move(goods), true);
        return;
    }
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        giveGoods(ids[i], nums[i]);
        if (!text.empty()) text += ",";
        text += CodeTexts::nameAmount(itemName(ids[i]), nums[i]);
    }
    if (view) view->showDefaultToastDeley(text, 0);
    // Marked before the save at home, so that the file holds the spot as collected.
    map->CollectedCurCollectArea();
    if (home) map->saveDataToFile();
    // A false isCanCheck skips the handing on this one time and is then set back to true.
    if (map->isCanCheck)
        handOnCollectButton(*map);
    else
        map->isCanCheck = true;
}

// At home goods go into the storehouse (the bag is emptied into it there anyway, and the store has no
// limit); away from home into the bag, and what does not fit is offered in the pick-up dialog.
void Gathering::giveGoods(int32_t id, int32_t count) {
    if (count <= 0) return;
    if (m_gc.isInHome()) {
        playerMaterialManager::Intance().AddMaterial(id, count);
        return;
    }
    // With 5 pieces and room for 3, the bag gets 3 and the dialog offers the other 2.
    const int32_t fits = std::min(count, PlayerData::m_bagData.CanFillNumOfMaterialDataId(id));
    if (fits > 0) PlayerData::m_bagData.addMaterial(id, fits, nullptr);
    if (count > fits) openPickUp({{id, count - fits}}, false);
}

void Gathering::openPickUp(std::map<int32_t, int32_t> goods, bool fromSpot) {
    PickUpDialog* view = PickUpDialog::open();
    if (!view) return;
    // Only goods of a spot get the close listener. For leftovers and returned bait, closing the
    // dialog must not alter the current spot.
    if (fromSpot) view->addCloseListener({&m_gc, &GameControl::onCollectViewClose});
    view->setPickItem(std::move(goods), true);
}

// The map holds what the player did not take. Nothing left uses the spot up; otherwise it stays
// current and keeps the remainder for another try.
void Gathering::onCollectViewClose(const std::map<int32_t, int32_t>& left) {
    MapScript* map = m_gc.mapScript();
    CollectArea* spot = currentSpot();
    if (!map || !spot) return;
    if (left.empty()) {
        map->CollectedCurCollectArea();
        if (map->isCanCheck)
            handOnCollectButton(*map);
        else
            map->isCanCheck = true;
        return;
    }
    if (spot->isActive()) {
        if (GameHud* view = m_gc.hud()) view->setCollectHandVisiable(true, true);
        spot->showStandbyAnimation();
    }
    map->unFinishCollectCurCollectArea(left);
}

// Breaks off a timed gathering without giving anything. Clearing the flag first makes a repeated
// call harmless, and a spot still active gets its button and standby animation back.
void Gathering::disCollecting() {
    if (!m_isCollecting) return;
    m_isCollecting = false;
    GameHud* view = m_gc.hud();
    if (view) {
        view->disTipLoading();
        if (!view->getInputEnable()) view->setInputEnable(true);
    }
    CollectArea* spot = currentSpot();
    if (!spot || !spot->isActive()) return;
    if (view) view->setCollectHandVisiable(true, true);
    spot->showStandbyAnimation();
}

bool Gathering::isFishing() const {
    const PlayerLogic* player = m_gc.playerControl();
    return player && player->IsFishing();
}

void Gathering::stopFishing() {
    if (auto* player = m_gc.playerControl()) player->IsFishing(false);
    TimeUnit* clock = TimeUnit::s_Instance();
    // The counter is touched only while it is still on the clock's list, that is, before it has
    // run out.
    if (clock && m_fishTc && clock->hasTimeCount(m_fishTc)) {
        clock->removeTimeCount(m_fishTc);
        m_fishTc->Start();
    }
}

// The first two failures tell the player why; being too far away fails silently. Success
// guarantees a current spot and a player, which startFishing uses without testing them again.
bool Gathering::CheckCanFish() {
    CollectArea* spot = currentSpot();
    if (!spot || !spot->m_canFish) {
        collectToast("key_cantFish");
        return false;
    }
    const engine::GameObject* body = spot->m_Render.get();
    if (!body || !body->activeInHierarchy()) {
        collectToast("key_comeLater");
        return false;
    }
    const PlayerLogic* player = m_gc.playerControl();
    if (!player) return false;
    const engine::Vec3 d = spot->gameObject().transform().position() - player->gameObject().transform().position();
    // Measured in the plane, without z: an offset of 3 and 4 is a distance of 5 and passes with a
    // range of 5.
    return std::sqrt(d.x * d.x + d.y * d.y) <= spot->m_activedDistance;
}

void Gathering::startFishing() {
    if (!CheckCanFish()) return;
    PlayerLogic* player = m_gc.playerControl();
    TimeUnit* clock = TimeUnit::s_Instance();
    // A press while fishing reels in. Before the bite the counter is taken off the clock so that
    // it cannot announce one; after it, the bite display is hidden.
    if (player->IsFishing()) {
        if (clock && m_fishTc && clock->hasTimeCount(m_fishTc)) {
            clock->removeTimeCount(m_fishTc);
            m_fishTc->Start();
        } else if (m_fishTc && m_fishTc->getState() == kro::TimeCounter::Time_State_end) {
            if (GameHud* view = m_gc.hud()) view->hideFishCountDown();
        }
        reelIn();
        return;
    }
    const int32_t slot = PlayerData::getCurUsedWeaponPosIdx();
    // The active slot needs both a bait kind, where -1 means none, and at least one piece.
    if (slot < 0 || slot > 2 || PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] == -1 ||
        PlayerData::getCurUsedBulletNum(slot) < 1) {
        collectToast("key_needBait");
        return;
    }
    // The bait is spent by the cast, whether or not a fish follows. When the last piece goes, the
    // slot's kind becomes -1 as well.
    const int32_t left = PlayerData::getCurUsedBulletNum(slot) - 1;
    PlayerData::setCurUsedBulletNum(slot, left);
    if (left == 0) PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] = -1;
    // Sent after the slot is updated, so that listeners read the new numbers.
    PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeSlots, .removeBullet = true}.send();
    player->IsFishing(true);
    CollectArea* spot = currentSpot();
    const engine::Vec3 at = spot->gameObject().transform().position();
    player->LookAt({at.x, at.y}, 0.2f);
    player->playBodyAnimation(spot->m_roleCollectAnimation, false);
    // Made at the first cast and kept for later ones, so the end callback is added only once.
    if (!m_fishTc) {
        m_fishTc = std::make_shared<kro::TimeCounter>(kFishWaitSeconds, false);
        // Told through the controller, which the counter may outlive on the clock's list.
        m_fishTc->mEndCallBack += [gc = engine::Ref<GameControl>(&m_gc)](kro::TimeCounter&) {
            if (gc) gc->gathering().showFishCountDown();
        };
    }
    if (clock) clock->addTimeCount(m_fishTc);
}

void Gathering::showFishCountDown() {
    kro::AudioManager::playAudio("au_HookedUp");
    GameHud* view = m_gc.hud();
    const PlayerLogic* player = m_gc.playerControl();
    if (view && player) view->showFishCountDown(player->gameObject().transform().position());
}

// The counter is restarted before the reel-in because a body without the animation reaches
// checkFishComplete at once, and that reads the counter's state.
void Gathering::resetFishTimeCount() {
    if (m_fishTc) m_fishTc->Start();
    reelIn();
}

// The player's body plays the reel-in; its end decides the catch. A body without that animation
// ends the reel-in at once.
void Gathering::reelIn() {
    PlayerLogic* player = m_gc.playerControl();
    if (player && !player->playReelIn()) reelInEnded();
}

void Gathering::reelInEnded() {
    if (auto* player = m_gc.playerControl()) player->standByAnimation();
    checkFishComplete();
}

void Gathering::hideFishCountDown() {
    if (GameHud* view = m_gc.hud()) view->hideFishCountDown();
}

// Does nothing before the first cast, when there is no counter. An ended counter means a catch;
// any other state means that the player reeled in too early.
void Gathering::checkFishComplete() {
    if (!m_fishTc) return;
    // The rod wears at every reel-in, with or without a catch. The shared pointer keeps it alive
    // while wearRod may take it out of the store.
    if (const std::shared_ptr<Weapon> rod = activeWeapon()) wearRod(*rod);
    if (m_fishTc->getState() == kro::TimeCounter::Time_State_end) {
        fishCollect();
        m_fishTc->Start();
    } else if (GameHud* view = m_gc.hud()) {
        view->showDefaultToastDeley(GameData::getMsgBykeyStr("key_fishing_failed"), 0);
    }
}

// A rod that breaks leaves no slot active and, unless it can be repaired, leaves its slot and the store;
// the bait still loaded goes back (to the storehouse at home, else to the bag or the pick-up dialog).
void Gathering::wearRod(Weapon& rod) {
    const auto* data = rod.getMaterialData<kro::Common::WeaponData>();
    if (!data) return;
    rod.useWeapin(data->m_DurabilityOff);
    if (rod.getDurability() > 0) return;
    for (int32_t slot = 0; slot < 3; ++slot) {
        // Matches the single item by m_idx, so another rod of the same kind in a different slot is
        // left alone.
        if (PlayerData::getUsedWeapon(slot) != rod.m_idx) continue;
        PlayerData::setCurUsedWeaponPosIdx(-1);
        const auto s = static_cast<size_t>(slot);
        // Bait kind and count are read before the slot is changed, since both are needed
        // afterwards to give the bait back.
        const int32_t bait = PlayerData::m_curUsedBullet[s];
        const int32_t baitLeft = PlayerData::getCurUsedBulletNum(slot);
        if (!data->isCanReset) {
            PlayerData::setUsedWeapon(slot, -1, true);
            playerMaterialManager::Intance().RemoveMaterial(rod);
        }
        if (baitLeft > 0 && bait != -1) giveGoods(bait, baitLeft);
        PlayerData::setCurUsedBulletNum(slot, 0);
        if (GameHud* view = m_gc.hud())
            view->showDefaultToast(kro::Common::CodeTexts::get(kro::Common::CodeText::weaponNeedsRepair));
        return;
    }
}

// Walks the running total until it passes r. Weights 2, 0 and 3 give index 0 for r 0 and 1, and
// index 2 for r 2 to 4; an r of 5 gives -1. Negative weights count as 0.
int32_t Gathering::pickCatch(const std::vector<int32_t>& weights, int32_t r) {
    int32_t total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        total += std::max(weights[i], 0);
        if (total > r) return static_cast<int32_t>(i);
    }
    return -1;
}

// At a fishing spot the amounts serve as weights, and a catch is one fish. The spot is not marked
// collected, so it can be fished again.
void Gathering::fishCollect() {
    m_isCollecting = false;
    CollectArea* spot = currentSpot();
    if (!spot) return;
    const auto& ids = spot->m_collectMaterialIdx;
    std::vector<int32_t> weights = spot->m_collectMaterialNum;
    // Ids without a weight get 0 and can never be drawn; surplus weights are cut off, so an index
    // always fits ids.
    weights.resize(ids.size(), 0);
    const int32_t sum =
        std::accumulate(weights.begin(), weights.end(), 0, [](int32_t a, int32_t w) { return a + std::max(w, 0); });
    // A sum of 0 would ask the distribution for the range 0 to -1, which it does not allow.
    if (sum <= 0) return;
    const int32_t i = pickCatch(weights, std::uniform_int_distribution<int32_t>(0, sum - 1)(kro::Random::generator()));
    if (i < 0) return;
    const int32_t fish = ids[static_cast<size_t>(i)];
    // A catch the bag cannot take is offered in the pick-up dialog; the spot stays as it is.
    if (!m_gc.isInHome() && PlayerData::m_bagData.CanFillNumOfMaterialDataId(fish) <= 0) {
        openPickUp({{fish, 1}}, false);
        return;
    }
    giveGoods(fish, 1);
    if (GameHud* view = m_gc.hud()) view->showDefaultToastDeley(CodeTexts::nameAmount(itemName(fish), 1), 0);
}
