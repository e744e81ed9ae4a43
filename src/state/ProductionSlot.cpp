/*
 * Runs a bench's timed job directly on five PlayerData fields through pointers, so every change is
 * at once a change of the player state and copies of a slot see the same job. Queueing takes the
 * ingredients and sets the start, advancing turns elapsed time into finished units, collecting
 * hands over their products, and cancelling also gives back the unused ingredients. Nothing ticks
 * by itself: finished units appear only once advance has been called with a later game time.
 */
#include "state/ProductionSlot.h"

#include <algorithm>
#include <limits>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "state/PlayerData.h"

using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

const MaterialData* definitionOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? nullptr : it->second.get();
}

}  // namespace

ProductionSlot::ProductionSlot(ControlBench_type bench, int32_t& unit, int32_t& item, int32_t& finished,
                               int32_t& ordered, int32_t& start)
    : m_bench(bench), m_unit(&unit), m_item(&item), m_finished(&finished), m_ordered(&ordered), m_start(&start) {}

std::optional<ProductionSlot> ProductionSlot::of(ControlBench_type bench) {
    using P = PlayerData;
    if (bench == ControlBench_type_cooking)
        return ProductionSlot(bench, P::m_curMakeFoodTime_zaotai, P::m_foodId_zaotai, P::m_finFoodNum_zaotai,
                              P::m_mainFoodNum_zaotai, P::m_lastFinTime_zaotai);
    if (bench == ControlBench_type_mechanics)
        return ProductionSlot(bench, P::m_curMakeFoodTime_gongzuo, P::m_foodId_gongzuo, P::m_finFoodNum_gongzuo,
                              P::m_mainFoodNum_gongzuo, P::m_lastFinTime_gongzuo);
    return std::nullopt;
}

std::optional<ProductionSlot> ProductionSlot::forRecipe(const MaterialData& recipe) {
    if (recipe.m_WorkBenchIdx == ControlBench_type_cooking) return of(ControlBench_type_cooking);
    if (recipe.m_WorkBenchIdx == ControlBench_type_mechanics && recipe.m_makeTime != -1)
        return of(ControlBench_type_mechanics);
    return std::nullopt;
}

bool ProductionSlot::queue(const MaterialData& recipe, int32_t n, int32_t now) {
    auto slot = forRecipe(recipe);
    if (!slot || slot->m_bench != m_bench || n < 1 || blocks(recipe.m_Id)) return false;
    // A unit time of 0 would never finish a unit (and divides by nothing), a negative one never ends.
    const int64_t unit = int64_t{recipe.m_makeTime} * kSecondsPerMinute;
    if (unit <= 0 || unit > kIntMax) {
        engine::log::error("item {} has the make time {}; timed production needs one minute or more", recipe.m_Id,
                           recipe.m_makeTime);
        return false;
    }
    // An idle slot skips this limit because its old count is overwritten, not added to.
    if (!idle() && int64_t{*m_ordered} + n > kIntMax) return false;
    // Comes after every other check because it takes the ingredients; nothing below can fail. The
    // false keeps it from adding the product, which collect or cancel adds later.
    if (!playerMaterialManager::Intance().CompositeMaterial(recipe.m_Id, n, false)) return false;
    if (idle()) {
        *m_item = recipe.m_Id;
        *m_ordered = n;
        *m_finished = 0;
        *m_unit = static_cast<int32_t>(unit);
        *m_start = now;
        return true;
    }
    // Nothing was in progress on a done job, so its new units count from now.
    if (done()) *m_start = now;
    *m_ordered += n;
    return true;
}

void ProductionSlot::advance(int32_t now) {
    // A unit time below 1 comes only from a damaged save; such a job can still be cancelled.
    if (idle() || *m_ordered <= 0 || *m_unit <= 0) return;
    // With a unit of 120, a start of 1000 and now 1300, k is 2. If units remain after those two,
    // the start moves to 1240, so the 60 seconds already spent count for the next unit.
    const int64_t k = (int64_t{now} - *m_start) / *m_unit;
    if (k <= 0) return;
    if (*m_finished < *m_ordered) {
        *m_finished = static_cast<int32_t>(std::min<int64_t>(*m_ordered, *m_finished + k));
        if (*m_finished < *m_ordered) {
            *m_start = static_cast<int32_t>(*m_start + k * *m_unit);
            return;
        }
    }
    *m_start = now;
}

// Takes only the finished units out of the job: with 5 ordered and 2 finished it leaves 3 ordered
// and 0 finished. The start is left alone, so the unit in progress loses no time.
int32_t ProductionSlot::collect() {
    const int32_t units = std::min(*m_finished, *m_ordered);
    if (idle() || units < 1) return 0;
    const MaterialData* data = definitionOf(*m_item);
    const int64_t products = data ? int64_t{units} * data->getProdectNum() : 0;
    playerMaterialManager::Intance().AddMaterial(*m_item, static_cast<int32_t>(std::min(products, kIntMax)));
    *m_ordered -= units;
    *m_finished = 0;
    if (*m_ordered <= 0) clear();
    return static_cast<int32_t>(std::min(products, kIntMax));
}

std::optional<ProductionSlot::Refund> ProductionSlot::cancel() {
    if (idle()) return std::nullopt;
    auto& store = playerMaterialManager::Intance();
    Refund refund;
    refund.product = *m_item;
    const MaterialData* data = definitionOf(*m_item);
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its low
    // bound to be no greater than its high one.
    const int32_t units = std::clamp(*m_finished, 0, std::max(*m_ordered, 0));
    if (units > 0 && data) {
        refund.products = static_cast<int32_t>(std::min(int64_t{units} * data->getProdectNum(), kIntMax));
        store.AddMaterial(*m_item, refund.products);
    }
    // Must be read before clear, which wipes the item and counts it is worked out from.
    refund.ingredients = tiedUp();
    for (const auto& [id, q] : refund.ingredients) {
        const MaterialData* ingredient = definitionOf(id);
        // Blueprints stay listed in the refund but are not added, because useMaterials leaves them
        // in the store when a job is queued.
        if (q > 0 && ingredient && ingredient->m_type != kro::material_type::material_type_tuzhi)
            store.AddMaterial(id, q);
    }
    clear();
    return refund;
}

playerMaterialManager::Costs ProductionSlot::tiedUp() const {
    if (idle()) return {};
    return playerMaterialManager::ingredientsOf(*m_item, std::max(*m_ordered - *m_finished, 0));
}

double ProductionSlot::progress(int32_t now) const {
    if (*m_unit <= 0) return 0;
    return static_cast<double>(int64_t{now} - *m_start) / *m_unit;
}

int64_t ProductionSlot::unfinishedSeconds() const {
    // The subtraction and the product are made in 64 bits, and a finished count above the ordered
    // one gives 0 instead of a negative time.
    return std::max<int64_t>(int64_t{*m_ordered} - *m_finished, 0) * *m_unit;
}

// With 3 unfinished units of 120 seconds, a start of 1000 and now 1060, this is 360 + 1000 - 1060
// = 300. It turns negative when the clock has passed the due time and advance has not yet run.
int64_t ProductionSlot::secondsLeft(int32_t now) const { return unfinishedSeconds() + *m_start - now; }

// The item of -1 is what makes the slot idle. The unit time keeps its old value, which queue
// replaces when the next job starts.
void ProductionSlot::clear() {
    *m_item = -1;
    *m_ordered = 0;
    *m_finished = 0;
    *m_start = -1;
}
