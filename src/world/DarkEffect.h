// The night's darkness over the camera's image: the darkness colour (its alpha is the strength) with up
// to nine round light holes that follow their objects. A component on the main camera's object beside
// the engine's darkness pass (engine::DarknessPass, added when missing), which it feeds every frame: the
// colour, the rim width and each hole's screen point and radius, radii and rim scaled from the design
// height of 540 pixels to the screen's. Holes follow their objects through handles; a hole whose object
// is gone is dropped. The scene's camera owns it; LightManager is the game's front to it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DarknessPass.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ProcessStatic.h"

class DarkEffect : public engine::Component {
public:
    struct Item {
        engine::Ref<engine::GameObject> target;
        int32_t radius = 0;  // pixels at the design height
    };

    static constexpr size_t kMaxItems = engine::DarknessPass::kMaxHoles;

    int32_t _smoothLength = 20;            // the holes' soft rim, pixels at the design height
    engine::Color _darkColor{0, 0, 0, 1};  // black at full strength until the first colour is set
    int32_t TargetScreenHeight = 540;

    static DarkEffect* Instance() { return s_instance.get(); }

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Refused when nine holes exist or the target has one already.
    void addLightItem(engine::GameObject* target, int32_t radius);
    bool continuesLightItem(const engine::GameObject* target) const;
    void removeLightItem(const engine::GameObject* target);
    // Every hole whose object carries the name.
    void removeLightItemById(std::string_view name);
    void removeAllLightItems() { _items.clear(); }
    // No holes, and no darkness.
    void clearLightItem();
    void setDarkColor(engine::Color color) { _darkColor = color; }
    // The holes whose objects still exist.
    const std::vector<Item>& items();

private:
    // The colour, the rim and the holes handed to the pass for the current screen.
    void feedPass();

    std::vector<Item> _items;
    engine::Ref<engine::DarknessPass> m_pass;
    static inline engine::Ref<DarkEffect> s_instance;
    static inline const kro::ProcessStatic<engine::Ref<DarkEffect>> s_instanceAtStart{s_instance};
};
