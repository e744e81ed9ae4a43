// Map switching and the cache of visited maps' states, for the game controller. A switch goes through
// the loading view (at least 2 s of scaled time) and arrives at the entrance's spawn point; one switch
// loads at a time. Every map state visited on the way is cached, and only the arrival at a home map
// writes them all and then the player save ("Progress saved!" 3.5 s later, the controller's delayed call
// "showSaveFail"); the home map's own state stays cached, so what happens at home after the save is kept.
//
//   gc->maps().setNextMap("Prefabs/map/Jungle_03", 0, false, true);
//   gc->maps().toNextMap();
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}
class GameControl;
class MapData;

class MapSwitch {
public:
    explicit MapSwitch(GameControl& gc) : m_gc(gc) {}

    // "Prefabs/LoadingView", kept while it is up; disLoading lets it go.
    void showLoading();
    void disLoading();
    engine::GameObject* loading() const { return m_loading.get(); }

    // The target: a path, its spawn point, whether the change-map button offers the entrance choice, and
    // whether leaving home first opens the expedition page.
    void setNextMap(const std::string& path, int32_t pos, bool showSwitch, bool showPick);
    // The display name of the target, for the entrance choice.
    void setNextMapName(const std::string& name) { m_nextMapName = name; }
    // The next departure from home opens the expedition page; with showSwitch the change-map button
    // offers the entrance choice first (the world map's travel from home).
    void departViaExpeditionPage(bool showSwitch);
    const std::string& nextMap() const { return m_nextMap; }
    int32_t nextMapPos() const { return m_nextMapPos; }
    const std::string& nextMapName() const { return m_nextMapName; }
    bool showsEntranceSwitch() const { return m_showEntranceSwitch; }
    bool opensExpeditionPage() const { return pickItemView; }
    // Switches to the target: refused while another switch loads, for no target (the world map opens)
    // and for a locked one; leaving home with the page due opens it first.
    void toNextMap();
    // The change-map button: the entrance choice when the entrance offers it, else the switch.
    void keyToNextMap();
    // A switch is loading its map.
    bool isSwitchingMap() const { return m_switching; }

    // What outlives a map must not point into it: the context buttons, a gather, fishing, light holes.
    void leaveMap();
    // The HUD's bag button for the current map; at a home map the bag goes to the storehouse and the
    // teammates to their places. True at home.
    bool bindPlace();
    // A UI-node trigger of this map switched a HUD node (entering) or let it go; leaving the map puts
    // back the nodes still switched.
    void uiNodeEntered(const std::string& name, bool enable, bool entered);
    // A running game ends: its cache and switched nodes go.
    void clear();
    // The prologue's maps start again from their content: their state files in the current save slot
    // (kPrologueStateFiles, the state files the Tutorial and Boat maps name) and their cached states go.
    // Nothing else of the slot, no other slot and nothing directly in the write path is touched; a
    // current save path that is no slot folder deletes nothing.
    void forgetPrologueMaps();
    static constexpr std::array<const char*, 2> kPrologueStateFiles{"Tutorial.dat", "Boat.dat"};

    // The map-state cache by state file name: a name already cached keeps its state (with a log line).
    void addMapData(const std::string& name, std::shared_ptr<MapData> data);
    std::shared_ptr<MapData> getMapDataByName(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<MapData>>& cachedMapData() const { return m_cachedMapData; }
    // Writes every cached map state, then the player save; the current map's state stays cached. False,
    // with the save-failed message to the player, when a file could not be written (what could be
    // written is).
    bool saveMapData();

    // Map paths where the darkness is closed (the controller's template field m_needHiedWeatherMapName).
    std::vector<std::string>& hiddenWeatherMaps() { return m_needHiedWeatherMapName; }

private:
    engine::Routine loadDynicMap();

    GameControl& m_gc;
    engine::Ref<engine::GameObject> m_loading;          // the loading view while it is up
    std::vector<std::string> m_needHiedWeatherMapName;  // map paths where the darkness is closed
    std::string m_nextMap;                              // path of the map to switch to
    int32_t m_nextMapPos = 0;                           // spawn point on the target
    bool pickItemView = true;                           // leaving home first opens the expedition page
    bool m_showEntranceSwitch = false;                  // the change-map button first offers the entrance choice
    std::string m_nextMapName;                          // display name of the target
    float loadtime = 0;                                 // scaled seconds when the last map load began
    float m_minLoadTime = 2;                            // seconds the loading view stays up at least
    bool m_switching = false;                           // a switch is loading its map
    std::map<std::string, std::shared_ptr<MapData>> m_cachedMapData;  // by state file name
    // HUD nodes that UI-node triggers of this map switched on entering, with the state they were given.
    std::vector<std::pair<std::string, bool>> m_uiNodesEntered;
};
