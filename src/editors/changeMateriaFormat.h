// The materials regrouping tool: turns an item-definition file that lists its items flat under the root
// into the grouped layout the start-up loader reads (GameLoader::ParserMaterials): one group element per
// item family, each family's own attributes copied into a child "data". A component of the tool's screen
// ("Prefabs/view/changeMateriaFormat", opened by the program's --editor materials); nothing in the game
// calls it.
//
// It reads "xmlData/materials" of the content folder and writes the result beside it, into
// "xmlData/materials_grouped.xml", through a temporary file renamed over it: its own input is never
// written. Items already in their groups stay as they are and groups that are there are used, so a run
// on a grouped file finds nothing to move and writes nothing. A file it cannot regroup whole (no
// "Materials" root, an item whose type is no number, or one that lacks an attribute its family copies) is
// refused with an error line naming the item, and nothing is written.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class changeMateriaFormat : public engine::Component {
public:
    static constexpr char kInput[] = "xmlData/materials";
    static constexpr char kOutput[] = "xmlData/materials_grouped.xml";

    engine::Ref<engine::ui::Text> m_status;  // the outcome of the last run, for the author

    enum class Outcome { written, alreadyGrouped, noInput, refused };
    struct Result {
        bool changed = false;  // items were moved or groups made
        std::string problem;   // why the document is refused; empty when it is not
    };

    changeMateriaFormat();
    void start() override;

    // Regroups the input into the output file.
    Outcome createNewXml();
    // Regroups the document in place; it is left as it was when the result is refused.
    static Result regroup(pugi::xml_document& doc);

private:
    void tell(const std::string& text);
};
