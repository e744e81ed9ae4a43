// The item file as the materials regrouping tool reads it: any document is regrouped whole or refused
// and left as it was, and a regrouped document regroups to itself.
#include <pugixml.hpp>
#include <sstream>

#include "FuzzTarget.h"
#include "editors/changeMateriaFormat.h"
#include "engine/core/Log.h"

namespace {

std::string written(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

void run(std::span<const uint8_t> bytes) {
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) return;
    const std::string before = written(doc);
    const auto result = changeMateriaFormat::regroup(doc);
    if (!result.problem.empty()) {
        fuzz::check(written(doc) == before);
        return;
    }
    const std::string once = written(doc);
    const auto again = changeMateriaFormat::regroup(doc);
    fuzz::check(again.problem.empty() && !again.changed && written(doc) == once);
}

const std::vector<std::string> kSeeds = {"assets/xmlData/materials.xml", "assets/xmlData/materials_en.xml"};

}  // namespace

ASHVALE_FUZZ_TARGET(
    materials_regroup, kSeeds, [] { engine::log::setConsoleEnabled(false); }, run);
