// Content the game cannot be played on: a start-up data file that dropped entries the saves refer to,
// or the template of the player or of a map that does not load. Once one is reported no game starts and
// no save is written (a save would lose what the broken file held): the title screen shows the message
// naming the file in place of its new-game and resume buttons, and the program ends with a failure
// status. Process-wide; the first fault reported is the one told.
//
//   if (!table) kro::StartFault::refuse("xmlData/materials_en.xml", "2 items could not be read");
//   if (kro::StartFault::file()) return;   // nothing starts, nothing is saved
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/ProcessStatic.h"

namespace kro {

class StartFault {
public:
    struct Broken {
        std::string file;    // below the content folder
        std::string reason;  // for the log line
    };

    // Records the fault (the first one stays) with an error line naming the file.
    static void refuse(const Broken& broken);
    // The file of the fault; none while the content is sound.
    static const std::optional<std::string>& file() { return s_file; }
    // What the player is told, in the player's language.
    static std::string message();

private:
    static inline std::optional<std::string> s_file;
    static inline const ProcessStatic<std::optional<std::string>> s_fileAtStart{s_file};
};

}  // namespace kro
