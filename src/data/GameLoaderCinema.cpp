// The talk cinemas: "Cinemas" of "Cinema" elements, each of "CinemaFrames" of "TalkMsg" elements.
#include <fmt/format.h>

#include <pugixml.hpp>

#include "data/GameLoader.h"
#include "data/GameLoaderReader.h"
#include "data/Global.h"
#include "engine/core/Log.h"

namespace kro::Common {

namespace {

// A list attribute that must be present and may be empty; an empty one leaves the default.
template <size_t N>
void optionalList(GameLoaderReader& r, pugi::xml_node msg, const GameLoaderReader::Name<N>& name, IntList& into) {
    const char* value = r.value(msg, name);
    if (value && *value != '\0') r.integersInto(value, name, into);
}

// Read in the order the attributes are written.
void readTalk(GameLoaderReader& r, pugi::xml_node msg, TalkMsg& t) {
    t.m_id = r.integer(msg, "id");
    t.m_name = r.text(msg, "name");
    t.m_icon = r.text(msg, "icon");
    t.m_content = r.texts(msg, "content", '|');
    optionalList(r, msg, "selectedframes", t.m_toFrameIdx);
    optionalList(r, msg, "needreputation", t.m_requestGoodReputation);
    optionalList(r, msg, "needBadreputation", t.m_requestBadReputation);
    if (t.m_content.size() == 1) {
        // The task a one-line message completes or hands out: -1 when the attribute is not written.
        t.m_compeletTaskIdx = r.integerOr(msg, "compeletTaskIdx", -1);
        t.receiveTaskIdx = r.integerOr(msg, "receiveTaskIdx", -1);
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

void readFrame(GameLoaderReader& r, pugi::xml_node frame, Where& where, CinemaFrame& f) {
    f.m_Id = r.integer(frame, "id");
    f.m_Goodreputation = r.integer(frame, "addreputation");
    f.m_Badreputation = r.integer(frame, "addBadreputation");
    f.m_removeItemIdx = r.integer(frame, "removeItemIdx");
    f.m_removeItemNum = r.integer(frame, "removeItemNum");
    f.m_eventId = r.integer(frame, "startFrameEvent");
    if (!r.ok()) return;
    f.m_talks.reserve(GameLoaderReader::childCount(frame));
    int32_t position = 0;
    GameLoaderReader::forEachChild(frame, "TalkMsg", [&](pugi::xml_node msg) {
        where.message = position++;
        readTalk(r, msg, f.m_talks.emplace_back());
        return r.ok();
    });
    if (r.ok()) where.message = -1;
}

}  // namespace

void GameLoader::ParserCinema(std::map<int32_t, CinemaData>& map) {
    const bool chinese = Global::m_curLanguage == res_Location_ch || Global::m_curLanguage == res_Location_cht;
    const std::string_view path = chinese ? "xmlData/cinema" : "xmlData/cinema_en";
    pugi::xml_document doc;
    if (!GameLoaderReader::openDocument(doc, path)) return;
    pugi::xml_node root = doc.child("Cinemas");
    if (!root) {
        engine::log::error("{}: no \"Cinemas\" root element; no cinema is read", path);
        return;
    }
    GameLoaderReader::forEachChild(root, "Cinema", [&](pugi::xml_node cinema) {
        GameLoaderReader r;
        CinemaData c;
        c.m_Idx = r.integer(cinema, "id");
        c.m_startFrame = r.integer(cinema, "startFrame");
        c.m_talkPeopleNum = r.integer(cinema, "peopleNum");
        c.m_compeletTarkIdx = r.integer(cinema, "compeletTaskIdx");
        c.m_receiveTaskIdx = r.integer(cinema, "receiveTaskIdx");
        Where where;
        if (r.ok()) {
            c.m_frames.reserve(GameLoaderReader::childCount(cinema));
            int32_t position = 0;
            GameLoaderReader::forEachChild(cinema, "CinemaFrames", [&](pugi::xml_node frame) {
                where.frame = position++;
                readFrame(r, frame, where, c.m_frames.emplace_back());
                return r.ok();
            });
        }
        if (!r.ok()) {
            engine::log::error("{}: cinema {} (byte {}) is left out: {}: {}", path, cinema.attribute("id").value(),
                               cinema.offset_debug(), where.text(), r.problem());
            return true;
        }
        if (!GameLoaderReader::addInKeyOrder(map, c.m_Idx, std::move(c)))
            engine::log::error("{}: cinema {} repeats a cinema id; the first one stays", path,
                               cinema.attribute("id").value());
        return true;
    });
}

}  // namespace kro::Common
