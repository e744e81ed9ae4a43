// Writing the cinema document; its reading is GameLoaderCinema.cpp.
#include "data/CinemaXml.h"

#include <fmt/format.h>

#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "engine/io/Files.h"

namespace kro::Common {

namespace {

using X = CinemaXml;

// The k-th entry of a list, 0 past its end.
int32_t entry(const IntList& list, size_t k) { return k < list.size() ? list[k] : 0; }

// Writes exactly count entries whatever the list's length, filling with 0 and dropping the rest:
// {4} with a count of 3 gives "4,0,0", and {4, 7, 9} with a count of 2 gives "4,7".
std::string joined(const IntList& list, size_t count) {
    std::string out;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0) out += X::kListSeparator;
        out += std::to_string(entry(list, k));
    }
    return out;
}

// Appends one message in one of two forms, chosen by its number of lines. Attributes come out in
// the order they are appended, and pugixml copies each string it is given, so the temporary
// strings below may end with their statement.
void writeTalk(pugi::xml_node frame, const TalkMsg& t) {
    pugi::xml_node msg = frame.append_child(X::kTalk);
    msg.append_attribute(X::kId) = t.m_id;
    msg.append_attribute(X::kName) = t.m_name.c_str();
    msg.append_attribute(X::kIcon) = t.m_icon.c_str();
    std::string content;
    for (size_t k = 0; k < t.m_content.size(); ++k) {
        // Separators go only between lines: "Yes" and "No" become "Yes|No", and an empty line
        // still keeps its place.
        if (k > 0) content += X::kLineSeparator;
        content += t.m_content[k];
    }
    msg.append_attribute(X::kContent) = content.c_str();
    if (t.m_content.size() == 1) {
        // A spoken line: its one target, no gates, and the tasks it completes and hands out.
        msg.append_attribute(X::kTargets) = std::to_string(entry(t.m_toFrameIdx, 0)).c_str();
        msg.append_attribute(X::kNeedGood) = "";
        msg.append_attribute(X::kNeedBad) = "";
        msg.append_attribute(X::kCompleteTask) = t.m_compeletTaskIdx;
        msg.append_attribute(X::kReceiveTask) = t.receiveTaskIdx;
        return;
    }
    // All three lists take their length from the lines, so entry k of each belongs to line k. Two
    // lines with targets {3} and no gates give "3,0", "0,0" and "0,0".
    const size_t lines = t.m_content.size();
    msg.append_attribute(X::kTargets) = joined(t.m_toFrameIdx, lines).c_str();
    msg.append_attribute(X::kNeedGood) = joined(t.m_requestGoodReputation, lines).c_str();
    msg.append_attribute(X::kNeedBad) = joined(t.m_requestBadReputation, lines).c_str();
}

void writeFrame(pugi::xml_node cinema, const CinemaFrame& f) {
    pugi::xml_node frame = cinema.append_child(X::kFrame);
    frame.append_attribute(X::kId) = f.m_Id;
    frame.append_attribute(X::kAddReputation) = f.m_Goodreputation;
    frame.append_attribute(X::kAddBadReputation) = f.m_Badreputation;
    frame.append_attribute(X::kRemoveItemIdx) = f.m_removeItemIdx;
    frame.append_attribute(X::kRemoveItemNum) = f.m_removeItemNum;
    frame.append_attribute(X::kFrameEvent) = f.m_eventId;
    frame.append_attribute(X::kDescription) = f.m_des.c_str();
    for (const TalkMsg& t : f.m_talks) writeTalk(frame, t);
}

// Where in a cinema a problem is, for the message.
std::string at(const CinemaData& c, size_t frame, size_t msg) {
    return fmt::format("cinema {}, frame {}, message {}", c.m_Idx, frame, msg);
}

// Finds the first line, in frame, message and line order, that holds the separator; an empty
// result means there is none. One line "Yes|No" would look the same in the document as the two
// lines "Yes" and "No", and so turn a spoken line into a choice.
std::string separatorIn(const CinemaData& c) {
    for (size_t f = 0; f < c.m_frames.size(); ++f)
        for (size_t m = 0; m < c.m_frames[f].m_talks.size(); ++m) {
            const auto& lines = c.m_frames[f].m_talks[m].m_content;
            for (size_t k = 0; k < lines.size(); ++k)
                if (lines[k].find(X::kLineSeparator) != std::string::npos)
                    return fmt::format("{}, line {} holds \"{}\", which would split it", at(c, f, m), k,
                                       X::kLineSeparator);
        }
    return {};
}

}  // namespace

// Checks every cinema before building anything, and sets problem only on failure. Start frames and
// jump targets are not checked here; save does that through problemOf.
std::optional<std::string> CinemaXml::write(const std::vector<CinemaData>& cinemas, std::string& problem) {
    std::set<int32_t> ids;
    for (const CinemaData& c : cinemas) {
        // insert gives false in second when the id is already in the set.
        if (!ids.insert(c.m_Idx).second) {
            problem = fmt::format("the cinema id {} is given twice", c.m_Idx);
            return std::nullopt;
        }
        if (std::string p = separatorIn(c); !p.empty()) {
            problem = std::move(p);
            return std::nullopt;
        }
    }
    pugi::xml_document doc;
    // With a declaration node of its own the document carries these three attributes; pugixml
    // would otherwise write a default declaration with the version alone.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node root = doc.append_child(kRoot);
    for (const CinemaData& c : cinemas) {
        pugi::xml_node cinema = root.append_child(kCinema);
        cinema.append_attribute(kId) = c.m_Idx;
        cinema.append_attribute(kStartFrame) = c.m_startFrame;
        cinema.append_attribute(kPeopleNum) = c.m_talkPeopleNum;
        cinema.append_attribute(kCompleteTask) = c.m_compeletTarkIdx;
        cinema.append_attribute(kReceiveTask) = c.m_receiveTaskIdx;
        for (const CinemaFrame& f : c.m_frames) writeFrame(cinema, f);
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(out).str();
}

std::string CinemaXml::problemOf(const CinemaData& c) {
    const auto frames = static_cast<int32_t>(c.m_frames.size());
    // This has to come first: entry gives 0 for a missing target, and frame 0 exists only once
    // there is at least one frame.
    if (frames == 0) return fmt::format("cinema {} has no frame", c.m_Idx);
    if (c.m_startFrame < 0 || c.m_startFrame >= frames)
        return fmt::format("cinema {} starts at frame {}, which it does not have ({} frames)", c.m_Idx, c.m_startFrame,
                           frames);
    for (size_t f = 0; f < c.m_frames.size(); ++f)
        for (size_t m = 0; m < c.m_frames[f].m_talks.size(); ++m) {
            const TalkMsg& t = c.m_frames[f].m_talks[m];
            // A spoken line follows its first target; a choice each line's own, frame 0 where none is set.
            const size_t used = t.m_content.size() > 1 ? t.m_content.size() : 1;
            for (size_t k = 0; k < used; ++k)
                if (const int32_t to = entry(t.m_toFrameIdx, k); to < 0 || to >= frames)
                    return fmt::format("{}, line {} leads to frame {}, which the cinema does not have ({} frames)",
                                       at(c, f, m), k, to, frames);
        }
    return separatorIn(c);
}

bool CinemaXml::save(const std::filesystem::path& file, const std::vector<CinemaData>& cinemas, std::string& problem) {
    // problemOf sees one cinema at a time and already rules out separators, so a repeated id is
    // what can still make write fail below.
    for (const CinemaData& c : cinemas)
        if (std::string p = problemOf(c); !p.empty()) {
            problem = std::move(p);
            return false;
        }
    const std::optional<std::string> text = write(cinemas, problem);
    if (!text) return false;
    if (!engine::files::writeText(file, *text)) {
        problem = fmt::format("{} could not be written; it is left as it was", file.string());
        return false;
    }
    return true;
}

}  // namespace kro::Common
