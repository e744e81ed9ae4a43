/*
 * Builds a flat Detour navigation mesh from an outline and obstacle polygons, and answers path and
 * nearest-point questions on it. build runs the Recast steps in world space and stores the result
 * in mesh_; each query first snaps its points to a polygon through Mesh::nearest and fails while
 * there is no mesh. Enabled surfaces are kept in one shared list, which under searches to find the
 * ground below a point. Enabling a surface builds its mesh if needed, and disabling it drops the
 * mesh.
 */
#include "engine/nav/NavMeshSurface.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The libraries are built with 32-bit polygon references; the headers must agree.
static_assert(sizeof(dtPolyRef) == 4);

// The plane of the game is Recast's x-z plane: a point (x, y) is (x, 0, y) there.
namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxQueryNodes = 4096;
constexpr float kCellHeight = 0.1f;
// The most cells along one side of the grid, and in all: some 130 MB of the grid at most.
constexpr double kMaxCellsPerSide = 0xFFFE;
constexpr double kMaxCells = 4096.0 * 4096.0;
constexpr float kFindRange = 2.0f;  // how far off the ground an agent may stand and still find it

// The list holds plain pointers and owns nothing, so a surface must take itself out before it
// dies. The static inside the function is made on first use, whatever the order of start-up.
std::vector<NavMeshSurface*>& liveSurfaces() {
    static std::vector<NavMeshSurface*> list;
    return list;
}

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise. For
// (0,0), (1,0), (0,1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a counter-clockwise triangle. Points on an edge count as inside, so an ear that another
// corner merely touches is refused.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a simple polygon of either winding; appends counter-clockwise triangles.
void triangulate(std::vector<Vec2> poly, std::vector<Vec2>& triangles) {
    // Twice the signed area, negative for a clockwise outline; a counter-clockwise unit square
    // gives 2. The ear test below relies on counter-clockwise order.
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(poly.begin(), poly.end());
    while (poly.size() > 3) {
        size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j)
                if (j != i && j != (i + 1) % n && j != (i + n - 1) % n && insideTriangle(poly[j], a, b, c))
                    empty = false;
            if (!empty) continue;
            triangles.insert(triangles.end(), {a, b, c});
            poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped
    }
    // The last three corners form the final triangle, unless they lie on one line. After an early
    // break more than three are left, and they are not added.
    if (poly.size() == 3 && cross(poly[0], poly[1], poly[2]) > 0)
        triangles.insert(triangles.end(), poly.begin(), poly.end());
}

// The library's free function is part of the type, so the owning pointer needs no stored deleter
// and every early return in build releases what it holds.
template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

}  // namespace

// The query keeps a pointer to the navigation mesh; being declared after it, it is destroyed
// first.
struct NavMeshSurface::Mesh {
    Owned<dtNavMesh, dtFreeNavMesh> nav;
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
    dtQueryFilter filter;
    float tolerance = 0;  // a goal this near the ground counts as on it

    // Detour searches a box, so its corners reach farther than the range. The final distance check
    // makes it a circle: with a range of 2, ground off by (1.8, 1.8) is in the box but about 2.55
    // away, and is refused. A search that finds nothing still succeeds with a zero reference,
    // hence the test of ref.
    bool nearest(Vec2 p, float range, dtPolyRef& ref, Vec2& onMesh) const {
        const float centre[3] = {p.x, 0, p.y};
        const float extents[3] = {range, 1, range};
        float pt[3];
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(centre, extents, &filter, &ref, pt)) || !ref) return false;
        onMesh = {pt[0], pt[2]};
        return Vec2::distance(p, onMesh) <= range;
    }
};

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() { std::erase(liveSurfaces(), this); }

// The surface is listed even when building fails, so a later successful build makes it findable
// without enabling it again; until then under skips it.
void NavMeshSurface::onEnable() {
    if (!mesh_) build();
    liveSurfaces().push_back(this);
}

void NavMeshSurface::onDisable() {
    std::erase(liveSurfaces(), this);
    mesh_.reset();
}

// Drops the old mesh first and stores the new one only at the very end, so any failure leaves the
// surface without a mesh. The way goes from triangles to a grid of cells, then to regions,
// contours and polygons, and last to Detour's data.
bool NavMeshSurface::build() {
    mesh_.reset();
    const std::string where = gameObject().path();
    if (m_walkable.size() < 3 || m_cellSize <= 0) {
        log::error("navigation surface '{}': the walkable outline needs three points and a positive cell size", where);
        return false;
    }
    const Transform& t = transform();
    // Corners are taken to world space here, once: moving the object later does not move the mesh
    // until it is built again.
    auto world = [&](Vec2 local) { return t.transformPoint({local.x, local.y, 0}).xy(); };

    std::vector<Vec2> ground;
    std::vector<Vec2> outline;
    for (Vec2 p : m_walkable) outline.push_back(world(p));
    triangulate(outline, ground);
    if (ground.empty()) {
        log::error("navigation surface '{}': the walkable outline encloses no area", where);
        return false;
    }
    float bmin[3] = {outline[0].x, -1, outline[0].y}, bmax[3] = {outline[0].x, 1, outline[0].y};
    for (Vec2 p : outline) {
        bmin[0] = std::min(bmin[0], p.x), bmin[2] = std::min(bmin[2], p.y);
        bmax[0] = std::max(bmax[0], p.x), bmax[2] = std::max(bmax[2], p.y);
    }
    // Two empty cells on every side keep the outline away from the border of the grid.
    for (int i : {0, 2}) bmin[i] -= m_cellSize * 2, bmax[i] += m_cellSize * 2;

    // The grid, counted before anything is made of it: a template may give any outline, cell size and
    // agent radius, and recast would allocate (or overflow on) whatever they come to.
    const double cellsX = (static_cast<double>(bmax[0]) - bmin[0]) / m_cellSize;
    const double cellsZ = (static_cast<double>(bmax[2]) - bmin[2]) / m_cellSize;
    // Rounded up so that the clearance is not less than the radius: 0.25 with cells of 0.1 gives 3
    // cells. A negative radius counts as zero.
    const double radiusCells = std::ceil(std::max(0.0f, m_agentRadius) / static_cast<double>(m_cellSize));
    // Written as a negated "within limits" so that a NaN, which fails every comparison, is refused
    // too. With cells of 0.1, an outline of 100 by 100 units needs about 1004 by 1004 cells and
    // passes; 500 by 500 needs some 25 million and does not.
    if (!(cellsX <= kMaxCellsPerSide && cellsZ <= kMaxCellsPerSide && cellsX * cellsZ <= kMaxCells &&
          radiusCells <= kMaxCellsPerSide)) {
        log::error(
            "navigation surface '{}': the outline and the agent radius come to too many cells of {} units; use "
            "larger cells",
            where, m_cellSize);
        return false;
    }

    rcConfig cfg{};
    cfg.cs = m_cellSize;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = 45;
    // Height and climb are counted in cells of kCellHeight: 1 unit and 0.2 units. They are turned
    // back into units for Detour further down.
    cfg.walkableHeight = 10;
    cfg.walkableClimb = 2;
    cfg.walkableRadius = static_cast<int>(radiusCells);
    // Capped before the cast, since a tiny cell size would give a number too large for an int.
    cfg.maxEdgeLen = static_cast<int>(std::min(12.0 / m_cellSize, kMaxCellsPerSide));
    cfg.maxSimplificationError = m_cellSize;
    // Both are numbers of cells: isolated patches smaller than 4 are dropped, and regions smaller
    // than 20 are merged into a neighbour where possible.
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 20;
    cfg.maxVertsPerPoly = 6;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    std::vector<float> verts;
    for (Vec2 p : ground) verts.insert(verts.end(), {p.x, 0, p.y});
    std::vector<unsigned char> areas(ground.size() / 3, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb))
        return false;

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    for (const auto& obstacle : m_obstacles) {
        if (obstacle.size() < 3) {
            log::warn("navigation surface '{}': an obstacle with fewer than three points is left out", where);
            continue;
        }
        std::vector<Vec2> shape, pieces;
        for (Vec2 p : obstacle) shape.push_back(world(p));
        triangulate(shape, pieces);
        // Recast marks convex shapes only, so a concave obstacle goes in as triangles; an L of six
        // corners becomes four. The height range of -1 to 1 spans the ground at 0.
        for (size_t i = 0; i + 2 < pieces.size(); i += 3) {
            float tri[9];
            for (int k = 0; k < 3; ++k)
                tri[k * 3] = pieces[i + k].x, tri[k * 3 + 1] = 0, tri[k * 3 + 2] = pieces[i + k].y;
            rcMarkConvexPolyArea(&ctx, tri, 3, -1, 1, RC_NULL_AREA, *chf);
        }
    }
    // Marked before eroding, so the clearance is kept from the obstacles as well as from the outline.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
    Owned<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return false;
    if (poly->npolys == 0) {
        log::error("navigation surface '{}': nothing is left to walk on once the clearance is kept", where);
        return false;
    }
    // Recast leaves the flags at zero, and the default filter passes only polygons with some flag
    // set; without this no query would find any ground.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    // The ground is flat: without height detail Detour splits the polygons into triangles itself.
    params.walkableHeight = cfg.walkableHeight * cfg.ch;
    params.walkableRadius = m_agentRadius;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        log::error("navigation surface '{}': the navigation data could not be made", where);
        return false;
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->nav.reset(dtAllocNavMesh());
    // With this flag the navigation mesh owns the buffer once init succeeds. On failure it is
    // still ours, so it is freed by hand.
    if (dtStatusFailed(mesh->nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    mesh->query.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(mesh->query->init(mesh->nav.get(), kMaxQueryNodes))) return false;
    // The ground was shrunk by the radius, and the grid may shift its edge a little more. With a
    // radius of 0.3 and cells of 0.1 a goal up to 0.5 away still counts.
    mesh->tolerance = m_agentRadius + m_cellSize * 2;
    mesh_ = std::move(mesh);
    return true;
}

bool NavMeshSurface::reaches(Vec2 point, float tolerance) const {
    dtPolyRef ref;
    Vec2 on;
    return mesh_ && mesh_->nearest(point, tolerance, ref, on);
}

// True only between the tolerance and kFindRange: with a tolerance of 0.5, a point 1.2 away is off
// the ground, while 0.4 and 2.5 both give false.
bool NavMeshSurface::offGround(Vec2 point, Vec2& nearest) const {
    dtPolyRef ref;
    return mesh_ && mesh_->nearest(point, kFindRange, ref, nearest) &&
           Vec2::distance(point, nearest) > mesh_->tolerance;
}

// The start may be up to kFindRange off the ground, but the goal only within the tolerance. Detour
// first finds the chain of polygons, then pulls the path straight through it.
bool NavMeshSurface::findPath(Vec2 from, Vec2 to, std::vector<Vec2>& corners) const {
    corners.clear();
    if (!mesh_) return false;
    dtPolyRef startRef, endRef;
    Vec2 start, end;
    if (!mesh_->nearest(from, kFindRange, startRef, start)) return false;
    if (!mesh_->nearest(to, mesh_->tolerance, endRef, end)) return false;
    const float s[3] = {start.x, 0, start.y}, e[3] = {end.x, 0, end.y};
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status = mesh_->query->findPath(startRef, endRef, s, e, &mesh_->filter, polys, &count, kMaxPathPolys);
    // Detour also reports success for a partial path that ends as near the goal as it could get,
    // so the last polygon must be the goal's own.
    if (dtStatusFailed(status) || count == 0 || polys[count - 1] != endRef) return false;  // cut off
    float straight[kMaxPathPolys * 3];
    int corner = 0;
    status = mesh_->query->findStraightPath(s, e, polys, count, straight, nullptr, nullptr, &corner, kMaxPathPolys);
    if (dtStatusFailed(status) || corner == 0) return false;
    // The first corner is the snapped start itself.
    for (int i = 0; i < corner; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 2]});
    return true;
}

dtNavMeshQuery* NavMeshSurface::detourQuery() const { return mesh_ ? mesh_->query.get() : nullptr; }

NavMeshSurface* NavMeshSurface::under(Vec2 point) {
    NavMeshSurface* best = nullptr;
    float bestDistance = kFindRange;
    for (NavMeshSurface* s : liveSurfaces()) {
        dtPolyRef ref;
        Vec2 on;
        if (!s->mesh_ || !s->mesh_->nearest(point, kFindRange, ref, on)) continue;
        float d = Vec2::distance(point, on);
        // On a tie the surface enabled earlier wins. The test of best lets in ground at exactly
        // kFindRange.
        if (!best || d < bestDistance) best = s, bestDistance = d;
    }
    return best;
}

}  // namespace engine
