/*
 * Matches the last part of each unlocked map's path against the names of the content's direct
 * children.
 */
#include "views/hud/UnlockedMapButtons.h"

#include "engine/ui/Button.h"
#include "state/PlayerData.h"

std::string_view UnlockedMapButtons::shortName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void UnlockedMapButtons::show(engine::GameObject& content) {
    for (const std::string& path : PlayerData::m_curUnlockMap) {
        const std::string_view name = shortName(path);
        for (size_t i = 0; i < content.childCount(); ++i) {
            engine::GameObject* button = content.child(i);
            // The scan goes on after a match, so children sharing a name are all shown; a map
            // without a button is passed over.
            if (button->name() != name) continue;
            button->setActive(true);
            if (auto* b = button->getComponent<engine::ui::Button>()) b->setInteractable(true);
        }
    }
}
