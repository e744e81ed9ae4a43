// The controller's forwarders: each method the game's design names on the controller passes to the class
// of its concern (GameControl.h lists them).
#include "actors/player/Arming.h"
#include "actors/teammates/TeammateControl.h"
#include "state/Weapon.h"
#include "story/StoryHooks.h"
#include "story/StoryTasks.h"
#include "world/FloatingTexts.h"
#include "world/GameControl.h"
#include "world/Gathering.h"
#include "world/InputBlocks.h"
#include "world/MapData.h"
#include "world/MapSwitch.h"
#include "world/ShopGrants.h"
#include "world/Stamina.h"

// Passes calls made on the controller to the helper that does the work, and hands any result back
// unchanged. The helpers are used without a null check, so they must be set up before the first
// call that needs them. Some calls go to static methods of the helper classes instead and need no
// helper object. Only the frame click and the running HUD are answered here, so a change of
// behaviour nearly always belongs in the helper.
void GameControl::refreshStamina(float dt) { m_stamina->refreshStamina(dt); }
void GameControl::refreshRestState() { m_stamina->refreshRestState(); }
void GameControl::comsumeNaliByAttack() { m_stamina->comsumeNaliByAttack(); }

void GameControl::showLoading() { m_maps->showLoading(); }
void GameControl::disLoading() { m_maps->disLoading(); }
// Only hands the target over; mapEntranceEvent calls this with an empty path too, so the helper
// must accept one.
void GameControl::setNextMap(const std::string& path, int32_t pos, bool showSwitch, bool showPick) {
    m_maps->setNextMap(path, pos, showSwitch, showPick);
}
void GameControl::toNextMap() { m_maps->toNextMap(); }
void GameControl::keyToNextMap() { m_maps->keyToNextMap(); }
void GameControl::addMapData(const std::string& name, std::shared_ptr<MapData> data) {
    // The pointer is moved on, so the local one is empty afterwards and must not be read below
    // this call.
    m_maps->addMapData(name, std::move(data));
}
// The caller shares ownership: the data it gets stays alive while it holds the pointer, even if
// the map side lets go of its own.
std::shared_ptr<MapData> GameControl::getMapDataByName(const std::string& name) const {
    return m_maps->getMapDataByName(name);
}
bool GameControl::saveMapData() { return m_maps->saveMapData(); }
bool GameControl::isSwitchingMap() const { return m_maps->isSwitchingMap(); }

void GameControl::CollectBtnSelected() { m_gathering->CollectBtnSelected(); }
bool GameControl::checkCollectItem() { return m_gathering->checkCollectItem(); }
void GameControl::CollectTimeBack() { m_gathering->CollectTimeBack(); }
void GameControl::onCollectViewClose(const std::map<int32_t, int32_t>& left) { m_gathering->onCollectViewClose(left); }
void GameControl::disCollecting() { m_gathering->disCollecting(); }
void GameControl::startFishing() { m_gathering->startFishing(); }
bool GameControl::CheckCanFish() { return m_gathering->CheckCanFish(); }
bool GameControl::isFishing() const { return m_gathering->isFishing(); }
void GameControl::stopFishing() { m_gathering->stopFishing(); }
void GameControl::resetFishTimeCount() { m_gathering->resetFishTimeCount(); }
void GameControl::hideFishCountDown() { m_gathering->hideFishCountDown(); }
void GameControl::reelInEnded() { m_gathering->reelInEnded(); }
void GameControl::checkFishComplete() { m_gathering->checkFishComplete(); }
void GameControl::fishCollect() { m_gathering->fishCollect(); }
// Static on the other side: the weights and the number r both come from the caller, so no
// gathering object is needed.
int32_t GameControl::pickCatch(const std::vector<int32_t>& weights, int32_t r) {
    return Gathering::pickCatch(weights, r);
}
// This and the id below are static calls too, so asking for the weapon does not need m_gathering.
std::shared_ptr<Weapon> GameControl::activeWeapon() { return Gathering::activeWeapon(); }
int32_t GameControl::activeWeaponId() { return Gathering::activeWeaponId(); }

void GameControl::checkWeapon() { m_arming->checkWeapon(); }
void GameControl::deleDurial() { m_arming->deleDurial(); }
void GameControl::wearCurrentWeapon(bool bow) { m_arming->wearCurrentWeapon(bow); }
void GameControl::returnSlotRounds(int32_t slot) { m_arming->returnSlotRounds(slot); }

void GameControl::buyCommodity(int32_t id) { m_shop->buyCommodity(id); }
void GameControl::buySuccess(int32_t id) { m_shop->buySuccess(id); }
void GameControl::grantPack(int32_t id) { m_shop->grantPack(id); }
// An empty refundShopId is passed on as empty, which keeps "no refund id" distinct from an id of
// 0.
void GameControl::CreateShopItem(int32_t id, std::optional<int32_t> refundShopId) {
    m_shop->CreateShopItem(id, refundShopId);
}
void GameControl::returnMoney(int32_t shopId) { m_shop->returnMoney(shopId); }
// Goes to the class and not to m_shop, so it works without a shop object, unlike the rest of this
// group.
void GameControl::saveBuyCommodity(int32_t id) { ShopGrants::saveBuyCommodity(id); }

void GameControl::ShowStoreHouse() { m_teammates->ShowStoreHouse(); }
void GameControl::talkToTeammate() { m_teammates->talkToTeammate(); }
void GameControl::setTeammatePosistionInHome() { m_teammates->setTeammatePosistionInHome(); }
int32_t GameControl::teamTalkCinema(const TeammateData& mate, int32_t day) {
    return TeammateControl::teamTalkCinema(mate, day);
}
// The callback may be absent; it is moved, so a bound one goes to the teammates' side without a
// further copy.
TalkCinemaDialog* GameControl::ShowTeamTalk(int32_t id, std::optional<kro::Callback<int32_t, int32_t>> callback) {
    return m_teammates->ShowTeamTalk(id, std::move(callback));
}
void GameControl::excuteTeamEvent(int32_t cid, int32_t id) { m_teammates->excuteTeamEvent(cid, id); }

// playerDataChanged calls this for the low HP and hunger warnings, which can repeat with each HP
// or power change while the value stays low.
void GameControl::showPlayerOverHeadMsg(const std::string& text, float seconds) {
    m_floating->showPlayerOverHeadMsg(text, seconds);
}
// Returns nothing although the name reads like a question, so it cannot be used as a test.
void GameControl::canShowHeadTip() { m_floating->canShowHeadTip(); }
void GameControl::desHeadTip() { m_floating->desHeadTip(); }
// Takes any parent, not just the player. The dispatcher calls desHeadTip before it, so that an
// earlier tip is gone when the new bubble appears.
engine::GameObject* GameControl::makeBubble(engine::GameObject* parent, const std::string& text, float seconds) {
    return m_floating->makeBubble(parent, text, seconds);
}
void GameControl::showDamage(int32_t damage, engine::Vec3 pos, const std::string& path, bool isTx) {
    m_floating->showDamage(damage, pos, path, isTx);
}
// The overload without arguments passes no number or position, so whatever it shows has to come
// from m_floating.
void GameControl::showDamage() { m_floating->showDamage(); }

void GameControl::disableInput(float seconds) { m_input->disableInput(seconds); }
void GameControl::enableInput() { m_input->enableInput(); }

void GameControl::checkTeachFinish() { m_story->checkTeachFinish(); }
void GameControl::showAtkTeach() { m_story->showAtkTeach(); }
void GameControl::atkTeachCmpt() { m_story->atkTeachCmpt(); }
void GameControl::ActionCinemaFinished(ActionCinema* cinema) { m_story->ActionCinemaFinished(cinema); }
// A change event of the cinema type gives only the id, so both callbacks must stay optional. Both
// are moved on to the story side.
TalkCinemaDialog* GameControl::showCinema(int32_t cinemaIdx, std::optional<kro::Callback<int32_t>> onEnd,
                                          std::optional<kro::Callback<int32_t, int32_t>> onFrame) {
    return m_story->showCinema(cinemaIdx, std::move(onEnd), std::move(onFrame));
}
void GameControl::showTriggerCinema() { m_story->showTriggerCinema(); }
void GameControl::completeTask(int32_t taskIdx) { m_tasks->completeTask(taskIdx); }
// The list goes on by reference, not as a copy; a caller that passes a live task list should know
// that completing tasks may change it.
void GameControl::completeTask(const std::vector<int32_t>& taskIdxs) { m_tasks->completeTask(taskIdxs); }
void GameControl::executeTaskTrigger(TaskTrigger* trigger, bool displyrightnow) {
    m_tasks->executeTaskTrigger(trigger, displyrightnow);
}
// A map switch also starts this by its name, as a string given to invoke, so a rename here must be
// made there as well.
void GameControl::refreshTask() { m_tasks->refreshTask(); }
void GameControl::CinemaEnd(int32_t cid) { m_story->CinemaEnd(cid); }
void GameControl::FrameChoose(int32_t cid, int32_t fid) { m_story->FrameChoose(cid, fid); }
// Accepts every click: both ids are ignored and the answer is always true.
bool GameControl::frameOnclick(int32_t /*cid*/, int32_t /*fid*/) { return true; }
// This check and the three after it are static and see only the frame or index passed in, so they
// can be asked without a story object.
bool GameControl::GoodRepEnable(const kro::Common::CinemaFrame& cf) { return StoryHooks::GoodRepEnable(cf); }
bool GameControl::BadRepEnable(const kro::Common::CinemaFrame& cf) { return StoryHooks::BadRepEnable(cf); }
bool GameControl::ItemEnable(const kro::Common::CinemaFrame& cf) { return StoryHooks::ItemEnable(cf); }
bool GameControl::teammateEnable(int32_t cinemaIdx) { return StoryHooks::teammateEnable(cinemaIdx); }
GameHud* GameControl::runningHud() {
    // Null when no controller exists, so code outside the controller must check the result before
    // using the HUD.
    auto* gc = s_Instance();
    return gc ? gc->hud() : nullptr;
}

// The story steps from here down take no arguments and return nothing; what they act on, and
// whether they worked, is known only on the story side.
void GameControl::loadStartCinme() { m_story->loadStartCinme(); }
void GameControl::showCinemaThr() { m_story->showCinemaThr(); }
void GameControl::destoryMap() { m_story->destoryMap(); }
void GameControl::cameraShake() { m_story->cameraShake(); }
void GameControl::changeMapTech2() { m_story->changeMapTech2(); }
void GameControl::createWaterEff() { m_story->createWaterEff(); }
void GameControl::desWaterEff() { m_story->desWaterEff(); }
void GameControl::changeStartMap() { m_story->changeStartMap(); }
