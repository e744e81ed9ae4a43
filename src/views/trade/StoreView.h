// The shop dialog: the entries of the shop table in four tabs (hot, weapons, equipment, coins) and a
// free-coin panel. Gold entries are paid from the gold and granted at once (GameControl::buyCommodity);
// real-money entries go to the store through the Android bridge and are granted when its result comes
// back (MianCamera::PauchesComplete). The free-coin panel plays a rewarded video for 5 gold, at most
// PlayerData::kVideosPerDay a calendar day. A dialog of the view stack (kind ui_view_view_mainShopView,
// template "Prefabs/view/StoreView"), opened by the HUD's shop button and by the bag's locked rows; it
// lives until its close button and follows "BROADCAST_ButEvent" meanwhile.
//
// Entries are made from "Prefabs/view/StoreItemHot" (the hot tab's cards) and "Prefabs/view/StoreItem"
// (the lists' rows), each with "bg/namebg/name_txt", "bg/shopBg", "bg/des_txt", "bg/buy_but" (with
// "price_txt", the coin "Image" and the currency label "buy_rmb") and the sold mark "haveSell".
//
// The video handler is added once per video and taken off when the video has told its outcome or the
// dialog goes, so a video pays once, into this dialog only.
#pragma once

#include <cstdint>
#include <string>

#include "data/ShopItem.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "framework/DataBundle.h"

class StoreView : public kro::UI::BaseUI {
public:
    static constexpr int32_t kVideoGold = 5;

    engine::Ref<engine::GameObject> m_pancel;      // frame of the list tabs (2 to 4)
    engine::Ref<engine::GameObject> m_pancel_hot;  // frame of the hot tab
    engine::Ref<engine::GameObject> m_shopContent;
    engine::Ref<engine::GameObject> m_shopContent_Hot;
    engine::TemplateRef m_shopItem, m_shopItem_Hot;
    engine::Ref<engine::GameObject> m_buttonPancel;  // holds "but_hot", "but_weapon", "but_equip", "but_coin"
    engine::Ref<engine::ui::Text> m_goldNumTxt;
    engine::Ref<engine::ui::Button> m_button_hot, m_button_weapon, m_button_equip, m_button_coin;
    engine::Ref<engine::ui::Button> m_button_freeCoin;
    engine::Ref<engine::ui::ScrollRect> m_shopSlider;    // the list tabs' scrolling
    engine::Ref<engine::ui::ScrollRect> m_shopSlider2;   // the hot tab's
    int32_t m_currType = kro::Common::shopType_hotSell;  // the tab shown
    bool isClick = false;                                // a tab other than hot was tapped
    bool IsInitSlider = true;                       // the list's hold at its start after the first such tap is pending
    float sliderTimer = 0;                          // frames of that hold
    engine::Ref<engine::GameObject> m_getFreeCoin;  // the free-coin panel with the video button
    engine::Ref<engine::GameObject> m_rootOne, m_rootTwo;  // the halves that slide in
    int32_t m_buyType = -1;  // tab of the entry last bought here; -1 before the first purchase
    engine::TemplateRef m_buyAnim_1, m_buyAnim_2;
    std::string sharedUrl;  // the maker's page on the social network: the setting FaceBookUtils::kPageUrlKey

    StoreView();

    void start() override;
    void update() override;
    void onDestroy() override;

    // Rebuilds the entries of tab `type`; isReset scrolls both lists back to their start.
    void showShopItem(int32_t type, bool isReset);
    void buyCommodity(int32_t id);
    void refreshMoneyUI(const std::string& broadcastName, kro::DataBundle* bundle);
    void watch();
    void watchSuccess(bool isSuccess, std::string name);
    void Exit();
    // Opens the maker's page on the social network.
    void shared();
    void bindClickEvent();

    // What an entry shows: its price (gold as it stands, real money in units of a hundred), its name on
    // the list tabs (the first bracketed detail coloured) and whether it is sold.
    static std::string priceText(const kro::Common::ShopItem& item);
    static std::string listName(const std::string& name);
    static bool isSold(const kro::Common::ShopItem& item);
    // The currency label of real-money entries.
    static std::string currencyLabel();

protected:
    engine::Routine initViewFinish() override;

private:
    void selectTab(engine::ui::Button* chosen, int32_t type, bool freeCoin);
    void fillEntry(engine::GameObject& entry, const kro::Common::ShopItem& item, bool hot);
    void toast(const std::string& text);
    void playBuyAnimation();

    bool m_watching = false;  // watchSuccess is on the video callback
};
