// The prologue's map switches by the game controller: from the ship cinematic onto the boat, and from
// the boat to the first landing.
#include <algorithm>

#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "world/GameControl.h"
#include "world/LightManager.h"

namespace {

constexpr const char* kBoat = "Prefabs/map/Boat";
constexpr const char* kLanding = "Prefabs/map/Seaside_01";
constexpr int32_t kLandingSpawn = 1;
constexpr int32_t kLandingPower = 70;
constexpr int32_t kLandingHp = 100;

}  // namespace

// The ocean effect and the camera's shake on the boat come with the prologue's scenes.
void GameControl::changeMapTech2() {
    auto& maps = PlayerData::m_curUnlockMap;
    if (std::find(maps.begin(), maps.end(), "Prefabs/map/Tutorial") == maps.end())
        maps.emplace_back("Prefabs/map/Tutorial");
    leaveMap();
    if (auto* map = m_mapScript.get()) engine().destroy(&map->gameObject());
    m_mapScript.reset();
    startRoutine("loadTeachMap2");
}

// The boat, at once; the player, whose place on the last map means nothing here, goes to its spawn point.
engine::Routine GameControl::loadTeachMap2() {
    MapScript* root = placeMap(engine().instantiate(kBoat));
    if (!root) engine::log::error("{} gives no map root", kBoat);
    if (engine::GameObject* player = playerObject(); player && root)
        player->transform().setPosition(root->getSpawnPosition(0));
    co_await engine::nextFrame();
}

void GameControl::changeStartMap() {
    if (auto* clock = TimeUnit::s_Instance()) clock->resumeGameTime();
    LightManager::resumeDarkEft();
    PlayerData::setPower(kLandingPower);
    kro::Global::m_isInTeach = false;
    PlayerData::addCurHp(kLandingHp);
    for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot) {
        PlayerData::setUsedWeapon(slot, -1, true);
        PlayerData::setCurUsedBulletNum(slot, 0);
        PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] = -1;
    }
    PlayerData::setCurUsedWeaponPosIdx(-1);
    playerMaterialManager::Intance().clearAll();
    PlayerData::m_bagData.clear();
    setNextMap(kLanding, kLandingSpawn, false, true);
    toNextMap();
}
