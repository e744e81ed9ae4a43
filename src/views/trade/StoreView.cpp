/*
 * Draws the shop tabs from GameData::m_shopItemData, starts purchases and runs the rewarded-video
 * panel. A tab tap goes through selectTab to showShopItem, which throws away the old entries and
 * builds new ones, and an entry's buy button hands its id to buyCommodity. Redrawing after a
 * change is left to refreshMoneyUI, which listens for BROADCAST_BuyEvent; watchSuccess sends that
 * event itself once the gold has changed. m_currType tells the redraw which tab to rebuild,
 * m_buyType which animation to play. Button callbacks hold a Ref to the dialog and test it, while
 * the broadcast listener and a pending video handler are taken off in onDestroy.
 */
#include "views/trade/StoreView.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <string_view>

#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/res_Location.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "platform/UrlOpener.h"
#include "services/AdsScript.h"
#include "services/FaceBookUtils.h"
#include "services/androidMethd.h"
#include "services/talkingDataSdk.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "state/playerMaterialManager.h"
#include "views/ViewHelpers.h"
#include "world/GameControl.h"
#include "world/ShopGrants.h"

// Being const at namespace scope, this object has internal linkage, so other view files can use
// the same name. The four tab buttons are not registered here because bindClickEvent finds them by
// name under m_buttonPancel.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<StoreView>("StoreView")
        .field("m_pancel", &StoreView::m_pancel)
        .field("m_pancel_hot", &StoreView::m_pancel_hot)
        .field("m_shopContent", &StoreView::m_shopContent)
        .field("m_shopContent_Hot", &StoreView::m_shopContent_Hot)
        .field("m_shopItem", &StoreView::m_shopItem)
        .field("m_shopItem_Hot", &StoreView::m_shopItem_Hot)
        .field("m_buttonPancel", &StoreView::m_buttonPancel)
        .field("m_goldNumTxt", &StoreView::m_goldNumTxt)
        .field("m_button_freeCoin", &StoreView::m_button_freeCoin)
        .field("m_shopSlider", &StoreView::m_shopSlider)
        .field("m_shopSlider2", &StoreView::m_shopSlider2)
        .field("m_getFreeCoin", &StoreView::m_getFreeCoin)
        .field("m_rootOne", &StoreView::m_rootOne)
        .field("m_rootTwo", &StoreView::m_rootTwo)
        .field("m_buyAnim_1", &StoreView::m_buyAnim_1)
        .field("m_buyAnim_2", &StoreView::m_buyAnim_2);
});

namespace {

using kro::Common::GameData;
using kro::Common::ShopItem;

constexpr float kSlide = 500;  // the halves come down from this far above

// The hot tab's cards stand in a grid, the lists' rows one below the other (UI units).
constexpr int32_t kHotColumns = 4;
// These are distances from one entry to the next, used for both the positions and the content
// height in showShopItem. Four hot columns span 4 * 205 = 820 units.
constexpr float kHotWidth = 205, kHotHeight = 262, kRowHeight = 112;

bool chinese() { return kro::Global::isChinese(); }
// Every language other than Chinese gets the English text.
std::string pick(std::string_view ch, std::string_view en) { return std::string(chinese() ? ch : en); }

using viewkit::setActive;
using viewkit::setText;

// Back to the start of the list: its top.
void toStart(engine::ui::ScrollRect* scroll) {
    // Only y is reset and x is kept. Zero is the top because showShopItem puts the first row at y
    // 0 and the later ones at negative y.
    engine::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (content) content->setAnchoredPosition({content->anchoredPosition().x, 0});
}

// The dialog's own captions, which the message tables do not hold: (node, Chinese, English).
constexpr std::array<std::array<std::string_view, 3>, 9> kCaptions{{
    {"Canvas/rootOne/Title", "商店", "Shop"},
    {"Canvas/rootOne/buttons/but_hot/Text", "热卖", "Hot"},
    {"Canvas/rootOne/buttons/but_weapon/Text", "武器", "Weapons"},
    {"Canvas/rootOne/buttons/but_equip/Text", "装备", "Equipment"},
    {"Canvas/rootOne/buttons/but_coin/Text", "金币", "Coins"},
    {"Canvas/rootOne/but_freeCoin/Text", "免费金币", "Free coins"},
    {"Canvas/rootOne/but_follow/Text", "关注我们", "Follow us"},
    {"Canvas/rootTwo/getFreeCoin/Text", "观看视频获得5金币（每天最多5次）", "Watch a video for 5 gold (up to 5 a day)"},
    {"Canvas/rootTwo/getFreeCoin/btn_watch/Text", "观看", "Watch"},
}};

// The index runs up while destroy is called on each child, so the loop relies on destroy leaving
// the child list unchanged until later. If children left the list at once, every second one would
// be skipped.
void destroyChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (size_t i = 0; i < parent->childCount(); ++i) engine::Engine::current().destroy(parent->child(i));
}

}  // namespace

// These three actions are reached by message name. The tab buttons get their handlers in
// bindClickEvent and the buy buttons in fillEntry.
StoreView::StoreView() {
    onMessage("Exit", [this] { Exit(); });
    onMessage("watch", [this] { watch(); });
    onMessage("shared", [this] { shared(); });
}

void StoreView::start() {
    // The shop logic is given the dialog's first child, the same node that toast uses, or null
    // when the dialog has no children.
    if (GameControl* gc = GameControl::s_Instance())
        gc->shop().setShopCanvas(gameObject().childCount() ? gameObject().child(0) : nullptr);
    BaseUI::start();
    sharedUrl = FaceBookUtils::pageUrl();
    for (const auto& [path, ch, en] : kCaptions) setText(gameObject(), path, pick(ch, en));
    bindClickEvent();
    showShopItem(kro::Common::shopType_hotSell, true);
    if (auto* gold = m_goldNumTxt.get()) gold->setText(std::to_string(PlayerData::Gold()));
    // This registration is undone in onDestroy with the same object and method pair, so the two
    // must be changed together.
    kro::BroadcastCenter::addListener(GameData::BROADCAST_BuyEvent, {this, &StoreView::refreshMoneyUI});
    toStart(m_shopSlider.get());
    toStart(m_shopSlider2.get());
    for (engine::GameObject* root : {m_rootOne.get(), m_rootTwo.get()}) {
        if (!root) continue;
        // Both halves are lifted by kSlide here and brought down by the same amount in
        // initViewFinish. Changing only one side would leave them off their template position.
        const engine::Vec3 p = root->transform().localPosition();
        root->transform().setLocalPosition({p.x, p.y + kSlide, p.z});
    }
}

// Waits one frame, then moves each half down from wherever it stands at that moment. A half laid
// out at y 20 is lifted to 520 by start, and its target here is 520 - 500 = 20. The outBack ease
// overshoots the target slightly before settling.
engine::Routine StoreView::initViewFinish() {
    co_await engine::nextFrame();
    for (engine::GameObject* root : {m_rootOne.get(), m_rootTwo.get()})
        if (root)
            engine::tween::localMoveY(*root, root->transform().localPosition().y - kSlide, 0.5f)
                .ease(engine::Ease::outBack);
}

// Holds the list at its top for two frames after the first tap on a tab other than hot. The
// counter reaches 1 and 2 with a reset each time, and at 3 the hold is switched off. Nothing here
// switches it on again, so later taps rely on the single reset in selectTab and showShopItem.
void StoreView::update() {
    if (!IsInitSlider || !isClick) return;
    if (++sliderTimer > 2)
        IsInitSlider = false;
    else
        toStart(m_shopSlider.get());
}

void StoreView::onDestroy() {
    kro::BroadcastCenter::removeAllListenersByActions({this, &StoreView::refreshMoneyUI});
    // The handler is on the callback only while m_watching is true, so the flag decides whether
    // there is anything to take off.
    if (m_watching) AdsScript::mVideoCallback -= {this, &StoreView::watchSuccess};
    BaseUI::onDestroy();
}

void StoreView::bindClickEvent() {
    engine::GameObject* panel = m_buttonPancel.get();
    auto button = [panel](std::string_view name) {
        // A missing panel, node or Button component gives an empty Ref, which bind and selectTab
        // skip.
        engine::GameObject* o = panel ? panel->find(name) : nullptr;
        return engine::Ref<engine::ui::Button>(o ? o->getComponent<engine::ui::Button>() : nullptr);
    };
    m_button_hot = button("but_hot");
    m_button_weapon = button("but_weapon");
    m_button_equip = button("but_equip");
    m_button_coin = button("but_coin");
    // start opens on the hot tab, so its button begins in the state selectTab would give it.
    if (auto* hot = m_button_hot.get()) hot->setInteractable(false);
    // The click handlers hold a Ref instead of a bare this and test it before each use, so a click
    // that comes after the dialog has gone does nothing.
    const engine::Ref<StoreView> self(this);
    auto bind = [&self](engine::ui::Button* b, int32_t type, bool freeCoin) {
        if (!b) return;
        b->onClick().add([self, b = engine::Ref<engine::ui::Button>(b), type, freeCoin] {
            if (auto* v = self.get()) v->selectTab(b.get(), type, freeCoin);
        });
    };
    bind(m_button_hot.get(), kro::Common::shopType_hotSell, false);
    bind(m_button_weapon.get(), kro::Common::shopType_weapon, false);
    bind(m_button_equip.get(), kro::Common::shopType_equip, false);
    bind(m_button_coin.get(), kro::Common::shopType_money, false);
    // The free-coin button shows the same entries as the coin tab. The flag is what adds the video
    // panel on top.
    bind(m_button_freeCoin.get(), kro::Common::shopType_money, true);
}

// Buttons are told apart by pointer, not by type, because the coin and free-coin buttons share
// shopType_money. Tapping one of these two disables it and enables the other.
void StoreView::selectTab(engine::ui::Button* chosen, int32_t type, bool freeCoin) {
    kro::AudioManager::playAudio("au_Click");
    showShopItem(type, true);
    // The chosen button is the one not to tap again; the hot button leaves the free coins as they are.
    for (engine::ui::Button* b : {m_button_hot.get(), m_button_weapon.get(), m_button_equip.get(), m_button_coin.get(),
                                  m_button_freeCoin.get()}) {
        if (!b) continue;
        if (b == chosen)
            b->setInteractable(false);
        else if (b != m_button_freeCoin.get() || type != kro::Common::shopType_hotSell)
            b->setInteractable(true);
    }
    if (type != kro::Common::shopType_hotSell) {
        toStart(m_shopSlider.get());
        isClick = true;
    }
    // refreshMoneyUI rebuilds the tab stored here, so it has to follow each change of tab or the
    // next purchase would bring back the old one.
    m_currType = type;
    setActive(m_getFreeCoin.get(), freeCoin);
}

// Rebuilds the tab from nothing, so sold marks and buy buttons always reflect the state at the
// time of the call. The old entries go before the template is checked, so a missing template
// leaves the tab empty and logs an error.
void StoreView::showShopItem(int32_t type, bool isReset) {
    const bool hot = type == kro::Common::shopType_hotSell;
    if (auto* s = m_shopSlider2.get()) s->gameObject().setActive(hot);
    if (auto* s = m_shopSlider.get()) s->gameObject().setActive(!hot);
    engine::GameObject* content = hot ? m_shopContent_Hot.get() : m_shopContent.get();
    destroyChildren(content);
    setActive(m_pancel.get(), !hot);
    setActive(m_shopContent.get(), !hot);
    setActive(m_pancel_hot.get(), hot);
    setActive(m_shopContent_Hot.get(), hot);
    const auto tmpl = (hot ? m_shopItem_Hot : m_shopItem).get();
    if (!content || !tmpl) {
        engine::log::error("{}: no list or entry template for shop tab {}", gameObject().path(), type);
        return;
    }
    // Counts only entries really created. Table rows of other tabs and failed instantiations leave
    // no gap in the layout.
    int32_t n = 0;
    for (const auto& [id, item] : GameData::m_shopItemData) {
        if (item.shopType != type) continue;
        engine::GameObject* entry = engine().instantiate(*tmpl, content);
        if (!entry) continue;
        entry->transform().setLocalScale({1, 1, 1});
        // Columns are centred on x 0: (0 - 1.5) * 205 = -307.5 for the first and 307.5 for the
        // fourth. The sixth hot card (n = 5) falls in column 1 of row 1, at x -102.5 and y -262.
        const float x = hot ? (static_cast<float>(n % kHotColumns) - (kHotColumns - 1) / 2.0f) * kHotWidth : 0;
        const float y = hot ? static_cast<float>(n / kHotColumns) * kHotHeight : static_cast<float>(n) * kRowHeight;
        engine::ui::RectTransform::of(*entry).setAnchoredPosition({x, -y});
        fillEntry(*entry, item, hot);
        ++n;
    }
    // Rounds up so that a partly filled last row still counts. Nine hot cards give (9 + 3) / 4 = 3
    // rows and a height of 786; an empty tab gets height 0.
    const int32_t rows = hot ? (n + kHotColumns - 1) / kHotColumns : n;
    auto& rect = engine::ui::RectTransform::of(*content);
    rect.setSizeDelta({rect.sizeDelta().x, static_cast<float>(rows) * (hot ? kHotHeight : kRowHeight)});
    // A redraw after a purchase passes false, so the player keeps the place in the list.
    if (isReset) {
        toStart(m_shopSlider.get());
        toStart(m_shopSlider2.get());
    }
}

void StoreView::fillEntry(engine::GameObject& entry, const ShopItem& item, bool hot) {
    setText(entry, "bg/namebg/name_txt", hot ? item.name : listName(item.name));
    setText(entry, "bg/buy_but/price_txt", priceText(item));
    if (!hot) setText(entry, "bg/des_txt", item.des);
    if (engine::GameObject* picture = entry.find("bg/shopBg"))
        if (auto* image = picture->getComponent<engine::ui::Image>()) {
            image->setSprite(engine::Sprite::load(item.shopImage));
            // List pictures take the size of their sprite, while hot cards keep the size set in
            // the template.
            if (!hot) image->setNativeSize();
        }
    // The button shows either the coin picture or the currency label. Hot cards show the coin for
    // whatever is not real money; a list row whose buyType is neither real money nor coin keeps
    // the template's look.
    engine::GameObject* coin = entry.find("bg/buy_but/Image");
    engine::GameObject* label = entry.find("bg/buy_but/buy_rmb");
    if (hot) setActive(coin, false);
    if (item.buyType == kro::Common::moneyType_RMB) {
        setActive(coin, false);
        setActive(label, true);
        setText(entry, "bg/buy_but/buy_rmb", currencyLabel());
    } else if (hot || item.buyType == kro::Common::moneyType_coin) {
        setActive(coin, true);
        setActive(label, false);
    }
    engine::GameObject* buy = entry.find("bg/buy_but");
    if (isSold(item)) {
        setActive(entry.find("haveSell"), true);
        setActive(buy, false);
    }
    if (auto* button = buy ? buy->getComponent<engine::ui::Button>() : nullptr)
        button->onClick().add([self = engine::Ref<StoreView>(this), id = item.id] {
            if (auto* v = self.get()) v->buyCommodity(id);
        });
    entry.transform().setLocalScale({1, 1, 1});
}

// A real-money price of 600 is shown as 6, while a gold price of 600 stays 600. Only the display
// is divided: buyCommodity passes the raw price on.
std::string StoreView::priceText(const ShopItem& item) {
    return item.buyType == kro::Common::moneyType_coin ? fmt::format("{}", item.price)
                                                       : fmt::format("{}", item.price / 100);
}

// The colour starts at the first opening bracket and ends before the second one, and the text from
// the second bracket on is not shown. "Axe(+5)(new)" becomes "Axe" followed by a coloured "(+5)".
// A name without a bracket is returned as it is.
std::string StoreView::listName(const std::string& name) {
    const size_t open = name.find('(');
    if (open == std::string::npos) return name;
    const size_t next = name.find('(', open + 1);
    return name.substr(0, open) + "<color=#C29342>(" +
           name.substr(open + 1, next == std::string::npos ? std::string::npos : next - open - 1) + "</color>";
}

// A one-time entry is sold once its id is in ShopIndex. Any other entry counts as sold while the
// player holds at least one of its goods, so it can be bought again when they are gone; with no
// goods listed it is never sold.
bool StoreView::isSold(const ShopItem& item) {
    if (item.isOnly != 0) return PlayerData::ShopIndex.has(item.id);
    const auto& store = playerMaterialManager::Intance();
    return std::ranges::any_of(item.commIds,
                               [&store](int32_t id) { return store.getMaterialNumByMaterialDataIdx(id) >= 1; });
}

// Real money is charged in dollars in either language.
std::string StoreView::currencyLabel() { return "$"; }

void StoreView::buyCommodity(int32_t id) {
    const auto found = GameData::m_shopItemData.find(id);
    if (found == GameData::m_shopItemData.end()) return;
    const ShopItem& item = found->second;
    // Set before the payment is settled, because the animation plays later, when the buy event
    // arrives and this call may be long over.
    m_buyType = item.shopType;
    talkingDataSdk* td = talkingDataSdk::_instance();
    // Real-money entries end here: the request goes out through the Android bridge and nothing is
    // granted in this method. The price is passed undivided, in hundredths.
    if (item.buyType != kro::Common::moneyType_coin) {
        kro::Common::androidMethd::Pauches(item.id, item.sku, item.name, item.price, 0);
        if (td) {
            // The order name is the current time followed by the item name. It is stored in
            // zhangdan as well as reported, so it remains readable there after this call.
            td->zhangdan = PlayerSaveFile::timeText(std::chrono::system_clock::now()) + item.name;
            td->clickBuy(td->zhangdan, item.name, static_cast<int32_t>(item.price), "美元", 1, "goglePay");
        }
        return;
    }
    // A price equal to the gold held is accepted: 100 gold buys an entry that costs 100, but not
    // one that costs 101.
    if (item.price > static_cast<float>(PlayerData::Gold())) {
        toast(kro::Common::CodeTexts::get(kro::Common::CodeText::insufficientCurrency));
        return;
    }
    if (td) td->buyDj(item.name);
    GameControl* gc = GameControl::s_Instance();
    // Away from home the id is also recorded in the save file as a pending purchase, before the
    // grant itself runs. No gold is taken in this method; that belongs to
    // GameControl::buyCommodity.
    if (gc && !gc->isInHome()) PlayerSaveFile::addPendingPurchase(id);
    if (gc) gc->buyCommodity(id);
}

// Runs for every buy event, whichever code sent it, and ignores the event's arguments. Gold and
// entries are read afresh from the player state, so senders must change that state before they
// broadcast.
void StoreView::refreshMoneyUI(const std::string& /*broadcastName*/, kro::DataBundle* /*bundle*/) {
    if (auto* gold = m_goldNumTxt.get()) gold->setText(std::to_string(PlayerData::Gold()));
    showShopItem(m_currType, false);
    playBuyAnimation();
}

// The choice follows m_buyType, the tab of the last entry tapped for buying, not the tab on
// screen. Coins use the first animation, the range from hot to equipment the second, and the
// initial -1 none. The range test relies on the shop type constants being in that order.
void StoreView::playBuyAnimation() {
    const bool underDialog = m_buyType == kro::Common::shopType_hotSell || m_buyType == kro::Common::shopType_weapon;
    const engine::TemplateRef* anim =
        m_buyType == kro::Common::shopType_money                                                 ? &m_buyAnim_1
        : m_buyType >= kro::Common::shopType_hotSell && m_buyType <= kro::Common::shopType_equip ? &m_buyAnim_2
                                                                                                 : nullptr;
    const auto tmpl = anim ? anim->get() : nullptr;
    if (!tmpl) return;
    engine::GameObject* shown = engine().instantiate(*tmpl, underDialog ? &gameObject() : nullptr);
    if (!shown) return;
    if (engine::GameObject* art = shown->find("Canvas/coins")) {
        art->transform().setLocalScale({0.4f, 0.4f, 1});
        engine::tween::scale(*art, 1.0f, 0.4f).ease(engine::Ease::outBack);
    }
    // The delayed destroy is what ends the animation object. Its 1.2 leaves time for the 0.4
    // scale-up to finish first.
    engine().destroy(shown, 1.2f);
}

void StoreView::watch() {
    // The limit is tested before the m_watching guard, so a player who has used up the day's
    // videos is told so on each tap.
    if (PlayerData::videosWatchedOn(std::chrono::system_clock::now()) >= PlayerData::kVideosPerDay) {
        toast(kro::Common::CodeTexts::get(kro::Common::CodeText::dailyLimitReached));
        return;
    }
    // One video at a time, with this dialog's handler on the callback once.
    if (m_watching) return;
    engine::log::info("开始观看");
    // The flag and the handler are in place before the request, so an outcome reported during the
    // call itself would still be received.
    m_watching = true;
    AdsScript::mVideoCallback += {this, &StoreView::watchSuccess};
    AdsScript::RequestVideo("");
}

void StoreView::watchSuccess(bool isSuccess, std::string /*name*/) {
    // Unhooked first, on success and failure alike, so that the next watch can add the handler
    // again without doubling it.
    AdsScript::mVideoCallback -= {this, &StoreView::watchSuccess};
    m_watching = false;
    // A failed video returns before addWatchedVideo, so it does not use up one of the day's tries.
    if (!isSuccess) {
        toast(kro::Common::CodeTexts::get(kro::Common::CodeText::watchFailed));
        return;
    }
    PlayerData::Gold(PlayerData::Gold() + kVideoGold);
    PlayerData::addWatchedVideo(std::chrono::system_clock::now());
    toast(kro::Common::CodeTexts::get(kro::Common::CodeText::gotFiveCoins));
    // Sent last, because refreshMoneyUI reads the gold during the redraw. With 37 gold before the
    // video, the text then shows 42.
    kro::BroadcastCenter::BoradCast(GameData::BROADCAST_BuyEvent);
}

void StoreView::Exit() {
    kro::AudioManager::playAudio("au_Click");
    kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_view_mainShopView, false);
}

void StoreView::shared() {
    kro::AudioManager::playAudio("au_Click");
    platform::openUrl(sharedUrl);
}

// The message is laid over the dialog's first child. Without a child to carry it, it is dropped
// silently.
void StoreView::toast(const std::string& text) {
    if (gameObject().childCount() == 0) return;
    ShowToast(engine::ui::RectTransform::of(*gameObject().child(0)), text, engine::Color::white(), "ui/Toast", 20,
              false);
}
