// The store and bag records on their own, read one after the other from the same bytes, with and
// without the save's list of the entries that carry wear (the first byte chooses).
#include "FuzzGame.h"
#include "FuzzTarget.h"
#include "engine/io/BinaryIO.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    const playerMaterialManager::WearList wear{0, 1, 2, 5, 7};
    const auto* list = bytes[0] & 1 ? &wear : nullptr;
    PlayerData::resetState();
    engine::BinaryReader r(bytes.subspan(1));
    try {
        playerMaterialManager::Intance().loadFromFile(r, list);
        PlayerData::m_bagData.loadFromFile(r, list);
    } catch (const engine::ReadError&) {
    }
    engine::BinaryWriter w;
    playerMaterialManager::Intance().saveToFile(w);
    PlayerData::m_bagData.saveToFile(w);
    PlayerData::resetState();
}

}  // namespace

ASHVALE_FUZZ_TARGET(item_records, {}, fuzz::FuzzGame::loadItems, run);
