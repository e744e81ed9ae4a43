/*
 * Keeps a list of template keys with references to teammate objects; creation appends to it, and
 * saving, hiding and placing walk it in order. A reference may be empty, so each walk tests it
 * before use. Creation makes the object first and registers it second, so a duplicate is noticed
 * only once its object exists and has to be destroyed again.
 */
#include "actors/teammates/TeammateManager.h"

#include <algorithm>

#include "actors/player/PlayerLogic.h"
#include "actors/teammates/TeammateData.h"
#include "actors/teammates/TeammateLogic.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "world/GameControl.h"

TeammateLogic* TeammateManager::InstantiateTeammate(const std::string& path) {
    auto& eng = engine::Engine::current();
    engine::GameObject* mate = eng.instantiate(path);
    if (!mate) return nullptr;
    auto* tl = mate->getComponent<TeammateLogic>();
    if (!tl) {
        engine::log::error("{} carries no TeammateLogic; it is no teammate", path);
        eng.destroy(mate);
        return nullptr;
    }
    tl->m_active = true;
    if (AddTeammateLogic(*tl)) return tl;
    eng.destroy(mate);
    // AddTeammateLogic refuses only when an entry with this key exists, so the search always finds
    // one. The key is the component's own m_prefabName, not the path argument.
    const auto it = std::ranges::find(s_tls, tl->m_prefabName, &Entry::first);
    return it->second.get();
}

// The map and the follower are set before the duplicate check, so a refused teammate has them too.
// Without a GameControl the teammate is still registered, just not linked.
bool TeammateManager::AddTeammateLogic(TeammateLogic& tl) {
    if (auto* gc = GameControl::s_Instance()) {
        tl.setCurrentMapScript(gc->mapScript());
        if (auto* player = gc->playerControl()) tl.m_follower.reset(&player->gameObject());
    }
    const auto same = [&tl](const Entry& e) { return e.first == tl.m_prefabName; };
    if (std::ranges::any_of(s_tls, same)) {
        engine::log::warn("teammate {} is registered already", tl.m_prefabName);
        return false;
    }
    s_tls.emplace_back(tl.m_prefabName, engine::Ref<TeammateLogic>(&tl));
    // Also applies to a later registration if the teammate in use has been reset to null.
    if (!s_curUsedTeammate) s_curUsedTeammate.reset(&tl);
    return true;
}

void TeammateManager::saveTeammate() {
    for (auto& [path, tl] : s_tls)
        if (auto* t = tl.get()) t->saveData();
}

void TeammateManager::isHideTeamer(bool /*isHide*/) {
    TeammateLogic* used = s_curUsedTeammate.get();
    for (auto& [path, tl] : s_tls) {
        TeammateLogic* t = tl.get();
        if (!t) continue;
        const TeammateData* data = t->m_teamateData.get();
        // The teammate in use is never shown here, only left as it was; one without data counts as
        // unfit.
        if (t != used || !data || !data->isFitToCarry()) t->gameObject().setActive(false);
    }
}

void TeammateManager::resetHomeTeammatePos(const std::vector<engine::Vec2>& pos) {
    // Counts live teammates only: if the second of three entries is empty, the third takes pos[1].
    // Teammates beyond the end of pos are shown but keep their position and m_homePos.
    size_t i = 0;
    for (auto& [path, tl] : s_tls) {
        TeammateLogic* t = tl.get();
        if (!t) continue;
        t->gameObject().setActive(true);
        if (i < pos.size()) {
            const float z = t->transform().position().z;
            if (auto* agent = t->m_navAgent.get()) agent->warp(pos[i]);
            t->transform().setPosition({pos[i].x, pos[i].y, z});
            t->m_homePos = pos[i];
        }
        ++i;
    }
}

void TeammateManager::teammateLeave(TeammateLogic* tl) {
    if (tl) tl->gameObject().setActive(false);
}

TeammateLogic* TeammateManager::curUsedTeammate() { return s_curUsedTeammate.get(); }

void TeammateManager::setCurUsedTeammate(TeammateLogic* tl) { s_curUsedTeammate.reset(tl); }

void TeammateManager::clear() {
    for (auto& [path, tl] : s_tls)
        if (auto* t = tl.get()) t->engine().destroy(&t->gameObject());
    s_tls.clear();
    s_curUsedTeammate.reset();
}
