/*
 * Keeps two records of the resting triggers in step: the dense vector resting_, whose slot number
 * each trigger holds, and cells_, which lists slots by grid cell. restIfFar puts a trigger in;
 * wake, destruction, a change of map or a check that finds the player near takes it out.
 * beginFrame rechecks a share of the slots in turn, then those in the cells around the player.
 * Removing one trigger can move another to a new slot, so a slot number kept across a removal may
 * name a different trigger.
 */
#include "world/DistanceTriggerGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "world/MapScript.h"
#include "world/RoleDiatnceEvent.h"

namespace {
// The clamp keeps the cast to int64_t defined for huge coordinates and leaves room for both
// indices in one key. NaN would pass through it, so callers test finite first.
constexpr double kFarthestCell = 1 << 30;  // cells beyond this are those at its edge
constexpr uint32_t kNoSlot = ~uint32_t{0};

// Rounds down, not toward zero: -0.5 gives cell -1 and 0.5 gives cell 0. Truncation would make
// cell 0 twice as wide.
int64_t cellIndex(float v) {
    return static_cast<int64_t>(
        std::clamp(std::floor(static_cast<double>(v) / DistanceTriggerGrid::kCell), -kFarthestCell, kFarthestCell));
}
// Distinct cells get distinct keys because y stays within 2^30 either way, less than half of the
// factor 2^32: cell (1, -1) gives 4294967295.
int64_t cellKey(int64_t x, int64_t y) { return x * (int64_t{1} << 32) + y; }
bool finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

int64_t DistanceTriggerGrid::cellOf(engine::Vec2 at) { return cellKey(cellIndex(at.x), cellIndex(at.y)); }

void DistanceTriggerGrid::restIfFar(RoleDiatnceEvent& trigger, MapScript& map, engine::Vec2 at, float distance,
                                    float radius) {
    // A trigger of radius 2 rests beyond distance 6 and wakes at 5, so a player standing at the
    // edge does not flip it every frame. The negated comparisons also turn away a NaN distance or
    // radius.
    if (trigger.resting() || !(distance > radius + kRestMargin) || !(radius <= kMaxRestRadius) || !finite(at) ||
        !trigger.restsWhileFar())
        return;
    for (const engine::GameObject* o = &trigger.gameObject(); o; o = o->parent())
        if (o->getComponent<engine::Rigidbody2D>() || o->getComponent<engine::NavAgent>()) return;
    engine::Engine& eng = trigger.engine();
    auto* grid = eng.system<DistanceTriggerGrid>();
    if (!grid) grid = eng.addSystem(std::make_unique<DistanceTriggerGrid>());
    // The grid measures against one player, the one of map_, so triggers of two maps must not rest
    // in it together.
    if (grid->map_.get() != &map) {
        grid->wakeAll();
        grid->map_.reset(&map);
    }
    grid->add(trigger, at, radius);
    trigger.setResting(true);
}

void DistanceTriggerGrid::wake(RoleDiatnceEvent& trigger) {
    if (!trigger.resting()) return;
    if (auto* grid = trigger.engine().system<DistanceTriggerGrid>()) grid->remove(trigger);
    trigger.setResting(false);
}

// resting_ holds plain pointers, so a trigger has to leave before its memory goes. The flag is
// tested first to spare other components the cast.
void DistanceTriggerGrid::componentDestroyed(engine::Component& component) {
    if (resting_.empty() || !component.resting()) return;
    if (auto* trigger = component.as<RoleDiatnceEvent>()) remove(*trigger);
}

void DistanceTriggerGrid::objectDestroyed(engine::GameObject& object) {
    if (resting_.empty()) return;
    for (auto& c : object.components()) componentDestroyed(*c);
}

void DistanceTriggerGrid::add(RoleDiatnceEvent& trigger, engine::Vec2 at, float radius) {
    const int64_t cell = cellOf(at);
    trigger.restSlot_ = static_cast<uint32_t>(resting_.size());
    resting_.push_back({&trigger, at, radius + kWakeMargin, cell});
    cells_[cell].push_back(trigger.restSlot_);
    // Removals do not lower this until the grid is empty. Too large a value only costs extra cell
    // lookups, while too small a one would miss triggers.
    widest_ = std::max(widest_, radius + kWakeMargin);
}

void DistanceTriggerGrid::remove(RoleDiatnceEvent& trigger) {
    const uint32_t slot = trigger.restSlot_;
    if (slot >= resting_.size() || resting_[slot].trigger != &trigger) return;
    auto unfile = [&](int64_t cell, uint32_t s) {
        auto it = cells_.find(cell);
        if (it == cells_.end()) return;
        std::erase(it->second, s);
        if (it->second.empty()) cells_.erase(it);
    };
    unfile(resting_[slot].cell, slot);
    const uint32_t last = static_cast<uint32_t>(resting_.size() - 1);
    // The last entry fills the gap: removing slot 2 of 5 moves slot 4 there, so its cell list and
    // its trigger's restSlot_ must change from 4 to 2 as well.
    if (slot != last) {
        Resting& moved = resting_[last];
        auto& in = cells_[moved.cell];
        std::replace(in.begin(), in.end(), last, slot);
        moved.trigger->restSlot_ = slot;
        resting_[slot] = moved;
    }
    resting_.pop_back();
    trigger.restSlot_ = kNoSlot;
    if (resting_.empty()) widest_ = 0;
}

void DistanceTriggerGrid::wakeAll() {
    // Clears the links in place; calling remove here would reorder the vector during the walk.
    for (const Resting& r : resting_) {
        r.trigger->restSlot_ = kNoSlot;
        r.trigger->setResting(false);
    }
    resting_.clear();
    cells_.clear();
    widest_ = 0;
    round_ = 0;
}

void DistanceTriggerGrid::check(size_t slot, engine::Vec2 player) {
    Resting& r = resting_[slot];
    const engine::Vec2 at = r.trigger->transform().position().xy();
    if (!finite(at) || engine::Vec2::distance(at, player) <= r.reach) {
        // Taken before remove, which overwrites or pops the entry that r refers to.
        RoleDiatnceEvent& trigger = *r.trigger;
        remove(trigger);
        trigger.setResting(false);
        return;
    }
    if (at.x == r.at.x && at.y == r.at.y) return;
    r.at = at;
    const int64_t cell = cellOf(at);
    if (cell == r.cell) return;
    auto it = cells_.find(r.cell);
    if (it != cells_.end()) {
        std::erase(it->second, static_cast<uint32_t>(slot));
        if (it->second.empty()) cells_.erase(it);
    }
    r.cell = cell;
    cells_[cell].push_back(static_cast<uint32_t>(slot));
}

void DistanceTriggerGrid::beginFrame() {
    if (resting_.empty()) return;
    MapScript* map = map_.get();
    if (!map) {
        // Without its map there is no player to measure against, so the triggers go back to
        // testing for themselves.
        wakeAll();
        return;
    }
    const engine::GameObject* player = map->m_PlayerRole.get();
    if (!player) return;  // no player: every trigger stays outside
    const engine::Vec2 p = player->transform().position().xy();
    if (!finite(p)) return;

    // The round: each resting trigger is looked at again once a second at 60 frames a second.
    for (size_t n = (resting_.size() + 59) / 60; n > 0 && !resting_.empty(); --n) {
        // The count rounds up: 61 resting triggers give (61 + 59) / 60 = 2 checks. The position
        // wraps here because wakes shorten the vector.
        if (round_ >= resting_.size()) round_ = 0;
        const RoleDiatnceEvent* at = resting_[round_].trigger;
        check(round_, p);
        // If the trigger woke, another may now fill this slot, so the round stays here to look at
        // that one next.
        if (round_ < resting_.size() && resting_[round_].trigger == at) ++round_;
    }

    // The cells the player may reach a resting trigger from.
    near_.clear();
    const int64_t x0 = cellIndex(p.x - widest_), x1 = cellIndex(p.x + widest_);
    const int64_t y0 = cellIndex(p.y - widest_), y1 = cellIndex(p.y + widest_);
    // Slots are copied out first because check edits cells_ and its lists, which would upset this
    // walk. The largest possible reach, 19, spans at most 11 cells a side.
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y)
            if (auto it = cells_.find(cellKey(x, y)); it != cells_.end())
                for (uint32_t slot : it->second) near_.push_back(slot);
    // Looked at from the highest slot down: a trigger that wakes takes the last slot's place, which is
    // then either looked at already or not near.
    std::sort(near_.begin(), near_.end(), std::greater<>());
    for (uint32_t slot : near_)
        if (slot < resting_.size()) check(slot, p);
}
