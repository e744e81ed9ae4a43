// The walkable ground of one map, for path finding: an outline of where agents may walk with obstacle
// polygons cut out of it, both in the owning object's space, kept `m_agentRadius` away from every edge.
// Sits on the map's root in the map's template; the navigation mesh is built when the component is
// enabled and lives until it is disabled. Agents find the surface they stand on by themselves.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class dtNavMeshQuery;

namespace engine {

class NavMeshSurface : public Component {
public:
    std::vector<Vec2> m_walkable;                // the outline, three points or more
    std::vector<std::vector<Vec2>> m_obstacles;  // each one an outline, three points or more
    float m_agentRadius = 0.3f;                  // world units kept clear of obstacles and the outline
    float m_cellSize = 0.1f;                     // world units; finer follows edges closer, costs more

    NavMeshSurface();
    ~NavMeshSurface() override;

    void onEnable() override;
    void onDisable() override;

    bool built() const { return mesh_ != nullptr; }
    // Builds the mesh again from the fields (after changing them at run time); false, with a log line,
    // when the outline gives no walkable ground.
    bool build();

    // The corners of the shortest walk from `from` to `to`, ending at `to` (or the nearest walkable point
    // when `to` lies within the clearance of an edge). False when `to` is off the ground or cut off from
    // `from`; `corners` is then empty.
    bool findPath(Vec2 from, Vec2 to, std::vector<Vec2>& corners) const;
    // True when the point is on the walkable ground or within `tolerance` of it.
    bool reaches(Vec2 point, float tolerance) const;
    // A point pushed off the ground (farther from it than the clearance kept from its edges, within a
    // couple of units): true, with the nearest point of the ground. False on the ground or out of reach.
    bool offGround(Vec2 point, Vec2& nearest) const;

    // The Detour query of the built mesh, for measuring it directly; null before it is built.
    dtNavMeshQuery* detourQuery() const;

    // The enabled surface whose ground is nearest the point (within a couple of units); null when none.
    static NavMeshSurface* under(Vec2 point);

    struct Mesh;

private:
    std::unique_ptr<Mesh> mesh_;
};

}  // namespace engine
