/*
 * Runs the tutorial steps shown over the HUD: a step switches on the widgets it needs, opens a
 * guide overlay aimed at one of them and sets its text. The steps are reached through the message
 * names bound in answer(), and delayed steps come back through those same names by m_hud.invoke.
 * The overlay now open is held in mTeachPanel, and several steps do nothing while it is set, so
 * that one lesson does not cover another. Aiming the guide can close the overlay, so the code
 * looks the guide up again afterwards instead of keeping its pointer.
 */
#include "views/hud/HudLessonPanel.h"

#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/TextKey.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/UIManager.h"
#include "services/talkingDataSdk.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "story/GuidView.h"
#include "story/GuideHighlightMask.h"
#include "views/hud/GameView.h"
#include "views/hud/HudWidgets.h"
#include "world/MianCamera.h"

using kro::Common::CodeText;
using kro::Common::CodeTexts;
using kro::Common::GameData;

namespace {

constexpr float kTextDelay = 0.3f;
// The attack lesson's bow and arrows.
constexpr int32_t kLessonBow = 279, kLessonArrows = 103, kLessonArrowCount = 60;
constexpr float kHpPagesAfter = 2.75f;   // showStateTech
constexpr float kDurabilityShown = 4;    // showNaiJiuDuTeach
constexpr float kChangeWeaponShown = 3;  // showChangeWepon
constexpr float kHandStroke = 60;        // the move lesson's pointer, canvas units
// Far outside the canvas: a text panel put here stays active but cannot be seen.
constexpr engine::Vec2 kOffScreen{9999, 9999};

}  // namespace

// Binds message names to methods. The names are also the targets of m_hud.invoke, so
// showHPPowerTeach, cmptTeachNaijiudu and showShakeRun must keep the spelling used there, or the
// delayed step is not reached.
void HudLessonPanel::answer() {
    struct Op {
        const char* name;
        void (HudLessonPanel::*op)();
    };
    for (Op o :
         {Op{"showMoveTeach", &HudLessonPanel::showMoveTeach},
          Op{"showChangemapTeach", &HudLessonPanel::showChangemapTeach},
          Op{"showChangemapTeachTwo", &HudLessonPanel::showChangemapTeachTwo},
          Op{"showTeachMap", &HudLessonPanel::showTeachMap}, Op{"teachOpenBag", &HudLessonPanel::teachOpenBag},
          Op{"excuteComposTeach", &HudLessonPanel::excuteComposTeach},
          Op{"showStateTech", &HudLessonPanel::showStateTech},
          Op{"showHPPowerTeach", &HudLessonPanel::showHPPowerTeach},
          Op{"showNaiJiuDuTeach", &HudLessonPanel::showNaiJiuDuTeach},
          Op{"cmptTeachNaijiudu", &HudLessonPanel::cmptTeachNaijiudu},
          Op{"showAtkTeach", &HudLessonPanel::showAtkTeach}, Op{"AtkTeachEnd", &HudLessonPanel::AtkTeachEnd},
          Op{"updateTeachMask", &HudLessonPanel::updateTeachMask},
          Op{"showTechRunImg", &HudLessonPanel::showTechRunImg},
          Op{"showChangeWepon", &HudLessonPanel::showChangeWepon}, Op{"showShakeRun", &HudLessonPanel::showShakeRun}})
        m_hud.onMessage(o.name, [this, op = o.op] { (this->*op)(); });
}

engine::GameObject* HudLessonPanel::node(const char* name) const { return m_hud.gameObject().findDeep(name); }

// Takes null, so callers can pass the result of node() or a widget's get() unchecked.
void HudLessonPanel::show(engine::GameObject* o, bool on) const {
    if (o) o->setActive(on);
}

// Switches on the arrow and the text panel, then aims the guide at target. The result is null
// without a guide or a canvas, and also when aiming closed the overlay, so callers test it before
// they touch the guide. A step that wants no arrow or no text hides it after this call.
GuidView* HudLessonPanel::open(engine::GameObject* target, bool isShow) {
    GuidView* guide = GuidView::open(m_hud.gameObject(), mTeachPanel);
    engine::ui::RectTransform* canvas = GuidView::canvasOf(m_hud.gameObject());
    if (!guide || !canvas) return nullptr;
    show(guide->mArrow.get(), true);
    show(guide->mTxtPanel.get(), true);
    guide->setTargetObject(target, *canvas, false, isShow);
    // A target that is missing or hidden ends the step at once.
    return GuidView::of(mTeachPanel);
}

void HudLessonPanel::removeTeachPanel() { GuidView::close(mTeachPanel); }

void HudLessonPanel::updateTeachMask() {
    if (GuidView* guide = GuidView::of(mTeachPanel)) guide->updateClip();
}

// The move lesson: everything but the move stick goes; the pointer strokes along the stick.
void HudLessonPanel::showMoveTeach() {
    // A finished move lesson must not strip the HUD again, so this test comes before anything is
    // switched off.
    if (PlayerData::isTeachComplete(kro::teachIdx_move)) return;
    // What is hidden here comes back step by step: the quick-use button with the change-map
    // lesson, optionBg with the mini map, the bag button in teachOpenBag, the head icon with the
    // HP pages, the attack stick in showAtkTeach, the walk button in disHPPowerTeach3 or
    // AtkTeachEnd.
    for (const char* name : {"task_panel", "headicon_bg", "Image_wpbg", "optionBg"}) show(node(name), false);
    // The widgets differ in type, so they are cast to Component to share one list; a widget that
    // is null is skipped.
    for (engine::Component* c :
         {static_cast<engine::Component*>(m_w.m_atkStick.get()), static_cast<engine::Component*>(m_w.m_btnBag.get()),
          static_cast<engine::Component*>(m_w.m_quickUseBtn.get()),
          static_cast<engine::Component*>(m_w.m_WalkStateBtn.get())})
        if (c) c->gameObject().setActive(false);
    show(m_w.m_headicon.get(), false);
    GuidView* guide = open(node("stick_move"));
    if (!guide) return;
    guide->setDescrib(CodeTexts::get(CodeText::lessonMove), kTextDelay, false);
    guide->setTextPanelPos({-104, 0});
    guide->setArrowAnimation("animation3");
    m_hud.startRoutine(moveTeachHandMove());
}

// Strokes the pointer until its overlay goes. With home at x = 20 a stroke runs to -40 in 1 s,
// then the pointer jumps back to 20, rests 0.5 s and strokes again, so a round takes 1.5 s.
engine::Routine HudLessonPanel::moveTeachHandMove() {
    co_await engine::seconds(1);
    // The routine keeps its own reference, so it follows the overlay open at this moment and not
    // one that a later lesson puts in mTeachPanel.
    engine::Ref<engine::GameObject> overlay = mTeachPanel;
    // Looks the arrow up afresh on each call: the overlay can close during a wait, and a plain
    // pointer kept across co_await could then dangle.
    auto arrow = [&]() -> engine::GameObject* {
        GuidView* guide = overlay ? GuidView::of(overlay) : nullptr;
        return guide ? guide->mArrow.get() : nullptr;
    };
    engine::GameObject* a = arrow();
    if (!a) co_return;
    // Each stroke starts from where the pointer stood on the stick, whatever frame the last one ended on.
    engine::tween::kill(*a);
    const float home = a->transform().localPosition().x;
    engine::tween::localMoveX(*a, home - kHandStroke, 1);
    co_await engine::seconds(1);
    // handmoveloop: back to the right at once, a pause, the stroke again; while the panel lasts.
    while ((a = arrow())) {
        // The last stroke may not have quite ended when its 1 s wait is over; left running, it
        // would pull the pointer away from home again.
        engine::tween::kill(*a);
        const engine::Vec3 at = a->transform().localPosition();
        a->transform().setLocalPosition({home, at.y, at.z});
        co_await engine::seconds(0.5f);
        // Half a second has passed since the last lookup, so the arrow is fetched again before it
        // is moved.
        if (!(a = arrow())) break;
        engine::tween::localMoveX(*a, home - kHandStroke, 1);
        co_await engine::seconds(1);
    }
}

void HudLessonPanel::showChangemapTeach() {
    // While another overlay is open the call is dropped, not queued.
    if (hasTeachPanel()) return;
    if (auto* quick = m_w.m_quickUseBtn.get()) quick->gameObject().setActive(true);
    GuidView* guide = open(m_w.m_changeMapBtn ? &m_w.m_changeMapBtn->gameObject() : nullptr);
    if (!guide) return;
    guide->setDescrib(CodeTexts::get(CodeText::lessonChangeMap), kTextDelay, false);
    guide->setTextPanelPos({50, -90});
}

void HudLessonPanel::showChangemapTeachTwo() {
    if (hasTeachPanel()) return;
    if (auto* quick = m_w.m_quickUseBtn.get()) quick->gameObject().setActive(true);
    GuidView* guide = open(m_w.m_teach_changeMap.get());
    if (!guide) return;
    guide->setTextPanelPos({50, -90});
    guide->setTextPanelPos(kOffScreen);
    // Reached only when the guide opened; if the step ended at once, the move stick keeps the
    // state it had.
    m_hud.setMoveStickEnabled(true);
}

// Takes effect only during the tutorial, while the lesson is not yet complete and an overlay is
// open. It closes whatever overlay mTeachPanel holds, whichever step opened it.
void HudLessonPanel::changeMapTeachEnd() {
    if (!kro::Global::m_isInTeach || PlayerData::isTeachComplete(kro::teachIdx_changemap) || !mTeachPanel) return;
    PlayerData::completeTeach(kro::teachIdx_changemap);
    removeTeachPanel();
}

void HudLessonPanel::showTeachMap() {
    if (PlayerData::isTeachComplete(kro::teachIdx_minmap) || hasTeachPanel()) return;
    show(node("optionBg"), true);
    GuidView* guide = open(m_w.m_minMapBtn ? &m_w.m_minMapBtn->gameObject() : nullptr);
    if (!guide) return;
    guide->setDescrib(GameData::getMsgByKey(TextKey::key_teach_minmap), kTextDelay, false);
    guide->setTextPanelPos({0, 0});
}

void HudLessonPanel::teachOpenBag() {
    // The button is switched on before open(), since a hidden target would end the step at once.
    if (auto* bag = m_w.m_btnBag.get()) bag->gameObject().setActive(true);
    GuidView* guide = open(node("btn_bag"));
    if (!guide) return;
    guide->setDescrib(CodeTexts::get(CodeText::lessonOpenBag), kTextDelay, false);
    guide->setTextPanelPos({0, -100});
}

void HudLessonPanel::teammateTeach() {
    GuidView* guide = open(m_w.m_btnTeamMate ? &m_w.m_btnTeamMate->gameObject() : nullptr);
    // open() has switched the text panel on; this step points with the arrow alone.
    if (guide) show(guide->mTxtPanel.get(), false);
}

void HudLessonPanel::excuteComposTeach() {
    GuidView* guide = open(m_w.m_workBenctBtn ? &m_w.m_workBenctBtn->gameObject() : nullptr);
    if (guide) show(guide->mTxtPanel.get(), false);
}

void HudLessonPanel::showStateTech() { m_hud.invoke("showHPPowerTeach", kHpPagesAfter); }

// Makes a tap on the guide's mask turn to the given page. The old handlers go first, so a tap runs
// one page and not also those set before. The guide is looked up here, so a call after the overlay
// has closed does nothing.
void HudLessonPanel::pageOnTap(void (HudLessonPanel::*page)()) {
    GuidView* guide = GuidView::of(mTeachPanel);
    auto* mask = guide ? guide->mMaskPanel.get() : nullptr;
    auto* button = mask ? mask->gameObject().getComponent<engine::ui::Button>() : nullptr;
    if (!button) return;
    button->onClick().removeAll();
    // The handler reaches this panel through a Ref to the HUD, so a tap that comes after the HUD
    // has gone does nothing.
    engine::Ref<GameView> hud(&m_hud);
    button->onClick().add([hud, page] {
        if (GameView* v = hud.get()) (v->lessons().*page)();
    });
}

// The first of three pages, aimed at hp_bg, power_bg and nai_bg under the head icon. Each page
// sets the tap handler for the next, and the tap on the third closes the overlay.
void HudLessonPanel::showHPPowerTeach() {
    if (hasTeachPanel()) return;
    engine::GameObject* head = m_w.m_headicon.get();
    show(head, true);
    // The button's graphic has to be a raycast target for touches to land on it.
    if (auto* bag = m_w.m_btnBag.get())
        if (auto* image = dynamic_cast<engine::ui::Graphic*>(bag->targetGraphic())) image->setRaycastTarget(true);
    GuidView* guide = open(head ? head->find("hp_bg") : nullptr, true);
    if (!guide) return;
    show(guide->mArrow.get(), false);
    guide->setDescrib(GameData::getMsgByKey(TextKey::key_teach_hp1), 0, true);
    guide->setTextPanelPos({0, 190});
    pageOnTap(&HudLessonPanel::disHPPowerTeach1);
}

void HudLessonPanel::disHPPowerTeach1() {
    GuidView* guide = GuidView::of(mTeachPanel);
    engine::ui::RectTransform* canvas = GuidView::canvasOf(m_hud.gameObject());
    engine::GameObject* head = m_w.m_headicon.get();
    if (!guide || !canvas || !head) return;
    pageOnTap(&HudLessonPanel::disHPPowerTeach2);
    guide->setTargetObject(head->find("power_bg"), *canvas, false, true);
    // Aiming may have closed the overlay and left guide pointing at nothing, so the text goes
    // through a fresh lookup.
    if (GuidView* still = GuidView::of(mTeachPanel))
        still->setDescrib(GameData::getMsgByKey(TextKey::key_teach_hp2), 0, true);
}

void HudLessonPanel::disHPPowerTeach2() {
    GuidView* guide = GuidView::of(mTeachPanel);
    engine::ui::RectTransform* canvas = GuidView::canvasOf(m_hud.gameObject());
    engine::GameObject* head = m_w.m_headicon.get();
    if (!guide || !canvas || !head) return;
    guide->setTargetObject(head->find("nai_bg"), *canvas, false, true);
    if (GuidView* still = GuidView::of(mTeachPanel))
        still->setDescrib(GameData::getMsgByKey(TextKey::key_teach_hp3), 0, true);
    pageOnTap(&HudLessonPanel::disHPPowerTeach3);
}

void HudLessonPanel::disHPPowerTeach3() {
    if (auto* walk = m_w.m_WalkStateBtn.get()) walk->gameObject().setActive(true);
    removeTeachPanel();
}

void HudLessonPanel::showNaiJiuDuTeach() {
    if (hasTeachPanel()) return;
    engine::GameObject* slots = node("Image_wpbg");
    GuidView* guide = open(slots ? slots->find("btnWp0") : nullptr);
    if (!guide) return;
    show(guide->mArrow.get(), false);
    guide->setDescrib(GameData::getMsgByKey(TextKey::key_teach_naijiudu), kTextDelay, false);
    guide->setTextPanelPos({0, -90});
    // This step ends by time and not by a tap: the overlay stays 4 s, then cmptTeachNaijiudu
    // closes it.
    m_hud.invoke("cmptTeachNaijiudu", kDurabilityShown);
}

// Marks the lesson complete whether or not its overlay is still open.
void HudLessonPanel::cmptTeachNaijiudu() {
    PlayerData::completeTeach(kro::teachIdx_wuqinaijiudu);
    removeTeachPanel();
}

// The attack lesson: a bow in the first slot with sixty arrows, taken up, the attack stick, and the dialog
// that explains it; the stick's first touch ends it (GameControl::atkTeachCmpt).
void HudLessonPanel::showAtkTeach() {
    // The bow comes out of the bag's own addMaterial, is registered with playerMaterialManager,
    // goes into slot 0 by its m_idx and then leaves the bag. The registration is needed because
    // HudStatusPanel finds a slot's weapon by looking that id up in the manager.
    if (std::shared_ptr<MaterialBase> bow = PlayerData::m_bagData.addMaterial(kLessonBow, 1, nullptr)) {
        if (auto weapon = std::dynamic_pointer_cast<Weapon>(bow)) weapon->m_curAttr.m_isUsed = true;
        playerMaterialManager::Intance().AddMaterial(*bow);
        PlayerData::setUsedWeapon(0, bow->m_idx, true);
        PlayerData::m_bagData.removeMaterial(bow->m_idx, 1, false);
    } else {
        // Only the bow is left out in this case; the arrows, the switch to slot 0, the stick and
        // the dialog still follow.
        engine::log::warn("the attack lesson finds no room for its bow in the bag");
    }
    PlayerData::m_curUsedBullet[0] = kLessonArrows;
    PlayerData::setCurUsedBulletNum(0, kLessonArrowCount);
    // The bow is taken up: with the current slot left at bare hands the lesson's stick would punch the
    // air and no arrow would ever leave the slot.
    PlayerData::setCurUsedWeaponPosIdx(0);
    // Redrawn only now, when the weapon, its ammunition and the current slot are all set.
    m_hud.updateWeaponUI();
    if (auto* stick = m_w.m_atkStick.get()) stick->gameObject().setActive(true);
    kro::UI::BaseUI* dialog = kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialog_atkteack, nullptr);
    engine::GameObject* close = dialog ? dialog->gameObject().findDeep("Button") : nullptr;
    if (auto* button = close ? close->getComponent<engine::ui::Button>() : nullptr)
        button->onClick().add([] { kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialog_atkteack, false); });
}

// Without an overlay nothing happens, so a call outside a lesson does not bring the walk button
// up.
void HudLessonPanel::AtkTeachEnd() {
    if (!hasTeachPanel()) return;
    removeTeachPanel();
    if (auto* walk = m_w.m_WalkStateBtn.get()) walk->gameObject().setActive(true);
}

engine::Routine HudLessonPanel::showPicture(engine::GameObject* picture, float after, float shown) {
    // The picture may be destroyed during either wait, so it is held by a Ref and tested after
    // each one.
    engine::Ref<engine::GameObject> p(picture);
    co_await engine::seconds(after);
    if (p) p->setActive(true);
    co_await engine::seconds(shown);
    if (p) p->setActive(false);
}

// The picture appears after 1.5 s and goes 2 s later, 3.5 s after the call.
void HudLessonPanel::showTechRunImg() { m_hud.startRoutine(showPicture(m_w.m_teachRunImg.get(), 1.5f, 2)); }

void HudLessonPanel::showChangeWepon() {
    show(m_w.m_changeWeaponTechImage.get(), true);
    if (auto* sdk = talkingDataSdk::_instance()) sdk->teachData("8_jianshiti");
    // HudStatusPanel answers this name. Its keyChangeWP hides the picture too, so a tap on a
    // weapon slot takes it away before the 3 s are over.
    m_hud.invoke("HideChangeWeapon", kChangeWeaponShown);
}

// Three shakes, 2 s apart, the first time; the count is never reset, so a later call shakes once.
void HudLessonPanel::showShakeRun() {
    ++m_shakeNum;
    if (MianCamera* camera = MianCamera::Instance())
        engine::tween::shakeRotation(camera->gameObject(), 3, 1, 10, 90, true);
    // The count is 1 and then 2 after the first two shakes, and each of them books another; at 3
    // the chain stops.
    if (m_shakeNum <= 2) m_hud.invoke("showShakeRun", 2);
}
