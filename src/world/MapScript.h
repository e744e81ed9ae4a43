// The root of a loaded map: it owns the map's saved state (MapData), links the map's objects to itself,
// sets the camera's edges and the map's music, places the markers of the followed tasks and keeps the
// monsters that show only at certain hours. A component on the root of every map template
// ("Prefabs/map/<Name>"); it lives from the map's creation to its destruction at the next map switch.
//
// At creation (before any object of the map has its first frame) the state is taken from the game
// controller's cache of visited maps, else from the state file `m_savedFileName` in the current save
// folder, else made fresh; either way it goes into the cache, so the map's triggers, spots and monsters
// find their records on their first frame:
//
//   auto* map = dynamic_cast<MapScript*>(m_mapLogic.get());   // in a kro::BaseScript of the map
//   if (map && map->cheackTaskTriggerEnable(m_uuid)) map->removeTaskTrigger(m_uuid);
//
// The template sets the state file name (it begins with the map's name, which the controller takes as
// the map's short name), the spawn points, the playable rectangle (centre and size, world units), the
// map type, the display-name key and the mini map's picture and number.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/DataBundle.h"
#include "world/MapData.h"
#include "world/MapType.h"

class CollectArea;
class Monster;

class MapScript : public engine::Component {
public:
    std::string m_savedFileName = "map1.dat";
    std::shared_ptr<MapData> m_mapData;
    engine::Ref<engine::GameObject> m_PlayerRole;                     // set by the game controller
    std::vector<engine::Ref<engine::GameObject>> m_roleInitPosstion;  // spawn points; 0 is the default
    engine::Ref<engine::GameObject> m_teachPosition;  // where a game starts before the move lesson, or none
    engine::Vec2 m_mapCenter{};                       // of the playable rectangle
    engine::Vec2 m_mapSize{};
    engine::SpritePtr m_minMapSprite;
    // Identities: after setUUID one past the last one given; each corpse's spot takes the next.
    int32_t m_maxuuid = 0;
    std::string m_name;  // the display name's key; its text from creation on
    int32_t mapid = 0;
    MapType m_mapType = MapType_none;
    std::vector<engine::Ref<Monster>> m_showLimiteByTimeMonster;  // monsters with hours of their own
    std::vector<engine::Ref<engine::GameObject>> m_taskTipList;   // the task markers now placed
    // Gathering: the current spot, the others the player stands at (oldest first), and whether the
    // controller may hand the collect button on after a collection (cleared when a collection has
    // promoted a queued spot already).
    engine::Ref<CollectArea> m_curCollectAble;
    std::vector<engine::Ref<CollectArea>> m_curCollectList;
    bool isCanCheck = true;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The state of the cache, the file or a fresh one; it joins the cache (awake runs it).
    void loadDataFromFile();
    // Writes the state file now; false, with an error line, when it could not be written.
    bool saveDataToFile() const;

    // The world position of spawn point `index`; an index the map does not have, or an unset point,
    // falls back to spawn point 0 (with a warning), and a map without spawn points to its centre.
    engine::Vec3 getSpawnPosition(int32_t index) const;
    // The distance in the x-y plane between the object and the player (m_PlayerRole); without a
    // player, farther than anything.
    float getDistanceToRole(const engine::GameObject& o) const;

    bool cheackCinemaTriggerEnable(int32_t uuid) const;
    void rmoveCinemaTrigger(int32_t uuid);
    bool cheackTaskTriggerEnable(int32_t uuid) const;
    void removeTaskTrigger(int32_t uuid);
    bool cheackOverHeadTriggerEnable(int32_t uuid) const;
    void removeOverHeadTextTrigger(int32_t uuid);
    bool isSaveMapTriggerEnable(int32_t uuid) const;
    void removeSaveMapDataTrigger(int32_t uuid);

    // Gathering spots' records: the first of the identity (null for -1 or none); a new one appended.
    std::shared_ptr<CollectData> findCollectDataByUUID(int32_t uuid) const;
    std::shared_ptr<CollectData> createCollectData();
    CollectArea* CurActiveCollectArea() const;
    void CurActiveCollectArea(CollectArea* spot);
    // Finishes the current spot: with a collecting animation its finishing one plays towards the player
    // (the spot is collected at its end); else it is collected now and the first queued spot, if any,
    // becomes current with the collect button offered.
    void CollectedCurCollectArea();
    // What was left in the pick-up dialog stays at the current spot.
    void unFinishCollectCurCollectArea(const std::map<int32_t, int32_t>& left);

    // A monster's first frame: it takes its saved record, stays dead for this visit or revives, and
    // one with hours of its own is shown or hidden by the clock.
    void OnMonsterStart(Monster& m);
    // A monster's death: its record marks the time, the kill is counted and told ("PlayerDataChanged"
    // of type 6), it leaves its corpse (saying its last line, when it has one) and a death cinema it
    // names opens.
    void OnMonsterDie(Monster& m, const std::string& line);
    // The corpse: the monster's skeleton playing its death, a gathering spot of its drops that is gone
    // once collected and never saved, marked with the pick-up icon when there is something to take.
    CollectArea* leaveCorpse(const Monster& m, const std::string& line);
    // A floating damage number (the game controller's) at a world position.
    void showDamage(int32_t damage, engine::Vec3 pos, const std::string& path, bool isTx) const;
    // Whether a monster shows now: always without hours; never while dead; else between its hours.
    bool checkMonsterShow(const Monster& m) const;
    // Every game hour: shows and hides the monsters with hours of their own.
    void updateTimeLimiteMonsterShow();
    // Replaces the markers of the main task and the followed side task ("TaskChanged" listener).
    void refreshTaskTip(const std::string& name, kro::DataBundle* bundle);

    // Authoring (the identities are part of the map template; nothing in play calls these). setUUID gives
    // every saved object of the map without an identity the next free one, kind after kind (cinema
    // triggers, gathering spots, head messages, task triggers, save-map markers, monsters, spot groups),
    // each kind in walk order, and never changes one that is set; clearUUID sets them back to -1 (save-map
    // markers and spot groups keep theirs). setuuidWithChildren lists, root first and each object before
    // its children, the objects that carry a saved component, and raises m_maxuuid to the largest
    // identity they carry.
    void setUUID();
    void clearUUID();
    void setuuidWithChildren(engine::GameObject& root, std::vector<engine::GameObject*>& list);

    // The music of a kind of map ("bgm_Wharf", ...); null for MapType_none, which keeps what plays.
    static const char* musicOf(MapType type);
    // UTC seconds since 1970-01-01, with fraction.
    static double utcNow();

private:
    void placeTaskTips(int32_t taskId, engine::Vec3 localPosition);
    void playMapMusic() const;
};
