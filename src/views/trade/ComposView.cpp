// The recipe list, the detail with its amount stepper, and making; the production panel is in
// ComposViewProduction.cpp.
#include "views/trade/ComposView.h"

#include <algorithm>
#include <cmath>

#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "story/GuidView.h"
#include "views/ViewHelpers.h"
#include "views/inventory/itemDesView.h"
#include "views/trade/WorkBnechBuildView.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<ComposView>("ComposView")
        .field("m_cellList", &ComposView::m_cellList)
        .field("m_cellItem", &ComposView::m_cellItem)
        .field("m_content", &ComposView::m_content)
        .field("m_detailBg", &ComposView::m_detailBg)
        .field("m_needBg", &ComposView::m_needBg)
        .field("m_loadPanel", &ComposView::m_loadPanel)
        .field("m_upgradeBut", &ComposView::m_upgradeBut)
        .field("m_finshTipImg", &ComposView::m_finshTipImg)
        .field("m_cookDes", &ComposView::m_cookDes)
        .field("m_grid", &ComposView::m_grid)
        .field("m_slider", &ComposView::m_slider)
        .field("m_makePancel", &ComposView::m_makePancel)
        .field("m_caliliaoContent", &ComposView::m_caliliaoContent)
        .field("m_shengyuSlider", &ComposView::m_shengyuSlider)
        .field("m_shengyuDes", &ComposView::m_shengyuDes)
        .field("m_MainTime", &ComposView::m_MainTime)
        .field("m_finFood", &ComposView::m_finFood)
        .field("m_needCancel", &ComposView::m_needCancel)
        .field("m_cancelText", &ComposView::m_cancelText);
});

using kro::material_type;
using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {
constexpr float kTeachTextDelay = 0.3f;
}  // namespace

// One showing of a recipe's detail: the stepper and the make button act on the record of their showing.
struct ComposView::Detail {
    // A text the amount rescales: "/" + base x amount for an ingredient's "Text2" (whose stock is in
    // "Text1"), base x amount for "txtNum".
    struct Scaled {
        engine::Ref<engine::ui::Text> text;
        int32_t base = 0;
        engine::Ref<engine::ui::Text> stock;  // an ingredient's "Text1"; unset for "txtNum"
        // The stock counted when the detail was shown; step compares the rescaled need with it and
        // does not ask the store again.
        int32_t have = 0;
    };
    // Shared with the game data, so the recipe stays valid for as long as a button still holds
    // this record.
    std::shared_ptr<const MaterialData> recipe;
    // Crafts per press of the make button; step keeps it at 1 or more.
    int32_t amount = 1;
    int32_t selectedIdx = -1;
    engine::Ref<engine::GameObject> controls;
    std::vector<Scaled> scaled;
};

namespace {

// A row object holds its cells first and their selection frames after them, so the frame of cell c
// is child c + 5.
constexpr int32_t kCellsPerRow = 5;
constexpr int32_t kIngredientsPerRow = 4;
constexpr float kRepeatSeconds = 0.25f;
constexpr float kFillSeconds = 2;
constexpr int32_t kToastFontSize = 20;
const engine::Color kGrey{0.6f, 0.6f, 0.6f, 1};

// These helpers pass a null object on as a null result, so lookups can be chained and a part
// absent from the template is skipped without a test at each call.
engine::ui::Text* textOf(engine::GameObject* o) { return o ? o->getComponent<engine::ui::Text>() : nullptr; }
engine::ui::Image* imageOf(engine::GameObject* o) { return o ? o->getComponent<engine::ui::Image>() : nullptr; }
engine::ui::Button* buttonOf(engine::GameObject* o) { return o ? o->getComponent<engine::ui::Button>() : nullptr; }

engine::GameObject* childOf(engine::GameObject* o, const char* name) { return o ? o->find(name) : nullptr; }

using viewkit::setActive;
using viewkit::setText;

void showIcon(engine::GameObject* o, const std::string& sprite) {
    if (auto* img = imageOf(o)) img->setSprite(engine::Sprite::load(sprite));
}

// The button's click actions become this one alone.
template <typename F>
void onClick(engine::GameObject* o, F action) {
    if (auto* b = buttonOf(o)) {
        // The same buttons serve one recipe after another; without the clearing, the earlier
        // recipe's action would run along with the new one.
        b->onClick().removeAll();
        b->onClick().add(std::move(action));
    }
}

void setInteractable(engine::GameObject* o, bool on) {
    if (auto* b = buttonOf(o)) b->setInteractable(on);
}

std::string withLineBreaks(std::string s) {
    std::replace(s.begin(), s.end(), '#', '\n');
    return s;
}

// Recipes listed at any bench level: the level shows in red and making is refused.
bool listedAtAnyLevel(int32_t id) { return (id >= 104 && id <= 109) || (id >= 189 && id <= 193); }

// Null for an id that the table does not hold; callers test for it before reading the definition.
const MaterialData* definitionOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? nullptr : it->second.get();
}

// The item description dialog for an ingredient: the short one for equipment, weapons, ammunition and
// blueprints, the full one for every other kind.
void describeIngredient(int32_t id) {
    auto* des = dynamic_cast<itemDesView*>(kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialog_itemDes, nullptr));
    if (!des) return;
    des->m_curIdx = id;
    const MaterialData* data = definitionOf(id);
    const auto kind = data ? data->m_type : material_type::material_type_none;
    des->isShowSmallDes =
        (kind >= material_type::material_type_equip_cap && kind <= material_type::material_type_wuqi) ||
        kind == material_type::material_type_danyao || kind == material_type::material_type_tuzhi;
}

}  // namespace

// The clickDown and clickUp messages are the press and the release of the two amount buttons and
// only set flags that update reads. keyNextTeach brings the number of the lesson page just
// finished.
ComposView::ComposView() {
    onMessage("keyClose", [this] { keyClose(); });
    onMessage("keyNextTeach", [this](const engine::Value& v) { keyNextTeach(engine::valueAs<int32_t>(v, 0)); });
    onMessage("showBenchUpgrade", [this] { showBenchUpgrade(); });
    onMessage("clickDownAdd", [this] { clickDownAdd(); });
    onMessage("clickUpAdd", [this] { clickUpAdd(); });
    onMessage("clickDownDele", [this] { clickDownDele(); });
    onMessage("clickUpDele", [this] { clickUpDele(); });
    onMessage("getFood", [this] { getFood(); });
    onMessage("needCancel", [this] { needCancel(); });
    onMessage("hideNeedCancel", [this] { hideNeedCancel(); });
    onMessage("sureNeedCancel", [this] { sureNeedCancel(); });
}

// Draws what m_mdList holds by now and selects the first recipe, so setBench should have run
// before. The lesson's first page follows only while that lesson is not complete, and without the
// guide or the page it is left out.
void ComposView::start() {
    BaseUI::start();
    showCreateView(true);
    if (PlayerData::isTeachComplete(kro::teachIdx_hecheng)) return;
    engine::GameObject* page = m_Canvas ? m_Canvas->gameObject().find("Panel/teach_Image1") : nullptr;
    GuidView* guide = GuidView::open(gameObject(), mTeachPanel);
    if (!guide || !page) return;
    page->setActive(true);
    guide->point(page, gameObject());
    guide->setTextPanelPos({227, 0});
    guide->setDescrib(kro::Common::GameData::getMsgByKey(TextKey::key_teach_compos1), kTeachTextDelay, false);
}

// Moves the lesson on by one page: 1 hides teach_Image1, shows teach_Image2 and takes the text one
// key after key_teach_compos1, so the pages' text keys must follow one another. When no next page
// exists, the guide closes and the lesson is recorded as complete.
void ComposView::keyNextTeach(int32_t idx) {
    engine::GameObject* panel = m_Canvas ? m_Canvas->gameObject().find("Panel") : nullptr;
    if (!panel) return;
    if (engine::GameObject* page = panel->find("teach_Image" + std::to_string(idx))) page->setActive(false);
    engine::GameObject* next = panel->find("teach_Image" + std::to_string(idx + 1));
    GuidView* guide = GuidView::of(mTeachPanel);
    if (next && guide) {
        next->setActive(true);
        guide->point(next, gameObject());
        const auto key = static_cast<TextKey::TextKey_Idx>(TextKey::key_teach_compos1 + idx);
        guide->setDescrib(kro::Common::GameData::getMsgByKey(key), kTeachTextDelay, false);
        guide->setTextPanelPos({-130, 0});
        return;
    }
    GuidView::close(mTeachPanel);
    PlayerData::completeTeach(kro::teachIdx_hecheng);
}

void ComposView::onDestroy() {
    // Closed while the cancel confirmation held the game still: the game goes on.
    if (m_isAskingCancel) engine::Time::setTimeScale(1);
    BaseUI::onDestroy();
}

// Per frame: the finished mark, the held amount buttons, a change of the bench's level, and then
// the production panel.
void ComposView::update() {
    const float dt = engine::Time::deltaTime();
    m_makeTimer += dt;
    if (auto* tip = m_finshTipImg.get()) {
        auto s = slot();
        tip->setActive(s && s->finished() >= 1);
    }
    if (isClickDown || isClickDele) clickTimer += dt;
    repeatHeld(isClickDown, "btnAdd");
    repeatHeld(isClickDele, "btnRed");
    // Capped at 2, the highest level the dialog shows. A step from 0 to 1 gathers the recipes
    // again and selects the first; anything above 2 counts as 2 and changes nothing.
    const int32_t level = std::min(PlayerData::getWorkBenchLevel(m_curType), 2);
    if (level != m_curLevel) {
        m_curLevel = level;
        setBench(m_curType);
        showCreateView(true);
    }
    refreshMakeFood();
    // Wound back only after refreshMakeFood, so that in the frame where five seconds are reached
    // the call still sees the full value.
    if (m_makeTimer >= 5) m_makeTimer = 0;
}

// Repeats a held button by invoking its own click, so a repeat obeys the same limits as a tap.
// Once step has made the button non-interactable, at amount 1 or at the end of the stock, the
// repeats stop by themselves.
void ComposView::repeatHeld(bool held, const char* button) {
    if (!held || clickTimer <= kRepeatSeconds || !m_detail) return;
    engine::GameObject* b = childOf(m_detail->controls.get(), button);
    auto* control = buttonOf(b);
    if (!control || !control->interactable()) return;
    control->onClick().invoke();
    // Starts the next wait, so repeats come a little more than 0.25 s apart; without it there
    // would be one in every frame.
    clickTimer = 0;
}

// The groups and their titles: material kinds by their number, weapons by range.
constexpr std::pair<int32_t, TextKey::TextKey_Idx> kGroups[] = {
    {0, TextKey::key_materia},
    {1, TextKey::key_cap},
    {2, TextKey::key_cloth},
    {3, TextKey::key_glove},
    {4, TextKey::key_trouser},
    {5, TextKey::key_shoes},
    {7, TextKey::key_herb},
    {8, TextKey::key_food},
    {9, TextKey::key_bullet},
    {ComposView::atkDistance_type_remote, TextKey::key_remote},
    {ComposView::atkDistance_type_melee, TextKey::key_melee},
};

// Weapons are split by how they attack, arrows and bullets counting as remote and the rest as
// melee; other recipes use the number of their kind. A kind that is not in kGroups gives -1, and
// setBench then leaves the recipe out.
int32_t ComposView::groupKeyOf(const MaterialData& recipe) {
    if (recipe.m_type == material_type::material_type_wuqi) {
        const auto* w = dynamic_cast<const kro::Common::WeaponData*>(&recipe);
        const bool remote = w && (w->m_atkType == kro::attack_type::attack_typ_arrow ||
                                  w->m_atkType == kro::attack_type::attack_typ_bullet);
        return remote ? atkDistance_type_remote : atkDistance_type_melee;
    }
    const auto kind = static_cast<int32_t>(recipe.m_type);
    for (const auto& [key, title] : kGroups)
        if (key == kind) return key;
    return -1;
}

int32_t ComposView::titleKeyOf(int32_t groupKey) {
    for (const auto& [key, title] : kGroups)
        if (key == groupKey) return title;
    return TextKey::TextKey_Idx_none;
}

// Gathers the bench's recipes into m_mdList and arranges the dialog for it. It draws no list
// itself, so showCreateView has to follow. Benches with a production slot get the production panel
// and a grid sized to go with it; the others only have that panel hidden.
void ComposView::setBench(ControlBench_type type) {
    if (ProductionSlot::of(type)) {
        if (auto* caption = m_cookDes.get())
            caption->flushTextKey(type == ControlBench_type_cooking ? TextKey::key_zhizuodeshiwu
                                                                    : TextKey::key_zhizuodegongju);
        setActive(m_makePancel.get(), true);
        // Both are centred in their parents, so their anchored positions are their local positions.
        if (auto* grid = m_grid.get()) {
            auto& rect = engine::ui::RectTransform::of(*grid);
            rect.setAnchoredPosition({-173.37f, 77.7f});
            rect.setSizeDelta({417.3f, 294.8f});
        }
        if (auto* bar = m_slider.get()) {
            bar->transform().setLocalScale({1, 0.75f, 0});
            engine::ui::RectTransform::of(*bar).setAnchoredPosition({228, 147.399f});
        }
    } else {
        setActive(m_makePancel.get(), false);
    }
    // Emptied first, since the loop below only appends and a second call would list each recipe
    // twice.
    m_mdList.clear();
    m_curType = type;
    const int32_t level = PlayerData::getWorkBenchLevel(type);
    auto& store = playerMaterialManager::Intance();
    // The table is ordered by id, so each group keeps ascending ids before the sort by stars.
    for (const auto& [id, data] : GameData::m_materialData) {
        if (!data->needCompos() || !store.hasMateriaDraw(id)) continue;
        if (!listedAtAnyLevel(id) && level < data->m_WorkBenchLevel) continue;
        if (data->m_WorkBenchIdx != type) continue;
        const int32_t key = groupKeyOf(*data);
        if (key < 0) continue;
        // A new group goes to the end, so groups stand in the order in which the table first
        // yields one of their recipes, not in the order of kGroups.
        auto group = std::find_if(m_mdList.begin(), m_mdList.end(), [key](const auto& g) { return g.first == key; });
        if (group == m_mdList.end()) group = m_mdList.insert(m_mdList.end(), {key, {}});
        group->second.push_back(data);
    }
    // The stable sort keeps the id order among equals: ids 12, 15 and 18 with 2, 1 and 2 stars
    // become 15, 12, 18.
    for (auto& [key, recipes] : m_mdList)
        std::stable_sort(recipes.begin(), recipes.end(),
                         [](const auto& a, const auto& b) { return a->m_starNum < b->m_starNum; });
}

// Rebuilds the whole list from m_mdList. With isSelectOne the first recipe is selected; without it
// the selection in m_curSelectIdx stays, and buildGroup marks its new cell.
void ComposView::showCreateView(bool isSelectOne) {
    engine::GameObject* content = m_content.get();
    if (!content) return;
    for (auto& block : content->children()) engine().destroy(block.get());
    // Both point into the blocks just destroyed; buildGroup sets them again if the selected recipe
    // is still listed.
    currSelectGm.reset();
    currSelectGmTx.reset();
    engine::GameObject* first = nullptr;
    for (const auto& [key, recipes] : m_mdList) {
        engine::GameObject* firstOfGroup = nullptr;
        engine::GameObject* block = buildGroup(recipes, key, firstOfGroup);
        if (block && !first) first = firstOfGroup;
    }
    if (isSelectOne)
        if (auto* b = buttonOf(first)) b->onClick().invoke();
}

// Builds one group: a block with its title, enough rows below it, and one cell for each recipe.
// firstCell receives the first recipe's cell and stays as it was when the block cannot be made.
engine::GameObject* ComposView::buildGroup(const Recipes& recipes, int32_t groupKey, engine::GameObject*& firstCell) {
    engine::GameObject* block = engine().instantiate(m_cellList.path(), m_content.get());
    if (!block) return nullptr;
    block->transform().setLocalScale({1, 1, 1});
    if (auto* title = dynamic_cast<kro::UI::CustomText*>(textOf(block->find("title/Text"))))
        title->flushTextKey(titleKeyOf(groupKey));
    auto& blockRect = engine::ui::RectTransform::of(*block);
    const int32_t n = static_cast<int32_t>(recipes.size());
    // Rounded up: 7 recipes give (7 + 4) / 5 = 2 rows. A group keeps at least one.
    const int32_t rows = std::max(1, (n + kCellsPerRow - 1) / kCellsPerRow);
    float rowHeight = 0;
    for (int32_t r = 0; r < rows; ++r) {
        engine::GameObject* row = engine().instantiate(m_cellItem.path(), block);
        if (!row) return block;
        row->transform().setLocalScale({1, 1, 1});
        rowHeight += engine::ui::RectTransform::of(*row).size().y;
        // Cells and frames all start hidden, so the unused places of the last row stay blank.
        for (size_t c = 0; c < row->childCount(); ++c) row->child(c)->setActive(false);
    }
    // Axis 1 is the vertical one: the block grows from its template height by the height of its
    // rows, and fold later takes off and puts back the same amount.
    blockRect.setSizeWithCurrentAnchors(1, blockRect.size().y + rowHeight);
    auto& store = playerMaterialManager::Intance();
    for (int32_t i = 0; i < n; ++i) {
        const MaterialData& recipe = *recipes[static_cast<size_t>(i)];
        // Child 0 of the block is not a row, hence the + 1. Recipe 7 lands in block child 2, with
        // its cell at child 2 of that row and its frame at child 7.
        engine::GameObject* row = block->child(static_cast<size_t>(i / kCellsPerRow + 1));
        engine::GameObject* cell = row->child(static_cast<size_t>(i % kCellsPerRow));
        engine::GameObject* frame = row->child(static_cast<size_t>(i % kCellsPerRow + kCellsPerRow));
        if (!cell) continue;
        cell->setActive(true);
        engine::GameObject* icon = cell->find("icon");
        setActive(icon, true);
        showIcon(icon, recipe.m_icon);
        if (engine::GameObject* stars = cell->find("stars")) {
            stars->setActive(true);
            for (size_t k = 0; k < stars->childCount(); ++k)
                stars->child(k)->setActive(static_cast<int32_t>(k) < recipe.m_starNum);
        }
        const bool selected = m_curSelectIdx == recipe.m_Id;
        setActive(frame, selected);
        if (selected) {
            currSelectGm.reset(cell);
            currSelectGmTx.reset(frame);
        }
        // The click holds references that can be tested, not plain pointers, because the view or
        // the cells may be destroyed before the action runs.
        engine::Ref<ComposView> owner(this);
        engine::Ref<engine::GameObject> cellRef(cell), frameRef(frame);
        onClick(cell, [owner, cellRef, frameRef, id = recipe.m_Id] {
            if (auto* v = owner.get()) v->selectCell(cellRef.get(), frameRef.get(), id);
        });
        // Grey marks a recipe that cannot be made even once; the cell can still be tapped to see
        // what it needs.
        if (!store.CanCompositeMaterial(recipe.m_Id, 1))
            if (auto* img = imageOf(cell)) engine::tween::color(*img, kGrey, 0.01f);
        if (i == 0) firstCell = cell;
    }
    engine::Ref<engine::GameObject> blockRef(block);
    onClick(block->find("title/btn_spread"), [blockRef] {
        if (auto* b = blockRef.get()) fold(*b);
    });
    return block;
}

// Shows or hides all rows of a group at once and resizes the block to match. Two rows of 100 take
// 200 off when folding and put 200 back when opening.
void ComposView::fold(engine::GameObject& block) {
    if (block.childCount() < 2) return;
    float rowHeight = 0;
    for (size_t r = 1; r < block.childCount(); ++r)
        rowHeight += engine::ui::RectTransform::of(*block.child(r)).size().y;
    // The first row speaks for all of them, since the rows are only ever switched together.
    const bool open = block.child(1)->activeSelf();
    for (size_t r = 1; r < block.childCount(); ++r) block.child(r)->setActive(!open);
    if (engine::GameObject* arrow = block.find("title/btn_spread/Image"))
        arrow->transform().setLocalRotation(open ? -90.0f : 90.0f);
    auto& rect = engine::ui::RectTransform::of(block);
    rect.setSizeWithCurrentAnchors(1, rect.size().y + (open ? -rowHeight : rowHeight));
}

void ComposView::selectCell(engine::GameObject* cell, engine::GameObject* frame, int32_t id) {
    // The old frame goes off before the references are replaced; afterwards it could no longer be
    // reached. When the same cell is tapped again, its frame goes off here and on again below.
    setActive(currSelectGmTx.get(), false);
    currSelectGm.reset(cell);
    currSelectGmTx.reset(frame);
    setActive(frame, true);
    m_curSelectIdx = id;
    keyCompAttr(id);
}

// Shows a recipe's detail under a fresh Detail record, so the amount starts again at 1 each time.
// showIngredients puts the ingredient texts on that record, and armMakeControls adds the product
// count and ties the buttons to it.
void ComposView::keyCompAttr(int32_t itemidx) {
    kro::AudioManager::playAudio("au_Click");
    auto it = GameData::m_materialData.find(itemidx);
    if (it == GameData::m_materialData.end()) return;
    const MaterialData& recipe = *it->second;
    engine::GameObject* detailBg = m_detailBg.get();
    showIcon(childOf(detailBg, "detailIcon"), recipe.m_icon);
    setText(childOf(detailBg, "detailName"), recipe.m_Name);
    setText(childOf(detailBg, "detailDes"), withLineBreaks(recipe.m_Describ));

    auto detail = std::make_shared<Detail>();
    detail->recipe = it->second;
    detail->selectedIdx = itemidx;
    detail->controls.reset(childOf(m_needBg.get(), "Button"));
    showIngredients(recipe, *detail);
    m_detail = detail;
    armMakeControls(detail);
}

// Fills the ingredient grid, whose first cell is the workbench, and notes each text that step has
// to rescale. The last child of m_needBg is not treated as a row.
void ComposView::showIngredients(const MaterialData& recipe, Detail& detail) {
    engine::GameObject* needBg = m_needBg.get();
    if (!needBg || needBg->childCount() < 2) return;
    const auto& ids = recipe.m_productMaterialId;
    const MaterialData* first = ids.empty() ? nullptr : definitionOf(ids[0]);
    // A blueprint listed first is not shown as an ingredient. With a blueprint, A and B, entry
    // starts at 1, so A stands in the cell beside the bench.
    size_t entry = first && first->m_type == material_type::material_type_tuzhi ? 1 : 0;
    // The second row comes once a recipe lists more than four entries, and stays for the dialog's life.
    if (ids.size() > kIngredientsPerRow) needBg->child(1)->setActive(true);
    auto& store = playerMaterialManager::Intance();
    for (size_t r = 0; r + 1 < needBg->childCount(); ++r) {
        engine::GameObject* row = needBg->child(r);
        for (size_t c = 0; c < row->childCount(); ++c) {
            engine::GameObject* cell = row->child(c);
            // Cleared even for cells that end up blank, or they would still open the ingredient of
            // the recipe shown before.
            if (auto* b = buttonOf(cell)) b->onClick().removeAll();
            if (r == 0 && c == 0) {
                showBenchCell(recipe, *cell);
                continue;
            }
            const bool has = entry < ids.size();
            for (const char* part : {"Icon", "Text1", "Text2"}) setActive(cell->find(part), has);
            if (!has) continue;
            const int32_t id = ids[entry];
            // Read with the same index as the id and before entry moves on; a skipped blueprint
            // therefore does not shift the counts.
            const int32_t need = recipe.getProductMaterialNum(static_cast<int32_t>(entry));
            ++entry;
            const MaterialData* ingredient = definitionOf(id);
            if (ingredient) showIcon(cell->find("Icon"), ingredient->m_icon);
            const int32_t have = store.getUsableNum(id);
            setText(cell->find("Text1"), std::to_string(have));
            setText(cell->find("Text2"), "/" + std::to_string(need));
            auto* stock = textOf(cell->find("Text1"));
            if (stock) stock->setColor(have < need ? kro::Global::m_red : engine::Color::white());
            // Kept for step: a need of 3 at amount 4 becomes "/12", in red when the stock counted
            // here is lower.
            detail.scaled.push_back({engine::Ref<engine::ui::Text>(textOf(cell->find("Text2"))), need,
                                     engine::Ref<engine::ui::Text>(stock), have});
            onClick(cell, [id] { describeIngredient(id); });
        }
    }
}

// Shows the bench's level against the level the recipe asks for. Levels are stored from 0 and
// shown from 1, so a bench at 0 with a recipe at 1 reads 1 against 2, both in red. The upgrade
// button is there only while the bench is below 2.
void ComposView::showBenchCell(const MaterialData& recipe, engine::GameObject& cell) {
    const int32_t level = PlayerData::getWorkBenchLevel(m_curType);
    m_curLevel = std::min(level, 2);
    setActive(m_upgradeBut.get(), level < 2);
    setActive(cell.find("Icon"), true);
    setActive(cell.find("Text2"), true);
    if (const WorkBenchUpgrade* entry = GameData::m_controlBnechData.entry(m_curType, m_curLevel))
        showIcon(cell.find("Icon"), entry->m_uiIcon);
    const std::string have = std::to_string(m_curLevel + 1);
    const std::string need = std::to_string(recipe.m_WorkBenchLevel + 1);
    const std::string lv = kro::Common::CodeTexts::get(kro::Common::CodeText::benchLevel);
    if (m_curLevel + 1 < recipe.m_WorkBenchLevel + 1) {
        setText(cell.find("Text1"), lv + "<color=#ff0000>" + have + "</color>/");
        setText(cell.find("Text2"), lv + "<color=#ff0000>" + need + "</color>");
    } else {
        setText(cell.find("Text1"), lv + have + "/");
        setText(cell.find("Text2"), lv + need);
    }
}

// True only when the recipe is made in a production slot, that slot belongs to the bench now
// shown, and the slot reports that it cannot take this recipe.
bool ComposView::isBusyFor(const MaterialData& recipe) const {
    auto target = ProductionSlot::forRecipe(recipe);
    return target && target->bench() == m_curType && target->blocks(recipe.m_Id);
}

// Ties the three buttons to this showing's record and sets them for amount 1. The actions share
// ownership of the record, so it outlives a change of m_detail for as long as a button still
// refers to it.
void ComposView::armMakeControls(const std::shared_ptr<Detail>& detail) {
    engine::GameObject* controls = detail->controls.get();
    if (!controls) return;
    const MaterialData& recipe = *detail->recipe;
    auto& store = playerMaterialManager::Intance();
    setText(controls->find("txtNum"), std::to_string(recipe.getProdectNum()));
    // Without a stock text, which is how step tells the product count from an ingredient: a recipe
    // yielding 5 shows 15 at amount 3, without the slash.
    detail->scaled.push_back({engine::Ref<engine::ui::Text>(textOf(controls->find("txtNum"))), recipe.getProdectNum()});
    engine::Ref<ComposView> owner(this);
    engine::GameObject* makeBtn = controls->find("btnMake");
    onClick(makeBtn, [owner, detail] {
        if (auto* v = owner.get()) v->make(detail);
    });
    onClick(controls->find("btnAdd"), [owner, detail] {
        if (auto* v = owner.get()) v->step(detail, 1);
    });
    onClick(controls->find("btnRed"), [owner, detail] {
        if (auto* v = owner.get()) v->step(detail, -1);
    });
    // Adding would lead to amount 2, so the stock must cover two crafts; removing is off because 1
    // is the least.
    setInteractable(controls->find("btnAdd"), store.CanCompositeMaterial(recipe.m_Id, 2));
    setInteractable(controls->find("btnRed"), false);
    // When not even one craft is possible, the button's action is replaced, so that a press
    // explains the shortage instead of starting a make.
    if (store.CanCompositeMaterial(recipe.m_Id, 1))
        setInteractable(makeBtn, true);
    else
        onClick(makeBtn, [owner] {
            if (auto* v = owner.get()) v->shortage();
        });
    // While the slot is occupied, the amount and its buttons give way to a tip, worded for cooking
    // or for tools according to the bench.
    const bool busy = isBusyFor(recipe);
    for (const char* part : {"btnMake", "txtNum", "btnRed", "btnAdd"}) setActive(controls->find(part), !busy);
    engine::GameObject* tip = controls->find("makeTip");
    setActive(tip, busy);
    if (auto* img = imageOf(controls)) img->setEnabled(!busy);
    if (!busy) return;
    const bool cooking = m_curType == ControlBench_type_cooking;
    engine::GameObject* des = childOf(tip, "cookingDes");
    if (auto* t = dynamic_cast<kro::UI::CustomText*>(textOf(des)))
        t->flushTextKey(cooking ? TextKey::key_zhizuozhong : TextKey::key_zhizuozhong_gongju);
    if (auto* t = dynamic_cast<kro::UI::CustomText*>(textOf(des && des->childCount() ? des->child(0) : nullptr)))
        t->flushTextKey(cooking ? TextKey::key_zhizuozhongDes : TextKey::key_zhizuozhongdes_gongju);
}

// Changes the amount by one, rewrites the texts noted in the record and tests the buttons again.
void ComposView::step(const std::shared_ptr<Detail>& detail, int32_t by) {
    // The amount holds while an instant make fills: its end makes what the amount said at the press.
    if (m_isMaking) return;
    kro::AudioManager::playAudio("au_Click");
    engine::GameObject* controls = detail->controls.get();
    const int32_t id = detail->recipe->m_Id;
    detail->amount = std::max(detail->amount + by, 1);
    for (const auto& s : detail->scaled) {
        auto* text = s.text.get();
        if (!text) continue;
        // Computed in 64 bits, so that a large need times a large amount does not overflow.
        const int64_t value = int64_t{s.base} * detail->amount;
        if (auto* stock = s.stock.get()) {
            text->setText("/" + std::to_string(value));
            stock->setColor(s.have < value ? kro::Global::m_red : engine::Color::white());
        } else {
            text->setText(std::to_string(value));
        }
    }
    auto& store = playerMaterialManager::Intance();
    // Each button is tested for where it would lead: at amount 3, adding needs stock for 4, making
    // needs stock for 3, and removing only needs the amount to be above 1.
    setInteractable(childOf(controls, "btnRed"), detail->amount > 1);
    setInteractable(childOf(controls, "btnAdd"), store.CanCompositeMaterial(id, detail->amount + 1));
    setInteractable(childOf(controls, "btnMake"), store.CanCompositeMaterial(id, detail->amount));
}

// Takes one of two ways. A recipe with a production slot is queued there, stamped with the game
// time, and the game is saved at once. Any other recipe fills the loading bar first, and
// madeFilled then does the crafting.
void ComposView::make(const std::shared_ptr<Detail>& detail) {
    if (m_isMaking) return;
    const MaterialData& recipe = *detail->recipe;
    if (auto target = ProductionSlot::forRecipe(recipe)) {
        if (!target->queue(recipe, detail->amount, TimeUnit::GameTime.AllTime())) {
            shortage();
            return;
        }
        relistSelected();
        PlayerData::saveToFile();
        return;
    }
    playAudio();
    // Set before the bar starts; until madeFilled clears it, further presses of the make and
    // amount buttons are ignored.
    m_isMaking = true;
    setActive(m_loadPanel.get(), true);
    auto* fill = imageOf(childOf(m_loadPanel.get(), "img_Loading/Image"));
    if (!fill) {
        // Without a bar there is no tween to end the make, so it is finished right here;
        // m_isMaking would otherwise stay set.
        madeFilled(detail);
        return;
    }
    engine::Ref<ComposView> owner(this);
    // The store is not touched until the bar is full, so if the dialog is closed before that,
    // nothing is crafted.
    engine::tween::fillAmount(*fill, 1, kFillSeconds).onComplete([owner, detail] {
        if (auto* v = owner.get()) v->madeFilled(detail);
    });
}

// The store may have changed while the bar filled, so the craft is tested again.
void ComposView::madeFilled(const std::shared_ptr<Detail>& detail) {
    setActive(m_loadPanel.get(), false);
    // Back to empty, because the next tween runs from the current fill to 1 and would have nothing
    // left to show.
    if (auto* fill = imageOf(childOf(m_loadPanel.get(), "img_Loading/Image"))) fill->setFillAmount(0);
    // Cleared before the craft is tried, so the buttons work again whether it succeeds or fails.
    m_isMaking = false;
    const MaterialData& recipe = *detail->recipe;
    if (!playerMaterialManager::Intance().CompositeMaterial(recipe.m_Id, detail->amount, true)) {
        shortage();
        // After a failure too, since the counts on show no longer match the store.
        relistSelected();
        return;
    }
    toast(kro::Common::CodeTexts::get(kro::Common::CodeText::craftingSucceeded) +
              kro::Common::CodeTexts::nameAmount(recipe.m_Name, detail->amount),
          false);
    PlayerData::saveToFile();
    relistSelected();
}

// Brings the list and the detail up to date after the stock has changed. The list is rebuilt
// without selecting its first recipe, and the current one is then shown anew, with its amount back
// at 1. A negative index means nothing is selected yet.
void ComposView::relistSelected() {
    showCreateView(false);
    if (m_curSelectIdx >= 0) keyCompAttr(m_curSelectIdx);
}

// Played for instant makes only; queued ones return from make before this. A bench without a sound
// of its own stays silent.
void ComposView::playAudio() {
    switch (m_curType) {
        case ControlBench_type_mechanics:
            kro::AudioManager::playAudio("au_Casting");
            break;
        case ControlBench_type_sewing:
            kro::AudioManager::playAudio("au_Sewing");
            break;
        case ControlBench_type_chemistry:
            kro::AudioManager::playAudio("au_Medicine");
            break;
        case ControlBench_type_cooking:
            kro::AudioManager::playAudio("au_Cooking");
            break;
        default:
            break;
    }
}

void ComposView::keyClose() {
    kro::AudioManager::playAudio("au_Click");
    kro::UI::UIManager::DestoryView(this);
}

// Only opens the upgrade dialog for this bench. The new level is not reported back: update notices
// it and lists the recipes again.
void ComposView::showBenchUpgrade() {
    kro::AudioManager::playAudio("au_Click");
    if (auto* build = dynamic_cast<WorkBnechBuildView*>(
            kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_ctlBenchBuildView, nullptr)))
        build->setType(m_curType);
}

void ComposView::clickDownAdd() {
    // The wait starts with the press, so the first repeat comes only after more than 0.25 s of
    // holding.
    clickTimer = 0;
    isClickDown = true;
}

void ComposView::clickUpAdd() { isClickDown = false; }

void ComposView::clickDownDele() { isClickDele = true; }

void ComposView::clickUpDele() { isClickDele = false; }

// One message for each way a make can fail: no stock when the button was set up, a queue that
// refuses, or a craft that fails after the bar.
void ComposView::shortage() { toast(kro::Common::CodeTexts::get(kro::Common::CodeText::insufficientMaterial), false); }

void ComposView::toast(const std::string& text, bool heightWithText) {
    if (auto* canvas = m_Canvas.get())
        ShowToast(engine::ui::RectTransform::of(canvas->gameObject()), text, engine::Color::white(), "ui/Toast",
                  kToastFontSize, heightWithText);
}
