// The texts the save path shows the player, by their keys in the message table "xmlData/msg" (both
// languages; the content test checks every key listed in `all`). Shown through
// GameControl::showSaveMessage. Constants only.
#pragma once

#include <array>
#include <string_view>

class SaveMessages {
public:
    // The save-slot dialog's caption of a slot whose save is damaged or cannot be read.
    static constexpr std::string_view damagedSlot = "key_saveDamaged";
    // A save that could not be written; every save file is as it was.
    static constexpr std::string_view saveFailed = "key_saveFailed";
    // A load refused: the save is damaged (or cannot be read) and no earlier good save is there.
    static constexpr std::string_view cannotLoad = "key_saveCannotLoad";
    // The save was damaged and the previous good one was loaded in its place.
    static constexpr std::string_view loadedPrevious = "key_saveLoadedPrevious";

    static constexpr std::array<std::string_view, 4> all{damagedSlot, saveFailed, cannotLoad, loadedPrevious};
};
