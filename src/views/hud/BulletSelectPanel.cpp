/*
 * Builds a list of ammunition clips for a weapon slot and moves rounds between that slot and
 * either the storehouse or the bag. keyChangeBullet rebuilds the cells, and a tap on one goes out
 * through the host view's handlers; the actual exchange is done by keyEquipBullet and
 * keyPutOffBullet. Both put the old load back through returnLoad before the slot gets anything
 * new. Counting, taking and returning all ask fromStorehouse, so they follow one rule for the
 * source. The load itself lives in PlayerData, as an ammunition id (-1 for none) and a number of
 * rounds.
 */
#include "views/hud/BulletSelectPanel.h"

#include <algorithm>

#include "data/AmmoData.h"
#include "data/GameData.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/AudioManager.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/playerMaterialManager.h"
#include "views/ViewHelpers.h"
#include "world/GameControl.h"

using kro::Common::GameData;

namespace {

constexpr int32_t kStarMarks = 5;
constexpr int32_t kFittedKinds = 3;  // more kinds than this, and the content grows with its cells
constexpr float kEmptyHeight = 180;  // the content's height when nothing fits
constexpr float kCellGap = 4, kCellPadding = 10;

bool validSlot(int32_t idx) { return idx >= 0 && idx < PlayerData::getWeaponCount(); }

// idx must have passed validSlot, since it indexes the array directly. An id with no rounds counts
// as empty, so both values are tested.
bool loaded(int32_t idx) {
    return PlayerData::m_curUsedBullet[static_cast<size_t>(idx)] != -1 && PlayerData::getCurUsedBulletNum(idx) >= 1;
}

using viewkit::setActive;

void setStars(engine::GameObject& cell, int32_t shown) {
    for (int32_t j = 0; j < kStarMarks; ++j) setActive(cell, "star" + std::to_string(j), j < shown);
}

}  // namespace

// Worked out at each call, because the HUD's source depends on where the player is at that moment.
// Without a game controller the HUD uses the bag.
bool BulletSelectPanel::fromStorehouse() const {
    switch (m_copy) {
        case Copy_hud: {
            const GameControl* gc = GameControl::s_Instance();
            return gc && gc->isInHome();
        }
        case Copy_bag:
            return false;
        case Copy_storehouse:
            return true;
    }
    return true;
}

void BulletSelectPanel::keyChangeBullet(int32_t idx) {
    if (!validSlot(idx)) return;
    auto weapon = playerMaterialManager::Intance().getMaterialById(PlayerData::getUsedWeapon(idx));
    const auto* weaponData = weapon ? weapon->getMaterialData<kro::Common::WeaponData>() : nullptr;
    engine::GameObject* panel = m_host.bulletPanel();
    engine::GameObject* list = panel ? panel->find("bulletSelected") : nullptr;
    auto* scroll = list ? list->getComponent<engine::ui::ScrollRect>() : nullptr;
    engine::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    // Tested before the content, so an empty slot returns quietly and only an incomplete panel is
    // logged as an error.
    if (!weaponData) return;  // the slot holds no weapon: there is nothing to load
    if (!content) {
        engine::log::error("{}: the ammunition panel has no list \"bulletSelected\" with a content",
                           m_view.gameObject().path());
        return;
    }
    kro::AudioManager::playAudio("au_Click");
    panel->setActive(true);

    engine::Vec3 at = list->transform().localPosition();
    const auto i = static_cast<float>(idx);
    // Slots 0, 1 and 2 put the HUD's list at x = -105, 0 and 105. The dialogs move it by 80 in y
    // per slot instead: 101, 21 and -59 for the bag, 110, 30 and -50 for the storehouse.
    if (m_copy == Copy_hud) at.x = 105 * i - 105;
    if (m_copy == Copy_bag) at.y = 101 - 80 * i;
    if (m_copy == Copy_storehouse) at.y = 110 - 80 * i;
    list->transform().setLocalPosition(at);

    engine::GameObject& box = content->gameObject();
    // Goes from the last child to the first, so removing a cell cannot shift the index of one
    // still to be removed. The test reads c before lowering it, so the body never sees a wrapped
    // unsigned value.
    for (size_t c = box.childCount(); c-- > 0;) m_view.engine().destroy(box.child(c));

    const auto stacks = fromStorehouse() ? playerMaterialManager::Intance().getAllBullets(weaponData->m_atkType)
                                         : PlayerData::m_bagData.getAllBullets(weaponData->m_atkType);
    if (engine::GameObject* first = list->child(0))
        if (auto* fitter = first->getComponent<engine::ui::ContentSizeFitter>())
            fitter->setEnabled(stacks.size() > kFittedKinds);
    if (stacks.empty() && m_copy != Copy_bag) content->setSizeWithCurrentAnchors(1, kEmptyHeight);

    float height = 0;
    for (const auto& stack : stacks) {
        const auto* data = stack->getMaterialData<kro::Common::AmmoData>();
        if (!data) continue;
        // At least 1, because a clip of 0 rounds would never lower rest and the loop below would
        // not end.
        const int32_t clipSize = std::max(data->m_Capacity, 1);
        // A stack of 70 rounds with a capacity of 30 becomes cells of 30, 30 and 10.
        for (int32_t rest = stack->m_num; rest > 0;) {
            const int32_t clip = std::min(rest, clipSize);
            rest -= clip;
            engine::GameObject* cell = newCell(box);
            if (!cell) return;
            // The handler runs long after this call, so it keeps copies of the slot, id and clip.
            // The view is held as a Ref and tested at the tap, so the plain host pointer is not
            // used once the view is gone.
            if (auto* button = cell->getComponent<engine::ui::Button>())
                button->onClick().add(
                    [owner = engine::Ref<engine::Component>(&m_view), host = &m_host, idx, id = stack->m_matIdx, clip] {
                        if (owner) host->keyEquipBullet(idx, id, clip);
                    });
            if (engine::GameObject* icon = cell->find("Image"))
                if (auto* img = icon->getComponent<engine::ui::Image>())
                    img->setSprite(engine::Sprite::load(data->m_icon));
            if (engine::GameObject* count = cell->find("Text"))
                if (auto* t = count->getComponent<engine::ui::Text>()) t->setText(std::to_string(clip));
            setStars(*cell, data->m_starNum);
            setActive(*cell, "Text1", false);
            height += engine::ui::RectTransform::of(*cell).size().y + kCellGap;
        }
    }
    // Three cells 40 high give 3 * (40 + 4) + 10 = 142.
    if (m_copy == Copy_storehouse && !stacks.empty()) content->setSizeWithCurrentAnchors(1, height + kCellPadding);

    // Added after the height was set, so this cell is not in that sum; the check at the end makes
    // up the difference.
    if (loaded(idx)) addUnloadCell(box, idx);
    // However its height was set, the content holds every cell, so the last clips and the unload cell can
    // always be scrolled to.
    if (auto* group = box.getComponent<engine::ui::VerticalLayoutGroup>())
        if (content->rect().height < group->preferredHeight())
            content->setSizeWithCurrentAnchors(1, group->preferredHeight());
}

void BulletSelectPanel::addUnloadCell(engine::GameObject& content, int32_t idx) {
    engine::GameObject* unload = newCell(content);
    if (!unload) return;
    if (auto* button = unload->getComponent<engine::ui::Button>())
        button->onClick().add([owner = engine::Ref<engine::Component>(&m_view), host = &m_host, idx] {
            if (owner) host->keyPutOffBullet(idx);
        });
    setActive(*unload, "Image", false);
    setActive(*unload, "Text", false);
    setStars(*unload, 0);
    setActive(*unload, "Text1", true);
}

engine::GameObject* BulletSelectPanel::newCell(engine::GameObject& content) const {
    auto tmpl = m_host.bulletCell().get();
    engine::GameObject* cell = tmpl ? m_view.engine().instantiate(*tmpl, &content) : nullptr;
    if (!cell) {
        engine::log::error("{}: the ammunition panel has no cell template", m_view.gameObject().path());
        return nullptr;
    }
    cell->transform().setLocalScale({1, 1, 1});
    return cell;
}

bool BulletSelectPanel::keyEquipBullet(int32_t wpidx, int32_t mbId, int32_t num) {
    kro::AudioManager::playAudio("au_Click");
    // Closed first, so the panel goes away whether or not the load succeeds.
    hide();
    if (!validSlot(wpidx)) return false;
    // The cell's number dates from the opening of the panel: a clip of 30 with only 12 rounds left
    // loads 12.
    const int32_t clip = std::min(num, held(mbId));
    if (clip <= 0) {
        engine::log::warn("no rounds of ammunition {} are left to load", mbId);
        return false;
    }
    // Must come before take, so that a bag without room ends the call with both the source and the
    // slot untouched.
    if (!returnLoad(wpidx)) return false;
    take(mbId, clip);
    PlayerData::m_curUsedBullet[static_cast<size_t>(wpidx)] = mbId;
    PlayerData::setCurUsedBulletNum(wpidx, clip);
    // The storehouse sends its event before the view refreshes, the bag after it, and the HUD
    // sends none.
    if (m_copy == Copy_storehouse) sendSlotsChanged();
    m_host.bulletsChanged();
    if (m_copy == Copy_bag) sendSlotsChanged();
    return true;
}

void BulletSelectPanel::keyPutOffBullet(int32_t idx) {
    kro::AudioManager::playAudio("au_Click");
    hide();
    // An empty slot passes returnLoad too, so the view is still refreshed then.
    if (!validSlot(idx) || !returnLoad(idx)) return;
    m_host.bulletsChanged();
    if (m_copy != Copy_hud) sendSlotsChanged();
}

void BulletSelectPanel::keyDisBulletSelectPanel() {
    kro::AudioManager::playAudio("au_Click");
    hide();
}

int32_t BulletSelectPanel::held(int32_t mbId) const {
    return fromStorehouse() ? playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(mbId)
                            : PlayerData::m_bagData.numOfMaterial(mbId);
}

bool BulletSelectPanel::returnLoad(int32_t idx) {
    // Nothing to put back counts as success; otherwise an empty slot could never be loaded.
    if (!loaded(idx)) return true;
    const int32_t kind = PlayerData::m_curUsedBullet[static_cast<size_t>(idx)];
    const int32_t rounds = PlayerData::getCurUsedBulletNum(idx);
    if (fromStorehouse()) {
        playerMaterialManager::Intance().AddMaterial(kind, rounds);
    } else {
        // All or nothing: with room for 20 of 30 rounds, none is moved and the slot keeps its
        // load.
        if (PlayerData::m_bagData.CanFillNumOfMaterialDataId(kind) < rounds) {
            m_host.showBagFull(GameData::getMsgByKey(TextKey::key_bagisfull));
            return false;
        }
        PlayerData::m_bagData.addMaterial(kind, rounds, nullptr);
    }
    // Cleared only once the rounds are handed back, so a refused return loses nothing.
    PlayerData::m_curUsedBullet[static_cast<size_t>(idx)] = -1;
    PlayerData::setCurUsedBulletNum(idx, 0);
    return true;
}

void BulletSelectPanel::take(int32_t mbId, int32_t num) const {
    if (fromStorehouse())
        playerMaterialManager::Intance().RemoveMaterialByDataIdx(mbId, num);
    else
        PlayerData::m_bagData.removeMateriaByData(mbId, num);
}

void BulletSelectPanel::sendSlotsChanged() const { PlayerDataChangedEvent{PlayerDataChangedEvent::typeSlots}.send(); }

void BulletSelectPanel::hide() const {
    if (engine::GameObject* panel = m_host.bulletPanel()) panel->setActive(false);
}
