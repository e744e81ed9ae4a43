// The mini-map dialog: the picture of the map the player is on, with the player's marker at his place and
// heading, markers for the map's exits, its areas and the places of the main task and the followed side
// task (a tap on a marker writes a line about it), and a second page with the foods found on the map and
// its monsters with their attack, defence and drops (a tap on a food opens its description). Opening it
// completes the mini-map lesson. A dialog of the view stack (kind ui_view_dialg_miniMap, template
// "Prefabs/view/miniMap"), opened by the game controller on the HUD's mini-map button; the stack owns it
// until its close button. Its markers are a snapshot of the moment it opened.
//
//   minMap::showMinMap(map, {player.x, player.y}, playerRotation);   // read at its first frame
//
// A world position p lies on the marker layer (origin at the picture's centre, the picture's scale) at
// p - map position - m_mapCenter, scaled on each axis by the picture's size over the map's m_mapSize.
// The markers are copies of their object templates (m_entranceFlag, m_mainTaskFlag, ...) put under
// m_markerLayer, later ones above earlier ones.
//
// The world overview ("Canvas/bigMapScroll", shown by keyShowWorld over the pages) is the world's
// picture with the buttons of the unlocked maps and a cloud skeleton ("cloud") whose animation, "1" or
// "3" to "13", covers what lies past the last unlocked map of the chain (cloudStage).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "world/MapScript.h"

class minMap : public kro::UI::BaseUI {
public:
    static constexpr float kSlideHeight = 500, kSlideSeconds = 0.5f;

    engine::Ref<engine::ui::Image> m_mapImg;        // the map's picture, at its native size
    engine::Ref<engine::GameObject> m_content;      // scrolled layer of the picture and the markers
    engine::Ref<engine::GameObject> m_roleIcon;     // the player's marker
    engine::Ref<engine::GameObject> m_markerLayer;  // receives every marker and area name
    engine::TemplateRef m_entranceFlag, m_entranceRoomFalg, m_entranceCaveFlag;  // exits: other, room, cave
    engine::TemplateRef m_mainTaskFlag, m_normalTaskFlag;
    engine::TemplateRef m_bossFlag, m_npcFlag;    // bosses and traders
    engine::TemplateRef m_areaText;               // an area's name label (its text is on the template's root)
    engine::Ref<engine::ui::Text> m_mapName;      // the map's name as the map gives it
    engine::Ref<engine::ui::Text> mapName;        // the map's name from its description record
    engine::Ref<engine::ui::Text> m_selectedMsg;  // the line about the last tapped marker
    engine::Ref<engine::GameObject> m_tipsPanel;  // the help panel; its parent shows and hides
    int32_t m_Mapid = 0;                          // the map's key in GameData::m_mapDesData
    engine::Vec2 m_rolePos{};                     // the player from the picture's centre, world units
    float m_roleRote = 0;                         // the player's rotation, degrees
    engine::Vec2 m_mapSize{};                     // the world extent the picture covers
    engine::Ref<MapScript> m_mapSc;
    engine::Ref<engine::GameObject> m_RootBg, m_RootBg2;  // the two roots that slide in
    engine::Ref<engine::GameObject> bg1, bg2;             // the map page and the details page
    engine::Ref<engine::GameObject> m_foodPance;          // food entries: buttons with "icon" and "name"
    engine::Ref<engine::GameObject> m_noRescour;
    engine::Ref<engine::GameObject> m_monsterPance;  // monster entries: "icon", "name", "hp/atk", "hp/hp", "food"
    engine::Ref<engine::GameObject> m_noMonster;

    minMap();

    // Opens the dialog on the map (null: the player's marker is hidden) with the player's world position
    // and rotation; null when the dialog cannot be opened. They go in its param ("MapScript", "rolepos",
    // "rotate"), read in initView: the game controller opens it by kind with the same param.
    static minMap* showMinMap(MapScript* ms, engine::Vec2 rolepos, float rotate);

    void start() override;
    void initView(std::shared_ptr<kro::UI::uiParam> param) override;

    void keyExit();
    void keyShowTips();
    void keyExitTips();
    // 0 shows the map page, any other value the details page.
    void ChangeMapShow(int32_t idx);
    // Fills the map's display name and the food and monster panels from the record m_Mapid.
    void refreshMapData();
    void showSelectedMsg(const std::string& msg);
    // The world overview: the cloud's haze and stage, and the unlocked maps' buttons.
    void openCloud();
    // Shows the world overview, refreshed; keyExitWorld hides it.
    void keyShowWorld();
    void keyExitWorld();
    // The cloud animation for the unlocked maps: the number of the last one listed that is on the chain
    // (Seaside_01 1, Jungle_03 3 .. Base_13 13), 1 when none is.
    static int32_t cloudStage(const std::vector<std::string>& unlockedMaps);
    // An offset from the picture's centre in world units, on the marker layer.
    engine::Vec2 caculateScreenPos(engine::Vec2 d) const;
    // A world position, on the marker layer.
    engine::Vec2 layerPosition(engine::Vec3 world) const;

protected:
    engine::Routine initViewFinish() override;

private:
    void findMapKey();
    void findBoss();
    void findExit();
    void findItemDes();
    void findCanReceiveTask();
    void findMainTaskObj();
    void findNormalTaskObj();
    void findTaskObj(int32_t taskId, const engine::TemplateRef& flag);
    // A copy of the marker template on the layer at the world position; a tap shows msg.
    engine::GameObject* placeMarker(const engine::TemplateRef& flag, engine::Vec3 world, std::string msg);
    void fillMonsterFoods(engine::GameObject& entry, const std::vector<int32_t>& foods);
    static void openFood(int32_t itemId);
};
