// One entry of the shop: its tab, its currency and price, and what it grants. GameData::m_shopItemData
// owns every one, read at start-up; the game only reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kro::Common {

// The shop tab an entry is listed under.
enum ShopType : int32_t {
    shopType_None = -1,
    shopType_Other = 0,
    shopType_hotSell = 1,
    shopType_weapon = 2,
    shopType_equip = 3,
    shopType_money = 4,
    shopType_max = 5,
};

// The currency of an entry: coin is gold; every other value is a real-money purchase.
enum MoneyType : int32_t {
    moneyType_None = -1,
    moneyType_other = 0,
    moneyType_coin = 1,
    moneyType_RMB = 2,
    moneyType_max = 3,
};

class ShopItem {
public:
    int32_t id = 0;
    std::string name;
    std::string des;
    int32_t shopType = 0;  // a ShopType
    int32_t buyType = 0;   // a MoneyType
    float price = 0;       // gold for coin; hundredths of the currency unit otherwise
    std::string shopImage;  // resource path of the entry's picture
    std::string sku;        // product id in the app store
    int32_t isOnly = 0;     // non-zero: a pack bought once
    std::vector<int32_t> commIds;  // the ids the entry grants
};

}  // namespace kro::Common
