// The game as the fuzz targets need it, made once per process on first use: a headless engine on the
// game's content with every game type registered, the bus events, the slot folders in a temporary data
// folder, and the console log silenced (listeners still hear every line). Text assets can be planted in
// the engine's resource cache, so that loaders that read by resource path read a fuzz input instead.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {
class Engine;
}

namespace fuzz {

class FuzzGame {
public:
    static engine::Engine& engine();
    // The tests' small item table (tests/data/xmlData/state_items.xml: one item or more of every
    // class), for readers that look definitions up; the seeds of the save readers use its ids.
    static void loadItems();
    // The game's own task table (assets/StreamingAssets/data/td.dt), for readers that fit what they read
    // to the tasks.
    static void loadTasks();
    // From now on the text asset at the resource path holds these bytes (until forgetTexts).
    static void plantText(std::string_view path, std::span<const uint8_t> bytes);
    // Drops every planted text and everything else nobody holds.
    static void forgetTexts();
};

}  // namespace fuzz
