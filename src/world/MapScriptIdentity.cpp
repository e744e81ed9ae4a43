// The map root's authoring operation: the identities of the map's saved objects.
#include <algorithm>
#include <array>

#include "actors/monsters/Monster.h"
#include "story/CinemaTrigger.h"
#include "story/TaskTrigger.h"
#include "world/CollectArea.h"
#include "world/MapScript.h"
#include "world/SaveMapDataTrigger.h"
#include "world/collectPawn.h"
#include "world/headOverMsgTrigger.h"

namespace {

// The kinds in the order they are numbered. The scripted action scenes come first once the game has
// them; cinema triggers, gathering spots and (later) action scenes decide an object's kind alone.
enum Kind { cinema, spot, headMessage, task, saveMarker, monster, spotGroup, kinds };

// The identity of the object's component of that kind; null when it has none.
int32_t* identity(engine::GameObject& o, Kind kind) {
    switch (kind) {
        case cinema:
            if (auto* c = o.getComponent<CinemaTrigger>()) return &c->m_uuid;
            break;
        case spot:
            if (auto* c = o.getComponent<CollectArea>()) return &c->m_uuid;
            break;
        case headMessage:
            if (auto* c = o.getComponent<headOverMsgTrigger>()) return &c->m_uuid;
            break;
        case task:
            if (auto* c = o.getComponent<TaskTrigger>()) return &c->m_uuid;
            break;
        case saveMarker:
            if (auto* c = o.getComponent<SaveMapDataTrigger>()) return &c->m_uuid;
            break;
        case monster:
            if (auto* c = o.getComponent<Monster>(); c && c->m_md) return &c->m_md->m_uuid;
            break;
        case spotGroup:
            if (auto* c = o.getComponent<collectPawn>()) return &c->m_uuid;
            break;
        case kinds:
            break;
    }
    return nullptr;
}

// The kind the object is numbered as and its identity to set, or null when it takes no part.
int32_t* unset(engine::GameObject& o, Kind& kind) {
    for (Kind deciding : {cinema, spot})
        if (int32_t* id = identity(o, deciding)) {
            kind = deciding;
            return *id == -1 ? id : nullptr;
        }
    for (Kind later : {headMessage, task, saveMarker, monster, spotGroup})
        if (int32_t* id = identity(o, later); id && *id == -1) {
            kind = later;
            return id;
        }
    return nullptr;
}

}  // namespace

void MapScript::setuuidWithChildren(engine::GameObject& root, std::vector<engine::GameObject*>& list) {
    bool listed = false;
    for (int k = 0; k < kinds; ++k)
        if (int32_t* id = identity(root, static_cast<Kind>(k))) {
            m_maxuuid = std::max(m_maxuuid, *id);
            listed = listed || k != saveMarker;
        }
    if (listed) list.push_back(&root);
    for (const auto& child : root.children()) setuuidWithChildren(*child, list);
}

void MapScript::setUUID() {
    m_maxuuid = -1;
    std::vector<engine::GameObject*> list;
    setuuidWithChildren(gameObject(), list);
    std::array<std::vector<int32_t*>, kinds> byKind;
    for (engine::GameObject* o : list) {
        Kind kind = kinds;
        if (int32_t* id = unset(*o, kind)) byKind[kind].push_back(id);
    }
    ++m_maxuuid;
    for (const auto& ids : byKind)
        for (int32_t* id : ids) *id = m_maxuuid++;
}

void MapScript::clearUUID() {
    m_maxuuid = -1;
    std::vector<engine::GameObject*> list;
    setuuidWithChildren(gameObject(), list);
    for (engine::GameObject* o : list)
        for (Kind kind : {cinema, spot, headMessage, task, monster})
            if (int32_t* id = identity(*o, kind)) {
                *id = -1;
                break;
            }
}
