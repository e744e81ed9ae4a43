// The timed production of the two benches that make goods over game time: the stove (the cooking bench,
// PlayerData's fields ending in _zaotai) and the mechanics bench (_gongzuo). Each has one slot of five
// fields in the player state; a ProductionSlot is a handle on one of them and holds every rule of it:
// which recipes go to it, queueing, the advance with the game clock, collecting and cancelling. The
// crafting dialog queues, collects and cancels; the game controller's per-frame step advances the stove's
// slot, then the mechanics bench's. A small value; the fields it names live with the player state.
//
// A slot is idle (item -1), running (finished below ordered) or done (finished = ordered). A unit is one
// craft of the recipe, yielding its product count; ordered and finished count units. Times are game
// seconds of the clock (TimeUnit::GameTime).
//
//   if (auto slot = ProductionSlot::forRecipe(*recipe)) slot->queue(*recipe, 3, now);
//   ProductionSlot::of(ControlBench_type_cooking)->advance(TimeUnit::GameTime.AllTime());
//   if (auto slot = ProductionSlot::of(ControlBench_type_cooking)) n = slot->collect();
#pragma once

#include <cstdint>
#include <optional>

#include "data/ControlBench_type.h"
#include "data/MaterialData.h"
#include "state/playerMaterialManager.h"

class ProductionSlot {
public:
    // What a cancelled job gave back to the store.
    struct Refund {
        int32_t product = -1;                      // definition id of the product
        int32_t products = 0;                      // finished units times the yield
        playerMaterialManager::Costs ingredients;  // each ingredient entry in recipe order, 0 included
    };

    // The slot of the bench; none for the benches that make everything at once (sewing, chemistry).
    static std::optional<ProductionSlot> of(ControlBench_type bench);
    // The slot a recipe's make goes to: the stove for every cooking recipe, the mechanics bench for a
    // mechanics recipe with a make time; none for a recipe made at once.
    static std::optional<ProductionSlot> forRecipe(const kro::Common::MaterialData& recipe);

    ControlBench_type bench() const { return m_bench; }
    int32_t unitSeconds() const { return *m_unit; }
    int32_t itemId() const { return *m_item; }
    int32_t finished() const { return *m_finished; }
    int32_t ordered() const { return *m_ordered; }
    int32_t start() const { return *m_start; }  // the game second the unit in progress counts from

    bool idle() const { return *m_item == -1; }
    bool done() const { return !idle() && *m_finished >= *m_ordered; }
    // A job of another item is in the slot, so no other recipe of the bench can be queued.
    bool blocks(int32_t recipeId) const { return !idle() && *m_item != recipeId; }

    // Puts n units of the recipe into the slot and takes their ingredients from the store at once. An
    // idle slot starts the job now; a job of the same item grows (a done one starts its new units now).
    // False, changing nothing, when the recipe does not go to this slot, n is below 1, its make time is
    // not at least a minute, another item is in the slot, or the store does not cover the ingredients.
    bool queue(const kro::Common::MaterialData& recipe, int32_t n, int32_t now);
    // Finishes the units whose time has passed since the start, keeping the time beyond the last whole
    // unit for the next one; once every unit is done the start follows the clock.
    void advance(int32_t now);
    // Puts the finished units' products into the store; the unit in progress keeps its start, and a job
    // with nothing left ordered leaves the slot idle. The products added; 0 when nothing was finished.
    int32_t collect();
    // Empties the slot: the finished units' products and the unfinished units' ingredients go back to
    // the store (blueprints, which queueing never took, are not added). None for an idle slot.
    std::optional<Refund> cancel();

    // Each ingredient of the job's recipe times the units not yet finished, in recipe order.
    playerMaterialManager::Costs tiedUp() const;
    // How far the unit in progress is: the unit times that have passed since the start (1 or more once
    // it is due).
    double progress(int32_t now) const;
    // Game seconds until every ordered unit is done.
    int64_t secondsLeft(int32_t now) const;
    // Game seconds the unfinished units take from their start.
    int64_t unfinishedSeconds() const;

private:
    ProductionSlot(ControlBench_type bench, int32_t& unit, int32_t& item, int32_t& finished, int32_t& ordered,
                   int32_t& start);
    void clear();

    ControlBench_type m_bench;
    int32_t* m_unit;
    int32_t* m_item;
    int32_t* m_finished;
    int32_t* m_ordered;
    int32_t* m_start;
};
