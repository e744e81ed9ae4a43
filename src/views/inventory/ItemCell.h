// How one item shows in a cell of the goods grids (the bag, the storehouse, the expedition page) and in
// the order those grids list their goods. A cell has the children "icon" (image), "Text" (the count),
// "name", "stars" (its children are the star marks, in order) and the durability bar "njdbg" with "njd"
// (a filled image). Stateless.
//
//   ItemCell::show(*cell, *definition, 25, true, std::nullopt);   // no durability bar
//   ItemCell::sortByStars(cells, [](const slotItem& s) { return s.m_Dataidx; });
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "actors/teammates/TeammateData.h"
#include "data/MaterialData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "state/MaterialBase.h"

class ItemCell {
public:
    // The definition of the id; null, with an error line, when the item table has none.
    static const kro::Common::MaterialData* definitionOf(int32_t id);
    // The maximum durability of a weapon or equipment definition; 0 for any other.
    static int32_t fullDurability(const kro::Common::MaterialData& data);

    // Shows "icon", "name" and "stars" for the definition, "Text" with the count when showCount (hidden
    // otherwise), and the durability bar filled to durability / full durability when a durability is
    // given (hidden otherwise).
    static void show(engine::GameObject& cell, const kro::Common::MaterialData& data, int32_t count, bool showCount,
                     std::optional<int32_t> durability);
    // Hides the six children.
    static void hide(engine::GameObject& cell);
    // The cell's button, interactable and without tap listeners, ready to be filled; null without one.
    static engine::ui::Button* resetButton(engine::GameObject& cell);
    // Whether a cell of the item may be tapped while the dialog serves the teammate: not for a weapon
    // the teammate cannot hold (nor for any weapon when no teammate is there).
    static bool teammateMayTake(const MaterialBase* mb, const TeammateData* mate);
    // Shows the first count star marks under stars and hides the others.
    static void showStars(engine::GameObject* stars, int32_t count);

    // Puts the filled entries at the front in ascending order of their definition's stars, keeping the
    // order of equal ones; the first entry whose id is below 0 (an empty cell) and all after it stay.
    template <typename T, typename IdOf>
    static void sortByStars(std::vector<T>& entries, IdOf idOf) {
        auto end = std::find_if(entries.begin(), entries.end(), [&](const T& e) { return idOf(e) < 0; });
        std::stable_sort(entries.begin(), end,
                         [&](const T& a, const T& b) { return starsOf(idOf(a)) < starsOf(idOf(b)); });
    }

private:
    static int32_t starsOf(int32_t id);
};
