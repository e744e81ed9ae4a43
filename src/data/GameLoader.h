// The one-time start-up loader of the game's static data. Static, no state of its own: it fills the
// tables it is handed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "data/MaterialData.h"

namespace kro::Common {

class GameLoader {
public:
    // Adds the item definitions of the materials file at the resource path to the table, by definition
    // id. A missing file changes nothing; a file that is not XML is refused whole with an error line; an
    // item with a missing or malformed attribute, or whose id is already in the table, is left out with an
    // error line naming the file, the item and the attribute.
    static void ParserMaterials(std::map<int32_t, std::shared_ptr<MaterialData>>& map, std::string_view path);
};

}  // namespace kro::Common
