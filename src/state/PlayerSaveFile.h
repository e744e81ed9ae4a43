// The player save "gamedata.assets" of a slot folder, as bytes: writing the whole player state in its
// little-endian layout, reading it back, the fixed text form of its times, and the pending-purchase
// entry that the settings store keeps per slot folder. Static functions, no state of their own; the file
// itself is written and read by PlayerData::saveToFile and PlayerData::loadFromFile.
//
// The file starts with the save time. While "Prefabs/map/CaveOutSide" is locked the game is in its
// prologue and the file goes on with the prologue's progress alone: a tag, the unlocked maps and the
// lessons done, and the CRC-32 of the bytes before it; a game resumed from it starts from a new game's
// state with those maps and lessons, and its maps decide where the prologue goes on. Files of earlier
// versions hold the time alone there, and a new game starts from them.
// A full file goes on with the survived day, the player state, the store, bag, clock and kill-counter
// records, then tail groups that older files may lack. The last group is our own: the shop ids and
// lessons of 32 and more, which the int32 bit fields cannot hold, the count of pending purchases the
// state holds (PlayerData::m_grantedPurchases), then the indexes of the item entries written with wear
// and an integrity check (a tag and the CRC-32 of the bytes before it). Readers that stop before the
// group lose only those ids; files of earlier versions end before the wear list and load without a
// check. A full file that fails its check, or carries bytes past its last group without one, is
// damaged. The previous good save stays beside the current one ("gamedata.assets.bak").
//
// Times are written as local time in the one form "yyyy-MM-dd HH:mm:ss" (timeText).
//
//   auto bytes = PlayerSaveFile::write(PlayerSaveFile::Clock::now());
//   if (PlayerSaveFile::read(bytes, PlayerSaveFile::Clock::now()) == PlayerSaveFile::Read::damaged) ...
//   PlayerSaveFile::addPendingPurchase(shopId);   // a purchase away from home, until the next full save
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PlayerSaveFile {
  public:
    using Clock = std::chrono::system_clock;

    static constexpr std::string_view fileName = "gamedata.assets";
    // The save before the current one, kept when the current one is replaced; loaded when the current
    // one turns out damaged.
    static constexpr std::string_view previousFileName = "gamedata.assets.bak";
    // Beside the saves of a slot once it holds a save with the integrity check: from then on a file
    // there without the check (one that holds only its time, or reads as an earlier version) is a cut
    // one, and the previous good save stands in. Only its presence counts. Written after every full
    // save, removed by a save that holds only its time (a new game in the slot).
    static constexpr std::string_view checkedMarkName = "gamedata.checked";
    // The map whose unlocking makes every later save a full one.
    static constexpr std::string_view fullSaveMap = "Prefabs/map/CaveOutSide";

    // True when a save now writes the whole state, not only the save time.
    static bool isFull();
    // The file's bytes for the current state, saved at `now`.
    static std::vector<uint8_t> write(Clock::time_point now);

    enum class Read {
        full,        // the state now is the file's
        headerOnly,  // only the save time: nothing was changed, a new game belongs in the slot
        prologue,    // a new game's state with the prologue's unlocked maps and lessons done
        damaged,     // short or garbled: rejected whole with an error line, nothing was changed
    };
    // Reads a file into the player state, which starts from a fresh state. `now` decides whether the
    // reward videos watched still count for today; `what` names the file in the error line. With
    // `needsCheck` (the slot holds checked saves, holdsCheckedSaves) a file without the check is damaged.
    static Read read(std::span<const uint8_t> bytes, Clock::time_point now, std::string_view what = "the player save",
                     bool needsCheck = false);
    // True when the slot folder has held a save with the integrity check (its mark is there).
    static bool holdsCheckedSaves(const std::string& folder);

    // What the save-slot dialog shows of a save.
    struct Header {
        std::string time;       // the save time as written
        int32_t day = 1;        // the survived day
        bool onlyTime = false;  // made before the cave exit was open: the file holds no state past the
                                // prologue's progress (or, from earlier versions, its time alone)
        bool checked = false;   // a full file whose integrity check holds (files of earlier versions have none)
    };
    // The head of a file; none when the file is damaged: a save time that is not of the one form, a day
    // the game clock cannot reach, or a failed integrity check. Files without a check pass on their head.
    static std::optional<Header> header(std::span<const uint8_t> bytes);

    // What a slot folder offers to load.
    struct Slot {
        enum class State {
            empty,    // no player save
            saved,    // a save that loads: the current one, or the previous good one in place of a
                      // damaged current one
            damaged,  // the save is damaged or cannot be read, and no good earlier one stands in for it
        };
        State state = State::empty;
        Header header;  // of the save that loads
    };
    static Slot inspect(const std::string& folder);

    // Writes the bytes as the folder's player save; the file they replace becomes the previous good
    // save when its head is intact (and, lacking a check, only in place of a previous save that lacks
    // one too). A full save then marks the slot as holding checked saves; a save of its time alone
    // unmarks it. False (with an error line) when the new file could not be written: the old one is then
    // as it was.
    static bool replace(const std::string& folder, const std::vector<uint8_t>& bytes);

    // "yyyy-MM-dd HH:mm:ss" in local time.
    static std::string timeText(Clock::time_point t);
    // The time of a text of that exact form; none for anything else, and for times the clock cannot hold
    // (past the year 2262).
    static std::optional<Clock::time_point> parseTimeText(std::string_view text);
    // Whether both times fall on the same local calendar date.
    static bool sameLocalDate(Clock::time_point a, Clock::time_point b);

    // The pending-purchase entry of the current slot folder: shop ids in purchase order, joined by ","
    // ("" when nothing is pending).
    static std::string pendingPurchases();
    // How many purchases were ever recorded in the entry: its last piece is purchase number
    // pendingCount(). Kept beside the entry in the settings store, so both are always written together.
    static int32_t pendingCount();
    // Appends a shop id to the entry, counts it and saves the settings store.
    static void addPendingPurchase(int32_t shopId);
    // Empties the entry (and saves the settings store when it held anything); the count stays. A full
    // save does this right after it has written the count into the player save
    // (PlayerData::m_grantedPurchases), so a store that fails to save leaves nothing to grant twice.
    static void clearPendingPurchases();
    // The longest entry read; a longer one is refused whole.
    static constexpr size_t kMaxPendingLength = 64 * 1024;
    // The pieces of an entry in order: a shop id, or none for a piece that is no decimal id. No pieces
    // for an empty entry or one longer than kMaxPendingLength.
    static std::vector<std::optional<int32_t>> parsePendingPurchases(std::string_view entry);
    // Grants again, in order, the real-money purchases of the entry that the loaded save does not hold
    // yet (pieces that are no id, ids without a shop item and gold purchases are passed over), then saves
    // the player: a full save clears the entry, an earlier one keeps it for the next load. An empty entry
    // does nothing.
    static void replayPendingPurchases(const std::function<void(int32_t)>& grant);
};
