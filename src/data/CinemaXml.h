// The cinema document ("xmlData/cinema" for Chinese, "xmlData/cinema_en" otherwise): one root "Cinemas" of
// "Cinema" elements, each of "CinemaFrames" (one per frame, in order) of "TalkMsg" (one per message, in
// order); every value is an attribute. The start-up load (GameLoader::ParserCinema) reads it and the cinema
// editor writes it; both take the element and attribute names below, in the order each element writes
// them, so the two sides cannot drift apart.
//
// Encodings: numbers as plain decimal integers; a message's lines joined with "|" (so no line may hold
// one), its jump targets and reputation gates with ",". A one-line message writes empty gates and its own
// task ids; a message of several lines writes one entry of each list per line (0 where a list is short)
// and no task ids, which the reader would not take.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CinemaData.h"

namespace kro::Common {

class CinemaXml {
public:
    static constexpr char kRoot[] = "Cinemas";
    static constexpr char kCinema[] = "Cinema";
    static constexpr char kFrame[] = "CinemaFrames";
    static constexpr char kTalk[] = "TalkMsg";
    static constexpr char kLineSeparator = '|';
    static constexpr char kListSeparator = ',';

    // "Cinema"
    static constexpr char kId[] = "id";
    static constexpr char kStartFrame[] = "startFrame";
    static constexpr char kPeopleNum[] = "peopleNum";
    static constexpr char kCompleteTask[] = "compeletTaskIdx";
    static constexpr char kReceiveTask[] = "receiveTaskIdx";
    // "CinemaFrames" (after kId)
    static constexpr char kAddReputation[] = "addreputation";
    static constexpr char kAddBadReputation[] = "addBadreputation";
    static constexpr char kRemoveItemIdx[] = "removeItemIdx";
    static constexpr char kRemoveItemNum[] = "removeItemNum";
    static constexpr char kFrameEvent[] = "startFrameEvent";
    static constexpr char kDescription[] = "description";
    // "TalkMsg" (after kId; a one-line message ends with kCompleteTask and kReceiveTask)
    static constexpr char kName[] = "name";
    static constexpr char kIcon[] = "icon";
    static constexpr char kContent[] = "content";
    static constexpr char kTargets[] = "selectedframes";
    static constexpr char kNeedGood[] = "needreputation";
    static constexpr char kNeedBad[] = "needBadreputation";

    // The cinemas of a document in document order, with the authors' notes ("description", which the
    // game does not read). All or nothing: false, with an error line naming the file (`name`) and the
    // cinema, frame and message, when the text is no cinema document or any entry in it has a missing or
    // malformed attribute or repeats an id; `out` is then left as it was.
    static bool read(std::string_view text, std::string_view name, std::vector<CinemaData>& out);

    // The document of the cinemas in the order given; none, with the reason in `problem`, when one cannot
    // be written as it stands: a line holding the line separator (it would read back as two lines), or an
    // id given twice.
    static std::optional<std::string> write(const std::vector<CinemaData>& cinemas, std::string& problem);

    // What keeps a cinema from being played as it stands, or empty: no frame, a start frame or jump target
    // that names no frame, a line holding the line separator. Names the frame, the message and the line.
    static std::string problemOf(const CinemaData& cinema);

    // Writes the document to the file through a temporary file renamed over it, so that a failed write
    // leaves the old file as it was. False, with the reason in `problem`, when a cinema cannot be written
    // (write, problemOf) or the file cannot be replaced; nothing is written then.
    static bool save(const std::filesystem::path& file, const std::vector<CinemaData>& cinemas, std::string& problem);
};

}  // namespace kro::Common
