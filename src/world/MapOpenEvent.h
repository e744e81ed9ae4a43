// The bus event "BROADCAST_MapOpen" (GameData::BROADCAST_MapOpen): a map was unlocked, "mapname" its
// resource path ("Prefabs/map/<Name>"). Its name and key are written here only; a monster event or an
// action scene sends it, the map-unlock listeners read it. A plain value.
//
//   MapOpenEvent{"Prefabs/map/Jungle_03"}.send();
#pragma once

#include <string>

namespace kro {
class DataBundle;
}

struct MapOpenEvent {
    std::string mapname;  // "mapname"

    void send() const;
    // A missing "mapname" (or a null bundle) reads nothing.
    static MapOpenEvent read(const kro::DataBundle* bundle);
};
