// An item definition: everything the player can own, craft, eat or fire is defined once, by its
// definition id. This is the base record (plain materials, task goods); the subclasses add the numbers
// of weapons, equipment, food, medicine, ammunition and blueprints. The records are made by the materials
// parser at start-up, held by the item table (definition id -> record) for the whole process, and only
// read after loading.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/IntList.h"
#include "data/MaterialDataTypes.h"

namespace kro::Common {

class MaterialData {
public:
    virtual ~MaterialData() = default;

    int32_t m_Id = 0;
    std::string m_Name;
    std::string m_Describ;  // placeholders already replaced by the record's numbers
    std::string m_icon;     // sprite resource path
    material_type m_type = material_type::material_type_none;
    IntList m_productMaterialId;   // recipe ingredients; a first entry below 0: no recipe
    IntList m_productMaterialNum;  // count of each ingredient, by index
    int32_t m_WorkBenchIdx = 0;    // ControlBench_type of the bench that makes it
    int32_t m_WorkBenchLevel = 0;
    int32_t m_makeTime = 0;  // production time of timed production; -1: made at once
    int32_t m_starNum = 0;
    int32_t m_SellPrice = 0;
    int32_t m_Capacity = 0;    // how many fit in one bag or storehouse stack
    int32_t m_prodectNum = 0;  // how many one crafting run yields

    int32_t SellPrice() const { return m_SellPrice; }
    void SellPrice(int32_t value) { m_SellPrice = value; }
    int32_t getProdectNum() const { return m_prodectNum; }
    void setProdectNum(int32_t value) { m_prodectNum = value; }
    // 0 (with an error line) for an index the recipe does not have.
    int32_t getProductMaterialNum(int32_t index) const;
    bool needCompos() const { return !m_productMaterialId.empty() && m_productMaterialId[0] >= 0; }

    // Sets m_Describ to the description as the file writes it, with its placeholders replaced by the
    // record's numbers; called once, by the parser, when the numbers are read. The base record has none.
    virtual void replaceAttr(std::string_view written) { m_Describ.assign(written); }

protected:
    // A placeholder's letter ("%n" is 'n') and the whole number written in its place.
    struct Placeholder {
        char letter;
        double value;
    };
    // m_Describ = the text with every placeholder of the list replaced, written in one pass; others ("%%",
    // "%z") stay as they are.
    void replacePlaceholders(std::string_view written, std::span<const Placeholder> placeholders);
    // The entry of an element or ingredient array; 0 (with an error line naming the array) past its end.
    int32_t entry(const IntList& values, int32_t index, std::string_view array) const;
    // Sets the entry; an index past the end is refused with an error line.
    void setEntry(IntList& values, int32_t index, int32_t value, std::string_view array);
    // "%c" min, "%d" max, "%e" fire, "%f" poison, "%g" electric attack (weapons and ammunition), and
    // "%n" the durability when there is one (weapons).
    void replaceAttackPlaceholders(std::string_view written, int32_t minAtk, int32_t maxAtk, const IntList& kangxingAtk,
                                   std::optional<int32_t> durability = std::nullopt);
    // "%a" HP and "%b" power restored, cut to whole numbers toward zero (food and medicine).
    void replaceRestorePlaceholders(std::string_view written, float addPlayerHp, float addPlayerPower);
};

}  // namespace kro::Common
