// The world map dialog's storehouse lesson on the expedition page: point at the storehouse, at its food
// page, at the food to take, then at the bag, until the player has moved a food into the bag.
#include "data/GameData.h"
#include "data/TextKey.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "state/PlayerData.h"
#include "story/GuidView.h"
#include "views/hud/bigMap.h"

namespace {

constexpr float kTextDelay = 0.3f;

engine::GameObject* child(const engine::Ref<engine::GameObject>& root, const char* path) {
    return root ? root->find(path) : nullptr;
}

}  // namespace

void bigMap::guide(engine::GameObject* target, TextKey::TextKey_Idx textKey, float x, float y) {
    engine::GameObject* overlay = mTeachPanel.get();
    engine::GameObject* canvas = gameObject().find("Canvas");
    auto* view = overlay ? overlay->getComponent<GuidView>() : nullptr;
    if (!view || !canvas) return;
    if (auto* arrow = view->mArrow.get()) arrow->setActive(true);
    if (auto* panel = view->mTxtPanel.get()) panel->setActive(true);
    view->setTextPanelPos({x, y});
    view->setTargetObject(target, engine::ui::RectTransform::of(*canvas), false, false);
    view->setDescrib(kro::Common::GameData::getMsgByKey(textKey), kTextDelay, false);
}

// Step 1: the overlay comes up pointing at the storehouse; a tap on it leads to the food page's button.
void bigMap::teachStoreFood() {
    engine::GameObject* teach1 = child(m_ItemView, "teach1");
    if (!teach1) return;
    teach1->setActive(true);
    if (!GuidView::open(gameObject(), mTeachPanel)) return;
    guide(teach1, TextKey::key_teach_cangku, 150, 0);
    if (auto* b = teach1->getComponent<engine::ui::Button>())
        b->onClick().add([self = engine::Ref<bigMap>(this)] {
            bigMap* view = self.get();
            if (!view || !view->mTeachPanel) return;
            if (auto* t = child(view->m_ItemView, "teach1")) t->setActive(false);
            view->guide(child(view->m_ItemView, "storebg/btn_food"), TextKey::key_teach_ckshiwu, 50, -100);
        });
}

// Step 3: on the food page, the first food.
void bigMap::teachFoodPage() {
    if (!mTeachPanel) return;
    auto* list = m_storeView.get();
    engine::GameObject* row = list ? list->getCellAtIdx(0) : nullptr;
    guide(row ? row->child(0) : nullptr, TextKey::key_teach_storetobag, 0, 0);
}

// Step 4: a food went across; a tap on the bag ends the lesson.
void bigMap::teachMoveDone() {
    engine::GameObject* teach2 = child(m_ItemView, "teach2");
    if (!mTeachPanel || !teach2) return;
    teach2->setActive(true);
    guide(teach2, TextKey::key_teach_bagtock, -150, 0);
    if (auto* b = teach2->getComponent<engine::ui::Button>())
        b->onClick().add([self = engine::Ref<bigMap>(this)] {
            if (auto* view = self.get()) view->completeTeach();
        });
}

void bigMap::completeTeach() {
    if (auto* t = child(m_ItemView, "teach2")) t->setActive(false);
    if (!toPickup || PlayerData::isTeachComplete(kro::teachIdx_cangku)) return;
    PlayerData::completeTeach(kro::teachIdx_cangku);
    removeTeachPanel();
}

void bigMap::removeTeachPanel() { GuidView::close(mTeachPanel); }
