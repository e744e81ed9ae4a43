// The shop's grants, for the game controller: gold entries, real-money packs (ShopPack), blueprints and
// refunds, and the open shop's panel over which the purchase tips show. Ids are shop entry ids; an id the
// shop table lacks gives nothing. The shop dialog (StoreView) only shows and asks; the rules are here and
// in the camera's receipt of the store's answers (MianCameraPurchase.cpp).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

class ShopGrants {
public:
    // Pays and grants a gold entry (bag slots, a blueprint unless owned, the rifle set); nothing for an
    // entry that is not gold or that the gold does not reach. Always ends with "BROADCAST_ButEvent".
    void buyCommodity(int32_t id);
    // The grant of a real-money pack bought away from home and replayed by the save's load: the charge
    // success for analytics, then grantPack. No sound, no save, no broadcast (the loader saves once).
    void buySuccess(int32_t id);
    // A real-money pack by the pack table (ShopPack): gold, bag slots, each blueprint through
    // CreateShopItem, items into the home store; then the mark of a one-time entry.
    void grantPack(int32_t id);
    // Gives blueprint `id` into the home store, or, when one is owned already, refunds the price of the
    // gold entry that sells it (by its shop id, so in every language; none: no refund).
    void CreateShopItem(int32_t id, std::optional<int32_t> refundShopId);
    // Adds the price of shop entry shopId to the gold and broadcasts "BROADCAST_ButEvent".
    void returnMoney(int32_t shopId);
    // Marks a one-time entry as bought (one flag per id: ids 32 apart stay apart).
    static void saveBuyCommodity(int32_t id);

    // The open shop's panel, for the purchase tips (set by the shop as it opens; null once it goes).
    void setShopCanvas(engine::GameObject* panel);
    engine::GameObject* shopCanvas() const { return m_shopCanvas.get(); }

private:
    engine::Ref<engine::GameObject> m_shopCanvas;
};
