// The bus event "PlayerDataChanged" (GameData::BROADCAST_PlayerDataChanged): what of the player state
// changed, as "type", with the keys of that type. Its name and keys are written here only; senders fill
// one and send it, listeners read one from the bundle they are handed. A plain value.
//
//   PlayerDataChangedEvent{PlayerDataChangedEvent::typeHp}.send();
//   PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeGoods, .isFood = true}.send();
//   auto e = PlayerDataChangedEvent::read(bundle);  // in a listener
//   if (e.type == PlayerDataChangedEvent::typeGoods && e.isFood) refreshQuickUse();
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kro {
class DataBundle;
}
class MaterialBase;

struct PlayerDataChangedEvent {
    static constexpr int32_t typeSlots = 0;   // a weapon, equipment or ammunition slot
    static constexpr int32_t typeCinema = 1;  // a talk cinema is asked for
    static constexpr int32_t typeBench = 2;   // a workbench was built
    static constexpr int32_t typePower = 3;
    static constexpr int32_t typeHp = 4;
    static constexpr int32_t typeGoods = 5;  // goods added to the bag or the store, or taken from the bag
    static constexpr int32_t typeMonsterDied = 6;
    static constexpr int32_t typeWeapons = 9;  // the weapon slots need redrawing

    int32_t type = -1;                   // "type"
    bool isFood = false;                 // "isFood", typeGoods only: food or medicine, so the quick-use bar refreshes
    int32_t bench = -1;                  // "bench", typeBench only: the bench kind
    int32_t cinemaId = -1;               // "cinemaId", typeCinema only
    bool removeBullet = false;           // "removeBullet", typeSlots only: a round was spent, the weapon stays
    std::shared_ptr<MaterialBase> data;  // "data", typeWeapons only: the item repaired or worn, when one was
    std::string name;                    // "name", typeMonsterDied only: the display name of the monster killed

    // Broadcasts "type" and the keys of that type.
    void send() const;
    // The event in a listener's bundle: "type", then the keys of that type. A key the bundle lacks reads
    // as the default (with the bus's line about the missing key); a null bundle reads as all defaults.
    static PlayerDataChangedEvent read(const kro::DataBundle* bundle);
};
