/*
 * Applies what a shop entry gives to the player's data. Gold entries are checked, paid and granted
 * in buyCommodity; real-money packs go through grantPack, which reads the ShopPack table and sends
 * each blueprint through CreateShopItem. A pack blueprint already owned becomes a refund in
 * returnMoney. Every change of gold passes through addGold, and items and blueprints go into the
 * store of playerMaterialManager.
 */
#include "world/ShopGrants.h"

#include <cmath>

#include "data/GameData.h"
#include "data/ShopItem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "services/talkingDataSdk.h"
#include "state/MaterialBase.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "world/ShopPack.h"

namespace {

using kro::Common::GameData;
using kro::Common::ShopItem;

const ShopItem* shopItem(int32_t id) {
    const auto it = GameData::m_shopItemData.find(id);
    return it == GameData::m_shopItemData.end() ? nullptr : &it->second;
}

// A price as gold: its fraction dropped.
int32_t goldOf(float price) { return static_cast<int32_t>(std::trunc(price)); }

// Takes a negative amount for a payment. The sum is made in 64 bits and then clamped, so
// 2147483600 plus 400 stops at 2147483647 instead of overflowing, and a balance cannot fall below
// 0.
void addGold(int32_t gold) {
    const int64_t sum = int64_t{PlayerData::Gold()} + gold;
    PlayerData::Gold(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
}

void broadcastBuy() { kro::BroadcastCenter::BoradCast(GameData::BROADCAST_BuyEvent); }

bool owned(int32_t definition) { return playerMaterialManager::Intance().getMaterialByDataID(definition); }

// One blueprint into the home store.
void giveBlueprint(int32_t definition) {
    auto& store = playerMaterialManager::Intance();
    auto blueprint = store.createMaterial(definition);
    // An id the material manager cannot create is logged and skipped, so the rest of a pack is
    // still granted.
    if (!blueprint) {
        engine::log::error("shop: blueprint {} is no item; nothing is given", definition);
        return;
    }
    blueprint->m_num = 1;
    store.AddMaterial(*blueprint);
}

void giveBlueprintUnlessOwned(int32_t definition) {
    if (!owned(definition)) giveBlueprint(definition);
}

}  // namespace

void ShopGrants::buyCommodity(int32_t id) {
    const ShopItem* item = shopItem(id);
    // The full price is compared but only its whole part is paid: a price of 99.5 needs 100 gold
    // and takes 99. A refund drops the fraction in the same way, so it returns what was paid.
    if (item && item->buyType == kro::Common::moneyType_coin && item->price <= static_cast<float>(PlayerData::Gold())) {
        kro::AudioManager::playAudio("au_Purchase");
        addGold(-goldOf(item->price));
        constexpr int32_t kRifleBlueprint = 241, kRifle = 231;
        if (id == 1) {
            PlayerData::m_bagData.Slots(PlayerData::m_bagData.Slots() + 10);
            kro::BroadcastCenter::BoradCast(GameData::BROADCAST_BagSlotChange);
        } else if (id == 2) {
            if (!owned(kRifleBlueprint)) {
                giveBlueprint(kRifleBlueprint);
                playerMaterialManager::Intance().AddMaterial(kRifle, 1);
            }
        } else if (id >= 7 && id <= 11) {
            // Entries 7 to 11 map in order to blueprints 156 to 160, so entry 9 gives 156 + 9 - 7
            // = 158.
            giveBlueprintUnlessOwned(156 + id - 7);
        } else if (id >= 12 && id <= 16) {
            // Entries 12 to 16 map in order to blueprints 215 to 219. kRefunds in ShopPack.cpp
            // holds both mappings in reverse and has to change with them.
            giveBlueprintUnlessOwned(215 + id - 12);
        }
    }
    broadcastBuy();
}

void ShopGrants::buySuccess(int32_t id) {
    // Analytics is optional: without an instance the pack is still granted.
    if (auto* td = talkingDataSdk::_instance()) td->buySuccess();
    grantPack(id);
}

void ShopGrants::grantPack(int32_t id) {
    if (const ShopPack* pack = ShopPack::find(id)) {
        addGold(pack->gold);
        PlayerData::m_bagData.Slots(PlayerData::m_bagData.Slots() + pack->bagSlots);
        // For pack 6, blueprint 156 is given if none is owned; otherwise the price of entry 7 is
        // refunded. Blueprint 155 of pack 5 has no refund entry, so an owned one adds nothing.
        for (int32_t blueprint : pack->blueprints) CreateShopItem(blueprint, ShopPack::refundEntryOf(blueprint));
        for (const auto& [definition, count] : pack->items)
            playerMaterialManager::Intance().AddMaterial(definition, count);
    }
    // The one-time mark follows the shop table's isOnly, not the pack table, and is set after the
    // grants.
    const ShopItem* item = shopItem(id);
    if (item && item->isOnly != 0) saveBuyCommodity(id);
}

void ShopGrants::CreateShopItem(int32_t id, std::optional<int32_t> refundShopId) {
    if (!owned(id)) {
        giveBlueprint(id);
        return;
    }
    if (refundShopId) returnMoney(*refundShopId);
}

void ShopGrants::returnMoney(int32_t shopId) {
    const ShopItem* item = shopItem(shopId);
    if (!item) {
        engine::log::warn("shop: no entry {} to refund", shopId);
        return;
    }
    addGold(goldOf(item->price));
    // Sent once for each refund, so a pack with three owned blueprints can send it three times.
    broadcastBuy();
}

void ShopGrants::saveBuyCommodity(int32_t id) { PlayerData::ShopIndex.set(id); }

void ShopGrants::setShopCanvas(engine::GameObject* panel) { m_shopCanvas.reset(panel); }
