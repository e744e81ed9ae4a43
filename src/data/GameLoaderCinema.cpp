// The talk cinemas: "Cinemas" of "Cinema" elements, each of "CinemaFrames" of "TalkMsg" elements. The
// names and their order are CinemaXml's, which the editor's writer takes too.
#include <fmt/format.h>

#include <pugixml.hpp>
#include <set>

#include "data/CinemaXml.h"
#include "data/GameLoader.h"
#include "data/GameLoaderReader.h"
#include "data/Global.h"
#include "engine/core/Log.h"

namespace kro::Common {

namespace {

using X = CinemaXml;

// A list attribute that must be present and may be empty; an empty one leaves the default.
template <size_t N>
void optionalList(GameLoaderReader& r, pugi::xml_node msg, const GameLoaderReader::Name<N>& name, IntList& into) {
    const char* value = r.value(msg, name);
    if (value && *value != '\0') r.integersInto(value, name, into);
}

// Read in the order the attributes are written.
void readTalk(GameLoaderReader& r, pugi::xml_node msg, TalkMsg& t) {
    t.m_id = r.integer(msg, X::kId);
    t.m_name = r.text(msg, X::kName);
    t.m_icon = r.text(msg, X::kIcon);
    t.m_content = r.texts(msg, X::kContent, X::kLineSeparator);
    optionalList(r, msg, X::kTargets, t.m_toFrameIdx);
    optionalList(r, msg, X::kNeedGood, t.m_requestGoodReputation);
    optionalList(r, msg, X::kNeedBad, t.m_requestBadReputation);
    if (t.m_content.size() == 1) {
        // The task a one-line message completes or hands out: -1 when the attribute is not written.
        t.m_compeletTaskIdx = r.integerOr(msg, X::kCompleteTask, -1);
        t.receiveTaskIdx = r.integerOr(msg, X::kReceiveTask, -1);
    }
}

// Where in a cinema its reading stands, for the error line: its attributes, a frame, or a message of it.
struct Where {
    int32_t frame = -1, message = -1;
    std::string text() const {
        if (frame < 0) return "its attributes";
        return message < 0 ? fmt::format("frame {}", frame) : fmt::format("frame {}, message {}", frame, message);
    }
};

// Whether the authors' notes are read: the editor keeps them, the game has no use for them.
enum class Notes { skipped, read };

void readFrame(GameLoaderReader& r, pugi::xml_node frame, Where& where, Notes notes, CinemaFrame& f) {
    f.m_Id = r.integer(frame, X::kId);
    f.m_Goodreputation = r.integer(frame, X::kAddReputation);
    f.m_Badreputation = r.integer(frame, X::kAddBadReputation);
    f.m_removeItemIdx = r.integer(frame, X::kRemoveItemIdx);
    f.m_removeItemNum = r.integer(frame, X::kRemoveItemNum);
    f.m_eventId = r.integer(frame, X::kFrameEvent);
    if (notes == Notes::read) f.m_des = r.text(frame, X::kDescription);
    if (!r.ok()) return;
    f.m_talks.reserve(GameLoaderReader::childCount(frame));
    int32_t position = 0;
    GameLoaderReader::forEachChild(frame, X::kTalk, [&](pugi::xml_node msg) {
        where.message = position++;
        readTalk(r, msg, f.m_talks.emplace_back());
        return r.ok();
    });
    if (r.ok()) where.message = -1;
}

// Reads one "Cinema" element; false, with an error line naming the file, where in the cinema and what
// comes of it, when an attribute is missing or malformed.
bool readCinema(pugi::xml_node cinema, std::string_view path, Notes notes, std::string_view outcome, CinemaData& c) {
    GameLoaderReader r;
    c.m_Idx = r.integer(cinema, X::kId);
    c.m_startFrame = r.integer(cinema, X::kStartFrame);
    c.m_talkPeopleNum = r.integer(cinema, X::kPeopleNum);
    c.m_compeletTarkIdx = r.integer(cinema, X::kCompleteTask);
    c.m_receiveTaskIdx = r.integer(cinema, X::kReceiveTask);
    Where where;
    if (r.ok()) {
        c.m_frames.reserve(GameLoaderReader::childCount(cinema));
        int32_t position = 0;
        GameLoaderReader::forEachChild(cinema, X::kFrame, [&](pugi::xml_node frame) {
            where.frame = position++;
            readFrame(r, frame, where, notes, c.m_frames.emplace_back());
            return r.ok();
        });
    }
    if (r.ok()) return true;
    engine::log::error("{}: cinema {} (byte {}) {}: {}: {}", path, cinema.attribute(X::kId).value(),
                       cinema.offset_debug(), outcome, where.text(), r.problem());
    return false;
}

void repeated(std::string_view path, pugi::xml_node cinema, std::string_view outcome) {
    engine::log::error("{}: cinema {} repeats a cinema id; {}", path, cinema.attribute(X::kId).value(), outcome);
}

}  // namespace

void GameLoader::ParserCinema(std::map<int32_t, CinemaData>& map) {
    const bool chinese = Global::m_curLanguage == res_Location_ch || Global::m_curLanguage == res_Location_cht;
    const std::string_view path = chinese ? "xmlData/cinema" : "xmlData/cinema_en";
    pugi::xml_document doc;
    if (!GameLoaderReader::openDocument(doc, path)) return;
    pugi::xml_node root = doc.child(X::kRoot);
    if (!root) {
        engine::log::error("{}: no \"{}\" root element; no cinema is read", path, X::kRoot);
        return;
    }
    const size_t before = map.size();
    GameLoaderReader::forEachChild(root, X::kCinema, [&](pugi::xml_node cinema) {
        CinemaData c;
        if (!readCinema(cinema, path, Notes::skipped, "is left out", c)) return true;
        // A cinema the talk dialog could not play as it stands (a jump to a frame it lacks) is no cinema.
        if (const std::string problem = CinemaXml::problemOf(c); !problem.empty()) {
            engine::log::error("{}: {}; cinema {} is left out", path, problem, c.m_Idx);
            return true;
        }
        if (!GameLoaderReader::addInKeyOrder(map, c.m_Idx, std::move(c))) repeated(path, cinema, "the first one stays");
        return true;
    });
    engine::log::info("{}: {} cinemas read", path, map.size() - before);
}

bool CinemaXml::read(std::string_view text, std::string_view name, std::vector<CinemaData>& out) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        engine::log::error("{}: not readable as XML ({} at byte {}); nothing is read", name, parsed.description(),
                           parsed.offset);
        return false;
    }
    pugi::xml_node root = doc.child(kRoot);
    if (!root) {
        engine::log::error("{}: no \"{}\" root element; nothing is read", name, kRoot);
        return false;
    }
    std::vector<CinemaData> cinemas;
    std::set<int32_t> ids;
    bool whole = true;
    GameLoaderReader::forEachChild(root, kCinema, [&](pugi::xml_node cinema) {
        CinemaData& c = cinemas.emplace_back();
        whole = readCinema(cinema, name, Notes::read, "is damaged, so nothing is read", c);
        if (whole && !ids.insert(c.m_Idx).second) {
            repeated(name, cinema, "nothing is read");
            whole = false;
        }
        return whole;
    });
    if (whole) out = std::move(cinemas);
    return whole;
}

}  // namespace kro::Common
