// Replacing the contents of a save-slot folder without risking them: the new contents are built in full
// in a folder beside the slot ("1.new/" for "1/"), put in the slot's place, filled by the caller (the
// player save), and only then is the old contents' folder ("1.old/") let go. Until that moment a failure,
// or a program killed on the way, gives the slot back its old contents; sub-folders of the slot move over
// to the new contents. Static functions, main thread only; every step is a rename or a file replaced
// whole.
//
//   bool ok = SaveSlotFolders::replace(Global::mSavePath[1], Global::mCurSavePath, [&] {
//       Global::mCurSavePath = Global::mSavePath[1];
//       return PlayerData::saveToFile();
//   });
#pragma once

#include <functional>
#include <string>

namespace kro {

class SaveSlotFolders {
public:
    // Makes the files directly inside `source` (none when it is empty) the slot's new contents and
    // calls `fill` with them in the slot's place. False, with the old contents back in place, when the
    // copy could not be made or `fill` gives false.
    static bool replace(const std::string& slot, const std::string& source, const std::function<bool()>& fill);
    // Puts right what an interrupted replace left beside the slot. Called for each slot before the
    // slots are used.
    static void recover(const std::string& slot);
};

}  // namespace kro
