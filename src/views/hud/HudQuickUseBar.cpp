/*
 * Keeps the quick-use button and its drop-down list in step with the bag. A refresh draws the
 * current item, fills the list cells from the best foods and medicines, and replaces the tap
 * handlers, which then eat the current item or make another one current. The shared state is
 * PlayerData::m_curQuickUseItem, an id that can outlive the goods it names, so it is checked
 * against the bag before it is shown or used. Opening and closing the list is a scale tween whose
 * direction is read from the list's present scale.
 */
#include "views/hud/HudQuickUseBar.h"

#include <array>
#include <string>

#include "data/GameData.h"
#include "data/RestoreData.h"
#include "engine/tween/Tweens.h"
#include "framework/AudioManager.h"
#include "state/PlayerData.h"
#include "views/hud/GameView.h"
#include "views/hud/HudWidgets.h"

using kro::Common::GameData;

namespace {

constexpr size_t kCells = 10;
constexpr int32_t kAlwaysShownCells = 3;  // the first cells stay as empty frames without an entry

// Null for an id without a definition; callers then leave the old icon or restore nothing.
const kro::Common::MaterialData* definitionOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? nullptr : it->second.get();
}

// Shows the item's icon and its count in the bag on cell's "icon" and "icon/Text".
void showItem(engine::GameObject& cell, int32_t id) {
    engine::GameObject* icon = cell.find("icon");
    if (!icon) return;
    icon->setActive(true);
    const auto* data = definitionOf(id);
    if (auto* image = icon->getComponent<engine::ui::Image>(); image && data)
        image->setSprite(engine::Sprite::load(data->m_icon));
    if (auto* count = icon->find("Text") ? icon->find("Text")->getComponent<engine::ui::Text>() : nullptr)
        count->setText(std::to_string(PlayerData::m_bagData.numOfMaterial(id)));
}

// The bag's foods and then its medicines, best first, without the current item; -1 past the last.
std::array<int32_t, kCells> candidates() {
    std::array<int32_t, kCells> list;
    list.fill(-1);
    size_t next = 0;
    // Entries of -1 are skipped, so the ids close up. Foods 21, 22, -1 and medicines 31, -1, -1
    // give 21, 22, 31 and then -1 in the seven cells left.
    for (const auto& best : {PlayerData::m_bagData.getBestThreeFood(), PlayerData::m_bagData.getBestThreeHerb()})
        for (int32_t id : best)
            if (id != -1 && next < list.size()) list[next++] = id;
    return list;
}

bool inBag(int32_t id) { return id >= 0 && PlayerData::m_bagData.numOfMaterial(id) > 0; }

}  // namespace

void HudQuickUseBar::answer() {
    // The message carries the button object by Ref; if it is empty, toggleList gets null and
    // changes nothing.
    m_hud.onMessage("keySpread", [this](const engine::Value& v) {
        keySpread(engine::valueAs<engine::Ref<engine::GameObject>>(v).get());
    });
    m_hud.onMessage("keySpreadQuickUsedSelect", [this](const engine::Value& v) {
        keySpreadQuickUsedSelect(engine::valueAs<engine::Ref<engine::GameObject>>(v).get());
    });
}

// The list is rebuilt on every refresh, and only goods the bag holds are offered or eaten: an old cell
// never makes an item that has run out current again.
void HudQuickUseBar::updateQuickUseView() {
    auto* button = m_w.m_quickUseBtn.get();
    if (!button) return;
    // The handlers hold the HUD by Ref, so a tap that arrives after it has gone is ignored.
    engine::Ref<GameView> owner(&m_hud);
    // Without this each refresh would add one more handler, and after two refreshes a single tap
    // would eat two items.
    button->onClick().removeAll();
    const int32_t cur = PlayerData::m_curQuickUseItem;
    if (inBag(cur)) {
        showItem(button->gameObject(), cur);
        button->onClick().add([owner] {
            if (auto* view = owner.get()) view->m_quickUse.useQuickItem();
        });
    } else {
        // With nothing to use the icon goes and no handler is added, so a tap on the button eats
        // nothing.
        GameView::showChild(&button->gameObject(), "icon", false);
    }
    engine::GameObject* content = button->gameObject().find("select/content");
    if (!content) return;
    const auto list = candidates();
    int32_t k = 0;
    for (auto& cell : content->children()) {
        if (static_cast<size_t>(k) >= list.size()) break;
        const int32_t entry = list[static_cast<size_t>(k)];
        auto* tap = cell->getComponent<engine::ui::Button>();
        if (tap) tap->onClick().removeAll();
        // The list may still name the current item; its cell is then blanked just like one without
        // an entry. Cells 0 to 2 stay as frames, and from cell 3 on the whole cell is hidden.
        if (entry < 0 || entry == cur) {
            if (k >= kAlwaysShownCells) cell->setActive(false);
            GameView::showChild(cell.get(), "icon", false);
        } else {
            if (k >= kAlwaysShownCells) cell->setActive(true);
            showItem(*cell, entry);
            if (tap)
                tap->onClick().add([owner, entry] {
                    auto* view = owner.get();
                    if (!view) return;
                    kro::AudioManager::playAudio("au_Click");
                    // The bag may have changed since the list was drawn, so the count is checked
                    // again at the tap. The refresh below runs either way and redraws a stale
                    // cell.
                    if (inBag(entry)) PlayerData::m_curQuickUseItem = entry;
                    view->updateQuickUseView();
                });
        }
        ++k;
    }
}

void HudQuickUseBar::useQuickItem() {
    hideTeachEatImg();
    const int32_t cur = PlayerData::m_curQuickUseItem;
    // The item has run out since the last refresh: the bar is redrawn, with no sound and nothing
    // taken from the bag.
    if (!inBag(cur)) {
        updateQuickUseView();
        return;
    }
    kro::AudioManager::playAudio("au_Eat");
    const auto* data = definitionOf(cur);
    // Restores are whole numbers, cut toward zero.
    if (const auto* restore = dynamic_cast<const kro::Common::RestoreData*>(data)) {
        // A restore of 7.9 adds 7, and one of 0.9 adds 0.
        PlayerData::addCurHp(static_cast<int32_t>(restore->m_addPlayerHp));
        PlayerData::addCurPower(static_cast<int32_t>(restore->m_addPlayerPower));
    }
    // One piece is used up even when the definition is no RestoreData and nothing was restored.
    PlayerData::m_bagData.removeMateriaByData(cur, 1);
}

void HudQuickUseBar::flushQuickUseBtn(bool isInHome) {
    if (auto* button = m_w.m_quickUseBtn.get()) button->gameObject().setActive(!isInHome);
    if (isInHome) return;
    const int32_t food = PlayerData::m_bagData.getBestFood();
    // A negative id, when the bag has neither, fails inBag and leaves the button empty.
    PlayerData::m_curQuickUseItem = food != -1 ? food : PlayerData::m_bagData.getBestYaoCai();
    updateQuickUseView();
}

namespace {

// Flips the arrow, settles the list's running tween, and opens the list when its vertical scale is
// openAt, else closes it.
void toggleList(engine::GameObject* trs, engine::GameObject* mask, float openAt) {
    engine::GameObject* arrow = trs ? trs->find("btnSpare") : nullptr;
    engine::GameObject* list = trs ? trs->find("select") : nullptr;
    if (arrow) {
        const engine::Vec3 s = arrow->transform().localScale();
        arrow->transform().setLocalScale({s.x, -s.y, 1});
    }
    if (!list) return;
    // The running tween is first taken to its end, so the scale read below is an end value and not
    // one from halfway.
    engine::tween::complete(*list);
    engine::tween::kill(*list);
    // For keySpread openAt is 0: a list at scale 0 opens to 1, and the next call finds 1 and
    // closes it to 0. The mask is switched with the list.
    const bool open = list->transform().localScale().y == openAt;
    if (mask) mask->setActive(open);
    engine::tween::scaleY(*list, open ? 1.0f : 0.0f, open ? 0.07f : 0.2f);
}

}  // namespace

void HudQuickUseBar::keySpread(engine::GameObject* trs) {
    updateQuickUseView();
    toggleList(trs, m_w.m_quickUseMask.get(), 0);
}

void HudQuickUseBar::keySpreadQuickUsedSelect(engine::GameObject* trs) {
    kro::AudioManager::playAudio("au_Click");
    toggleList(trs, m_w.m_quickUseMask.get(), 0.25f);
}

void HudQuickUseBar::hideTeachEatImg() {
    if (auto* picture = m_w.m_teachEatImg.get()) picture->setActive(false);
}

void HudQuickUseBar::showTechEatImg() { m_hud.startRoutine(eatLessonPicture()); }

// The picture is fetched again after the wait because it may have gone by then. useQuickItem can
// hide it before the 2 s are over.
engine::Routine HudQuickUseBar::eatLessonPicture() {
    co_await engine::seconds(1);
    if (auto* picture = m_w.m_teachEatImg.get()) picture->setActive(true);
    co_await engine::seconds(2);
    hideTeachEatImg();
}
