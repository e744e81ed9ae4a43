/*
 * Draws the player's state on the HUD: health and power, weapon slots, badges, gold, stamina, the
 * clock and the weather. Most methods copy PlayerData, TimeUnit or WeatherUnit into widgets and
 * skip a widget that is missing. keyChangeWP is the one that changes state, as it picks the
 * current weapon slot and swaps the attack stick with the fishing button. The first flushTime puts
 * a looping counter on the game clock that calls back into the HUD, so stop() has to run before
 * the HUD goes.
 */
#include "views/hud/HudStatusPanel.h"

#include <string>

#include "actors/player/PlayerLogic.h"
#include "data/CodeTexts.h"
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
#include "views/ViewHelpers.h"
#include "views/hud/GameView.h"
#include "views/hud/HudWidgets.h"
#include "world/GameControl.h"
#include "world/WeatherManager.h"
#include "world/WeatherUnit.h"

using kro::Common::GameData;
using kro::Common::WeaponData;

namespace {

constexpr float kBadgeDescribSeconds = 5;
constexpr float kClockRefresh = 10;  // a game-time countdown: 5 s

// A maximum of zero or less gives an empty bar instead of a division by zero; 45 of 60 gives 0.75.
float share(float cur, float max) { return max > 0 ? cur / max : 0; }

// The fishing kind counts too, so its slot shows the ammunition button like a bow or a gun.
bool takesAmmunition(kro::attack_type kind) {
    return kind == kro::attack_type::attack_typ_arrow || kind == kro::attack_type::attack_typ_bullet ||
           kind == kro::attack_type::attack_typ_fish;
}

// The weapon in slot idx with its definition; both null for an empty slot or a dangling id.
std::pair<Weapon*, const WeaponData*> weaponIn(int32_t idx) {
    const int32_t id = PlayerData::getUsedWeapon(idx);
    // A negative id means an empty slot. The cast also turns away a material that is not a Weapon.
    auto* weapon = id < 0 ? nullptr : dynamic_cast<Weapon*>(playerMaterialManager::Intance().getMaterialById(id).get());
    const auto* data = weapon ? weapon->getMaterialData<WeaponData>() : nullptr;
    // A weapon without a definition is reported as no weapon, so callers that have tested the
    // weapon can use data without a test of its own.
    return data ? std::pair{weapon, data} : std::pair<Weapon*, const WeaponData*>{nullptr, nullptr};
}

engine::SpritePtr iconOf(int32_t definitionId) {
    auto it = GameData::m_materialData.find(definitionId);
    return it == GameData::m_materialData.end() ? nullptr : engine::Sprite::load(it->second->m_icon);
}

using viewkit::setSprite;

}  // namespace

void HudStatusPanel::answer() {
    // The fallback of -1 names no slot, and keyChangeWP then finds no weapon for it.
    m_hud.onMessage("keyChangeWP", [this](const engine::Value& v) { keyChangeWP(engine::valueAs<int32_t>(v, -1)); });
    m_hud.onMessage("HideChangeWeapon", [this] { HideChangeWeapon(); });
    m_hud.onMessage("keyFishing", [this] { keyFishing(); });
    m_hud.onMessage("showHealthDes", [this] { showHealthDes(); });
    m_hud.onMessage("showPiLaoDes", [this] { showPiLaoDes(); });
    m_hud.onMessage("hideHealthDes", [this] { hideHealthDes(); });
    m_hud.onMessage("hidePiLaoDes", [this] { hidePiLaoDes(); });
}

void HudStatusPanel::updatePlayerAttribute() {
    // The teammate button is only ever hidden here, at home; away from home its state is left
    // alone.
    if (auto* gc = GameControl::s_Instance(); gc && gc->isInHome())
        if (auto* mate = m_w.m_btnTeamMate.get()) mate->gameObject().setActive(false);
    engine::GameObject* head = m_w.m_headicon.get();
    const float hp = PlayerData::getCurHp(), maxHp = PlayerData::getMaxHp();
    const float power = PlayerData::getCurPower(), maxPower = PlayerData::getMaxPower();
    if (auto* t = GameView::child<engine::ui::Text>(head, "txt_hp"))
        t->setText(GameView::number(hp) + "/" + GameView::number(maxHp));
    if (auto* t = GameView::child<engine::ui::Text>(head, "txt_power"))
        t->setText(GameView::number(power) + "/" + GameView::number(maxPower));
    if (auto* bar = GameView::child<engine::ui::Image>(head, "hp_p")) bar->setFillAmount(share(hp, maxHp));
    if (auto* bar = GameView::child<engine::ui::Image>(head, "power_p")) bar->setFillAmount(share(power, maxPower));
    updateWeaponUI();
}

// Redraws the slots in two passes. The loop first gives each slot the plain box at scale 0.9 and
// fills in its weapon; then the current slot alone gets the highlighted box at full scale, so a
// slot that was current before needs no clearing of its own.
void HudStatusPanel::updateWeaponUI() {
    engine::GameObject* wpbg = m_hud.m_Canvas ? m_hud.m_Canvas->gameObject().find("Image_wpbg") : nullptr;
    if (!wpbg) return;
    for (int32_t i = 0; i < PlayerData::getWeaponCount(); ++i) {
        engine::GameObject* slot = wpbg->find("btnWp" + std::to_string(i));
        if (!slot) continue;
        setSprite(slot->getComponent<engine::ui::Image>(), engine::Sprite::load(GameView::kSlotBox));
        slot->transform().setLocalScale({0.9f, 0.9f, 1});
        const auto [weapon, data] = weaponIn(i);
        for (const char* part : {"wp_icon", "njdbg", "njd", "stars"})
            GameView::showChild(slot, part, weapon != nullptr);
        // The parts were just hidden by the loop above; the ammunition button is handled apart
        // because a filled slot shows it only for some weapon kinds.
        if (!weapon) {
            GameView::showChild(slot, "bulletbtn", false);
            continue;
        }
        setSprite(GameView::child<engine::ui::Image>(slot, "wp_icon"), engine::Sprite::load(data->m_icon));
        // The bar is the durability left over the definition's full value: 30 of 120 fills a
        // quarter.
        if (auto* bar = GameView::child<engine::ui::Image>(slot, "njd"))
            bar->setFillAmount(
                share(static_cast<float>(weapon->getDurability()), static_cast<float>(data->Durability())));
        if (engine::GameObject* stars = slot->find("stars")) {
            int32_t k = 0;
            // With m_starNum 3 the children 0, 1 and 2 are shown and the rest are hidden.
            for (auto& star : stars->children()) star->setActive(k++ < data->m_starNum);
        }
        engine::GameObject* bullet = slot->find("bulletbtn");
        if (!bullet) continue;
        bullet->setActive(takesAmmunition(data->m_atkType));
        // Indexed by slot, so m_curUsedBullet needs an entry for every slot that getWeaponCount
        // counts.
        const int32_t ammo = PlayerData::m_curUsedBullet[static_cast<size_t>(i)];
        const int32_t rounds = PlayerData::getCurUsedBulletNum(i);
        // Both are needed: an ammunition id of -1 or no rounds left shows the bare button without
        // icon and number.
        const bool loaded = ammo != -1 && rounds != 0;
        GameView::showChild(bullet, "Image", loaded);
        GameView::showChild(bullet, "Text", loaded);
        if (!loaded) continue;
        setSprite(GameView::child<engine::ui::Image>(bullet, "Image"), iconOf(ammo));
        if (auto* count = GameView::child<engine::ui::Text>(bullet, "Text")) count->setText(std::to_string(rounds));
    }
    engine::GameObject* mark = wpbg->find("usedMark");
    const int32_t cur = PlayerData::getCurUsedWeaponPosIdx();
    // A current slot of -1 means bare hands: there is no slot to highlight and the mark is hidden.
    engine::GameObject* curSlot = cur < 0 ? nullptr : wpbg->find("btnWp" + std::to_string(cur));
    if (mark) mark->setActive(curSlot != nullptr);
    if (!curSlot) return;
    if (mark) {
        const engine::Vec3 at = mark->transform().localPosition();
        // The mark only moves sideways: it takes the slot's x and keeps its own height.
        mark->transform().setLocalPosition({curSlot->transform().localPosition().x, at.y, 0});
    }
    curSlot->transform().setLocalScale({1, 1, 1});
    setSprite(curSlot->getComponent<engine::ui::Image>(), engine::Sprite::load(GameView::kCurSlotBox));
}

// Handles a tap on weapon slot idx. A tap on the current slot puts the weapon away, a tap on
// another filled slot takes that weapon up, and a tap on another empty slot leaves the choice as
// it is.
void HudStatusPanel::keyChangeWP(int32_t idx) {
    HideChangeWeapon();
    // A charge in progress cannot switch weapons.
    if (auto* stick = m_w.m_atkStick.get(); stick && stick->isTouched()) return;
    kro::AudioManager::playAudio("au_Switch");
    // The range is tested first, so weaponIn is not asked about a slot that does not exist.
    const auto [weapon, data] =
        idx < 0 || idx >= PlayerData::getWeaponCount() ? std::pair<Weapon*, const WeaponData*>{} : weaponIn(idx);
    // Refused before fishing is stopped or a slot is changed, so a worn-out weapon leaves the
    // current choice and the stick as they were.
    if (weapon && weapon->getDurability() <= 0) {
        m_hud.showDefaultToast(kro::Common::CodeTexts::get(kro::Common::CodeText::weaponUnusable));
        return;
    }
    auto* gc = GameControl::s_Instance();
    // Fishing ends before the slot changes, since the weapon it was started with may be about to
    // go.
    if (gc && gc->isFishing()) gc->stopFishing();
    // The stick and the fishing button take turns: showing one hides the other.
    auto showAttackStick = [this](bool show) {
        if (auto* stick = m_w.m_atkStick.get()) stick->gameObject().setActive(show);
        if (auto* fishing = m_w.m_fishingBtn.get()) fishing->gameObject().setActive(!show);
    };
    if (idx == PlayerData::getCurUsedWeaponPosIdx()) {
        // Bare hands use the attack stick, so it comes back even when a fishing weapon was put
        // away.
        PlayerData::setCurUsedWeaponPosIdx(-1);
        showAttackStick(true);
    } else if (weapon) {
        showAttackStick(data->m_atkType != kro::attack_type::attack_typ_fish);
        PlayerData::setCurUsedWeaponPosIdx(idx);
    }
    // The attack lesson points at the first slot's ammunition button, which has nothing to load without
    // a weapon in that slot.
    if (!PlayerData::isTeachComplete(kro::teachIdx_atk) && m_hud.teachPanel() && weaponIn(0).first) {
        engine::GameObject* bullet =
            m_hud.m_Canvas ? m_hud.m_Canvas->gameObject().find("Image_wpbg/btnWp0/bulletbtn") : nullptr;
        // The button is switched on before it becomes the target, because a hidden target ends the
        // guide's step at once.
        if (bullet) bullet->setActive(true);
        if (auto* guide = m_hud.teachPanel()->getComponent<GuidView>(); guide && bullet && m_hud.m_Canvas) {
            guide->setTargetObject(bullet, engine::ui::RectTransform::of(m_hud.m_Canvas->gameObject()), false, false);
            if (auto* text = guide->mTxtPanel.get()) text->setActive(false);
        }
    }
    // Called last, when the current slot already holds the new choice.
    if (gc)
        if (auto* player = gc->playerControl()) player->setmoveASpeed();
}

void HudStatusPanel::HideChangeWeapon() {
    if (auto* picture = m_w.m_changeWeaponTechImage.get()) picture->setActive(false);
}

void HudStatusPanel::keyFishing() {
    kro::AudioManager::playAudio("au_Click");
    if (auto* gc = GameControl::s_Instance()) gc->startFishing();
}

// isHide takes both badges away; otherwise exactly one is asked for, the health badge when
// isHealth is true and the other when it is false.
void HudStatusPanel::showHealthBut(bool isHide, bool isHealth) {
    if (auto* badge = m_w.m_healthBut.get()) badge->setActive(!isHide && isHealth);
    if (auto* badge = m_w.m_noHealthBut.get()) badge->setActive(!isHide && !isHealth);
}

namespace {

// The description is the badge's first child, so that order in the prefab matters. A missing or
// childless badge is skipped.
void showDescription(engine::GameObject* badge, bool show) {
    if (badge && !badge->children().empty()) badge->children().front()->setActive(show);
}

}  // namespace

void HudStatusPanel::showHealthDes() {
    showDescription(m_w.m_healthBut.get(), true);
    // Comes back through the message name bound in answer(), so the two strings have to match.
    m_hud.invoke("hideHealthDes", kBadgeDescribSeconds);
}

void HudStatusPanel::showPiLaoDes() {
    showDescription(m_w.m_noHealthBut.get(), true);
    m_hud.invoke("hidePiLaoDes", kBadgeDescribSeconds);
}

void HudStatusPanel::hideHealthDes() { showDescription(m_w.m_healthBut.get(), false); }

void HudStatusPanel::hidePiLaoDes() { showDescription(m_w.m_noHealthBut.get(), false); }

// Flashes the overlay's images once: up to half opacity in 0.2 s, back to clear in 0.5 s, then
// off, 0.7 s in all.
void HudStatusPanel::showDamageEffect() {
    engine::GameObject* overlay = m_w.m_damageEffect.get();
    if (!overlay) return;
    for (auto& flash : overlay->children()) {
        auto* image = flash->getComponent<engine::ui::Image>();
        if (!image) continue;
        engine::Color c = image->color();
        // The image is made clear before it is switched on, or it would show for a moment with the
        // opacity it last had.
        c.a = 0;
        image->setColor(c);
        flash->setActive(true);
        // The HUD may go within those 0.7 s, so the last step reaches the piece through a Ref.
        engine::Ref<engine::GameObject> piece(flash.get());
        engine::tween::sequence()
            .append(engine::tween::fade(*image, 0.5f, 0.2f))
            .append(engine::tween::fade(*image, 0, 0.5f))
            .appendCallback([piece] {
                if (auto* o = piece.get()) o->setActive(false);
            })
            .target(*flash);
    }
}

void HudStatusPanel::flushTime() {
    if (auto* text = m_w.m_timeText.get()) text->setText(TimeUnit::getShowTime());
    if (auto* text = m_w.m_dayText.get())
        text->setText(kro::Common::CodeTexts::get(kro::Common::CodeText::dayLabel) +
                      std::to_string(TimeUnit::getSurviverDay()));
    // Only the night icon is set here; the daytime icons come from flushWeatherUI, which leaves
    // the icon alone at night.
    if (!TimeUnit::getIsAm()) setSprite(m_w.m_weatherImg.get(), engine::Sprite::load(GameView::kNightIcon));
    // The counter calls flushTime itself on every round, so without this test each round would add
    // another counter to the clock.
    if (m_clockCounter) return;
    auto* clock = TimeUnit::s_Instance();
    // Without a clock the counter stays unset, and the next flushTime tries again.
    if (!clock) return;
    // The countdown restarts itself; it is on the game clock's list until the HUD goes.
    m_clockCounter = std::make_shared<kro::TimeCounter>(kClockRefresh, true);
    m_clockCounter->Loop(true);
    // The callback holds a plain pointer to the HUD and the clock's list holds the counter, which
    // is why stop() must take it off.
    m_clockCounter->mFinishCallBack += kro::Callback<>(&m_hud, &GameView::flushTime);
    clock->addTimeCount(m_clockCounter);
}

// The art follows every weather, day and night: rain and fog show theirs, sunny and cloudy spells take
// the shown one away (rain does not go on through them). The icon changes in the daytime only.
void HudStatusPanel::flushWeatherUI() {
    // A weather outside these four leaves the art as it is. Without a WeatherManager only the icon
    // below is handled.
    if (WeatherManager* art = WeatherManager::Instance()) {
        const WeatherType weather = WeatherUnit::getWeather();
        if (weather == WeatherType_rain)
            art->changeWeather("ran_");
        else if (weather == WeatherType_fog)
            art->changeWeather("fog_");
        else if (weather == WeatherType_sunday || weather == WeatherType_cloudy)
            art->clearWeather();
    }
    if (!TimeUnit::getIsAm()) return;
    switch (WeatherUnit::getWeather()) {
        case WeatherType_sunday:
        case WeatherType_cloudy:
        // Fog changes the art above but shares the plain day icon with sunny and cloudy weather.
        case WeatherType_fog:
            setSprite(m_w.m_weatherImg.get(), engine::Sprite::load(GameView::kDayIcon));
            break;
        case WeatherType_rain:
            setSprite(m_w.m_weatherImg.get(), engine::Sprite::load(GameView::kRainIcon));
            break;
        default:
            break;
    }
}

// The parameters fit a broadcast's callback and are not used; the amount is read from PlayerData,
// so a direct call works as well.
void HudStatusPanel::flushGold(const std::string& /*broadcastName*/, kro::DataBundle* /*bundle*/) {
    if (auto* text = m_w.m_goldText.get()) text->setText(std::to_string(PlayerData::Gold()));
}

// fill goes straight to the image, where 0 is empty and 1 is full.
void HudStatusPanel::showStamina(float fill) {
    if (auto* icon = m_w.m_naiLiIcon.get()) icon->setFillAmount(fill);
}

// Takes the counter off the clock so that it no longer calls a HUD that is going. m_clockCounter
// itself is kept, so a later flushTime still updates the texts but does not register a new
// counter.
void HudStatusPanel::stop() {
    if (auto* clock = TimeUnit::s_Instance(); clock && m_clockCounter) clock->removeTimeCount(m_clockCounter);
}
