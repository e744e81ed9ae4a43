// The HUD's status panel: the weapon slots and the weapon change, the head panel, the health badges, the
// damage flash, the clock, the weather icon and the gold.
#include <string>

#include "data/GameData.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "story/GuidView.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"
#include "world/WeatherManager.h"
#include "world/WeatherUnit.h"

using kro::Common::GameData;
using kro::Common::WeaponData;

namespace {

// Draws the player's state into the HUD and handles the choice of weapon. Values are read afresh
// from PlayerData, the game data, the clock and the weather at each call, so these methods have to
// be called again after a change. updatePlayerAttribute fills the head panel and ends in
// updateWeaponUI, which redraws every slot from scratch. keyChangeWP changes the used slot and
// swaps the attack stick with the fishing button. flushTime keeps itself going through a repeating
// counter, and it shares the weather icon with flushWeatherUI: night belongs to the one, day to
// the other.
constexpr int32_t kAttackLesson = 4;
constexpr float kBadgeDescribSeconds = 5;
constexpr float kClockRefresh = 10;  // a game-time countdown: 5 s

// A maximum of zero or less gives an empty bar instead of a division by zero; 30 of 120 gives
// 0.25. The result is not clamped, so a value above its maximum gives more than 1.
float share(float cur, float max) { return max > 0 ? cur / max : 0; }

// attack_typ_fish is among them, so a fishing weapon gets the ammunition button in its slot as
// well.
bool takesAmmunition(kro::attack_type kind) {
    return kind == kro::attack_type::attack_typ_arrow || kind == kro::attack_type::attack_typ_bullet ||
           kind == kro::attack_type::attack_typ_fish;
}

// The weapon in slot idx with its definition; both null for an empty slot or a dangling id.
std::pair<Weapon*, const WeaponData*> weaponIn(int32_t idx) {
    const int32_t id = PlayerData::getUsedWeapon(idx);
    // A negative id is an empty slot. The cast also turns away a material that is not a Weapon.
    auto* weapon = id < 0 ? nullptr : dynamic_cast<Weapon*>(playerMaterialManager::Intance().getMaterialById(id).get());
    const auto* data = weapon ? weapon->getMaterialData<WeaponData>() : nullptr;
    // All or nothing: a caller that has tested the weapon may use the definition without a check
    // of its own.
    return data ? std::pair{weapon, data} : std::pair<Weapon*, const WeaponData*>{nullptr, nullptr};
}

// An unknown definition gives a null sprite, which updateWeaponUI puts on the image as it is.
engine::SpritePtr iconOf(int32_t definitionId) {
    auto it = GameData::m_materialData.find(definitionId);
    return it == GameData::m_materialData.end() ? nullptr : engine::Sprite::load(it->second->m_icon);
}

void setSprite(engine::ui::Image* image, engine::SpritePtr sprite) {
    if (image) image->setSprite(std::move(sprite));
}

}  // namespace

void GameView::answerStatusPanel() {
    // The message carries the slot number. A value that cannot be read as one becomes -1, for
    // which keyChangeWP looks up no weapon.
    onMessage("keyChangeWP", [this](const engine::Value& v) { keyChangeWP(engine::valueAs<int32_t>(v, -1)); });
    onMessage("HideChangeWeapon", [this] { HideChangeWeapon(); });
    onMessage("keyFishing", [this] { keyFishing(); });
    onMessage("showHealthDes", [this] { showHealthDes(); });
    onMessage("showPiLaoDes", [this] { showPiLaoDes(); });
    onMessage("hideHealthDes", [this] { hideHealthDes(); });
    onMessage("hidePiLaoDes", [this] { hidePiLaoDes(); });
}

void GameView::updatePlayerAttribute() {
    // The button is only ever hidden here; away from home its state is left as it is.
    if (auto* gc = GameControl::s_Instance(); gc && gc->isInHome())
        if (auto* mate = m_btnTeamMate.get()) mate->gameObject().setActive(false);
    engine::GameObject* head = m_headicon.get();
    // Kept as float so that the bars' division does not lose the fraction.
    const float hp = PlayerData::getCurHp(), maxHp = PlayerData::getMaxHp();
    const float power = PlayerData::getCurPower(), maxPower = PlayerData::getMaxPower();
    if (auto* t = child<engine::ui::Text>(head, "txt_hp")) t->setText(number(hp) + "/" + number(maxHp));
    if (auto* t = child<engine::ui::Text>(head, "txt_power")) t->setText(number(power) + "/" + number(maxPower));
    if (auto* bar = child<engine::ui::Image>(head, "hp_p")) bar->setFillAmount(share(hp, maxHp));
    if (auto* bar = child<engine::ui::Image>(head, "power_p")) bar->setFillAmount(share(power, maxPower));
    updateWeaponUI();
}

void GameView::updateWeaponUI() {
    engine::GameObject* wpbg = m_Canvas ? m_Canvas->gameObject().find("Image_wpbg") : nullptr;
    if (!wpbg) return;
    for (int32_t i = 0; i < PlayerData::getWeaponCount(); ++i) {
        engine::GameObject* slot = wpbg->find("btnWp" + std::to_string(i));
        if (!slot) continue;
        // Each slot first gets the look of an unused one, plain box and 0.9 scale. The used slot
        // is raised again after the loop, so the previous one need not be remembered.
        setSprite(slot->getComponent<engine::ui::Image>(), engine::Sprite::load(kSlotBox));
        slot->transform().setLocalScale({0.9f, 0.9f, 1});
        const auto [weapon, data] = weaponIn(i);
        // These parts depend only on whether the slot is filled. The ammunition button is handled
        // apart, since for a filled slot it also depends on the attack type.
        for (const char* part : {"wp_icon", "njdbg", "njd", "stars"}) showChild(slot, part, weapon != nullptr);
        if (!weapon) {
            showChild(slot, "bulletbtn", false);
            continue;
        }
        setSprite(child<engine::ui::Image>(slot, "wp_icon"), engine::Sprite::load(data->m_icon));
        if (auto* bar = child<engine::ui::Image>(slot, "njd"))
            bar->setFillAmount(
                share(static_cast<float>(weapon->getDurability()), static_cast<float>(data->Durability())));
        if (engine::GameObject* stars = slot->find("stars")) {
            // Lights the first m_starNum children: with 3 stars out of 5, k runs from 0 to 4 and
            // only 0, 1 and 2 pass.
            int32_t k = 0;
            for (auto& star : stars->children()) star->setActive(k++ < data->m_starNum);
        }
        engine::GameObject* bullet = slot->find("bulletbtn");
        if (!bullet) continue;
        bullet->setActive(takesAmmunition(data->m_atkType));
        const int32_t ammo = PlayerData::m_curUsedBullet[static_cast<size_t>(i)];
        const int32_t rounds = PlayerData::getCurUsedBulletNum(i);
        // -1 means that no ammunition is chosen. Icon and count go when nothing is chosen or no
        // rounds are left, while the button itself stays for a weapon that takes ammunition.
        const bool loaded = ammo != -1 && rounds != 0;
        showChild(bullet, "Image", loaded);
        showChild(bullet, "Text", loaded);
        if (!loaded) continue;
        setSprite(child<engine::ui::Image>(bullet, "Image"), iconOf(ammo));
        if (auto* count = child<engine::ui::Text>(bullet, "Text")) count->setText(std::to_string(rounds));
    }
    engine::GameObject* mark = wpbg->find("usedMark");
    // A negative position means that no weapon is in use: the mark is hidden and no slot is
    // raised.
    const int32_t cur = PlayerData::getCurUsedWeaponPosIdx();
    engine::GameObject* curSlot = cur < 0 ? nullptr : wpbg->find("btnWp" + std::to_string(cur));
    if (mark) mark->setActive(curSlot != nullptr);
    if (!curSlot) return;
    if (mark) {
        const engine::Vec3 at = mark->transform().localPosition();
        // Only x follows the slot; the mark keeps its own height.
        mark->transform().setLocalPosition({curSlot->transform().localPosition().x, at.y, 0});
    }
    curSlot->transform().setLocalScale({1, 1, 1});
    setSprite(curSlot->getComponent<engine::ui::Image>(), engine::Sprite::load(kCurSlotBox));
}

// Pressing the used slot puts its weapon away, pressing another filled slot switches to it, and an
// empty slot leaves the choice as it was. A weapon with no durability left is turned down with a
// toast before any of this, even in the used slot.
void GameView::keyChangeWP(int32_t idx) {
    // The hint goes at any press, including one that is then ignored because the stick is held.
    HideChangeWeapon();
    // A charge in progress cannot switch weapons.
    if (auto* stick = m_atkStick.get(); stick && stick->isTouched()) return;
    kro::AudioManager::playAudio("au_Switch");
    // weaponIn passes the index on unchecked, so one outside 0 to the weapon count minus 1 is
    // caught here and treated like an empty slot.
    const auto [weapon, data] =
        idx < 0 || idx >= PlayerData::getWeaponCount() ? std::pair<Weapon*, const WeaponData*>{} : weaponIn(idx);
    if (weapon && weapon->getDurability() <= 0) {
        showDefaultToast(kro::Global::isChinese() ? "当前武器已损坏，无法使用"
                                                  : "Current equipment is damaged and unusable!");
        return;
    }
    auto* gc = GameControl::s_Instance();
    // Fishing ends before the slot changes, and also when the pressed slot turns out to be empty.
    if (gc && gc->isFishing()) gc->stopFishing();
    // One argument drives both controls in opposite directions, so the stick and the fishing
    // button are not left showing together.
    auto showAttackStick = [this](bool show) {
        if (auto* stick = m_atkStick.get()) stick->gameObject().setActive(show);
        if (auto* fishing = m_fishingBtn.get()) fishing->gameObject().setActive(!show);
    };
    if (idx == PlayerData::getCurUsedWeaponPosIdx()) {
        PlayerData::setCurUsedWeaponPosIdx(-1);
        showAttackStick(true);
    } else if (weapon) {
        showAttackStick(data->m_atkType != kro::attack_type::attack_typ_fish);
        PlayerData::setCurUsedWeaponPosIdx(idx);
    }
    // The attack lesson points at the first slot's ammunition button, which has nothing to load without
    // a weapon in that slot.
    if (!PlayerData::isTeachComplete(kAttackLesson) && mTeachPanel && weaponIn(0).first) {
        engine::GameObject* bullet = m_Canvas ? m_Canvas->gameObject().find("Image_wpbg/btnWp0/bulletbtn") : nullptr;
        // updateWeaponUI hides this button for a weapon without ammunition, so it is switched on
        // here for the guide to have something to point at.
        if (bullet) bullet->setActive(true);
        if (auto* guide = mTeachPanel->getComponent<GuidView>(); guide && bullet && m_Canvas) {
            guide->setTargetObject(bullet, engine::ui::RectTransform::of(m_Canvas->gameObject()), false, false);
            if (auto* text = guide->mTxtPanel.get()) text->setActive(false);
        }
    }
    // Comes last, once the used slot is settled; it runs after a press on an empty slot too.
    if (gc)
        if (auto* player = gc->m_playerControl.get()) player->setmoveASpeed();
}

void GameView::HideChangeWeapon() {
    if (auto* picture = m_changeWeaponTechImage.get()) picture->setActive(false);
}

void GameView::keyFishing() {
    kro::AudioManager::playAudio("au_Click");
    if (auto* gc = GameControl::s_Instance()) gc->startFishing();
}

// isHide wins and takes both badges away. Otherwise exactly one is up: false, false shows
// m_noHealthBut and false, true shows m_healthBut.
void GameView::showHealthBut(bool isHide, bool isHealth) {
    if (auto* badge = m_healthBut.get()) badge->setActive(!isHide && isHealth);
    if (auto* badge = m_noHealthBut.get()) badge->setActive(!isHide && !isHealth);
}

namespace {

// The description is the badge's first child, so the order of the children matters; a badge
// without any is skipped.
void showDescription(engine::GameObject* badge, bool show) {
    if (badge && !badge->children().empty()) badge->children().front()->setActive(show);
}

}  // namespace

void GameView::showHealthDes() {
    showDescription(m_healthBut.get(), true);
    // The description closes itself: hideHealthDes is asked for by name with a delay of five
    // seconds.
    invoke("hideHealthDes", kBadgeDescribSeconds);
}

void GameView::showPiLaoDes() {
    showDescription(m_noHealthBut.get(), true);
    invoke("hidePiLaoDes", kBadgeDescribSeconds);
}

void GameView::hideHealthDes() { showDescription(m_healthBut.get(), false); }

void GameView::hidePiLaoDes() { showDescription(m_noHealthBut.get(), false); }

void GameView::showDamageEffect() {
    engine::GameObject* overlay = m_damageEffect.get();
    if (!overlay) return;
    for (auto& flash : overlay->children()) {
        auto* image = flash->getComponent<engine::ui::Image>();
        if (!image) continue;
        // The alpha is put back to 0 so that a new flash starts from clear, whatever an earlier
        // one left behind.
        engine::Color c = image->color();
        c.a = 0;
        image->setColor(c);
        flash->setActive(true);
        engine::Ref<engine::GameObject> piece(flash.get());
        // The alpha rises to 0.5 in 0.2 s and falls to 0 in 0.5 s, so a piece is switched off
        // after 0.7 s. The callback checks its Ref, as the piece may be gone by then.
        engine::tween::sequence()
            .append(engine::tween::fade(*image, 0.5f, 0.2f))
            .append(engine::tween::fade(*image, 0, 0.5f))
            .appendCallback([piece] {
                if (auto* o = piece.get()) o->setActive(false);
            })
            .target(*flash);
    }
}

void GameView::flushTime() {
    if (auto* text = m_timeText.get()) text->setText(TimeUnit::getShowTime());
    if (auto* text = m_dayText.get())
        text->setText((kro::Global::isChinese() ? "天 : " : "Day : ") + std::to_string(TimeUnit::getSurviverDay()));
    // Only the night icon is set here. By day the picture is left to flushWeatherUI, which tells
    // rain from the rest.
    if (!TimeUnit::getIsAm()) setSprite(m_weatherImg.get(), engine::Sprite::load(kNightIcon));
    // The counter calls this method again at each round, so without this check every refresh would
    // add another counter to the clock.
    if (m_clockCounter) return;
    auto* clock = TimeUnit::s_Instance();
    // With no clock yet the counter stays unset, and the next call tries again.
    if (!clock) return;
    // The countdown restarts itself; it is on the game clock's list until the HUD goes.
    m_clockCounter = std::make_shared<kro::TimeCounter>(kClockRefresh, true);
    m_clockCounter->Loop(true);
    m_clockCounter->mFinishCallBack += kro::Callback<>(this, &GameView::flushTime);
    clock->addTimeCount(m_clockCounter);
}

// The art follows every weather, day and night: rain and fog show theirs, sunny and cloudy spells take
// the shown one away (rain does not go on through them). The icon changes in the daytime only.
void GameView::flushWeatherUI() {
    if (WeatherManager* art = WeatherManager::Instance()) {
        const WeatherType weather = WeatherUnit::getWeather();
        if (weather == WeatherType_rain)
            art->changeWeather("ran_");
        else if (weather == WeatherType_fog)
            art->changeWeather("fog_");
        else if (weather == WeatherType_sunday || weather == WeatherType_cloudy)
            art->clearWeather();
    }
    // At night the icon set by flushTime stays, whatever the weather.
    if (!TimeUnit::getIsAm()) return;
    switch (WeatherUnit::getWeather()) {
        case WeatherType_sunday:
        case WeatherType_cloudy:
        // Fog has no icon of its own and shares the day icon with sunny and cloudy weather.
        case WeatherType_fog:
            setSprite(m_weatherImg.get(), engine::Sprite::load(kDayIcon));
            break;
        case WeatherType_rain:
            setSprite(m_weatherImg.get(), engine::Sprite::load(kRainIcon));
            break;
        // Any other weather keeps the icon already shown.
        default:
            break;
    }
}

// Shaped to be called by a broadcast, but neither argument is used: the amount comes from
// PlayerData, so a direct call may pass an empty name and a null bundle.
void GameView::flushGold(const std::string& /*broadcastName*/, kro::DataBundle* /*bundle*/) {
    if (auto* text = m_goldText.get()) text->setText(std::to_string(PlayerData::Gold()));
}
