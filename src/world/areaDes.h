// An area's name: the first time in a map load that the player comes within m_distance, its name slides
// in on the HUD from the right, holds 2 s and slides out ("Prefabs/findAreaTip", its child "name"; the
// Chinese name in Chinese, else the English one); tips shown at once stand 30 units apart. Its marker
// shows while the player is near. It fires only while a game runs, so no tip comes before the HUD. A
// component of a map object; it lives with its map.
#pragma once

#include <cstdint>
#include <string>

#include "world/RoleDiatnceWithFlagEvent.h"

class areaDes : public RoleDiatnceWithFlagEvent {
public:
    std::string des_EN;
    std::string dec_CN;
    int32_t m_distance = 10;    // world units
    std::string isShow = "no";  // "yes" once shown in this map load
    int32_t index = 0;

    void start() override;
    void update() override;
    void OnAtived() override;

private:
    void showTip();
};
