// Every sprite path the game's content and code name draws as an image, not as a placeholder box: the
// sprites of every object template and of the skeletons the templates and scenes name, the items' icons
// in both languages, the workbench pictures, the shop pictures, the speakers' portraits and the sprites
// the code loads by name. A path may stay a box only from the allow-list below, with its reason.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/ProcessReset.h"
#include "gamedata/LoaderFixture.h"
#include "views/hud/GameView.h"

namespace {

using kro::Common::GameData;

// Paths that may draw as a box for now: path -> why.
const std::map<std::string, std::string> kAllowedBoxes = {};

class Sprites : public testing_support::RealContentTest {
protected:
    std::map<std::string, std::set<std::string>> named;  // path -> where it is named

    void name(const std::string& path, const std::string& where) {
        if (!path.empty()) named[path].insert(where);
    }

    void fromTemplates() {
        eachTemplate([this](const std::string& path, engine::GameObject& built) {
            for (auto* img : built.getComponentsInChildren<engine::ui::Image>(true))
                if (img->sprite()) name(img->sprite()->path(), path + ": " + img->gameObject().name());
            for (auto* r : built.getComponentsInChildren<engine::SpriteRenderer>(true))
                if (r->sprite()) name(r->sprite()->path(), path + ": " + r->gameObject().name());
        });
    }

    // The skeletons (monsters, actors, the weather, the opening cinematic): every image their skins
    // show in any of their animations.
    void fromSkeletons() {
        for (const auto& [skeleton, where] : skeletonsNamed()) {
            auto data = engine::SkeletonData::load(eng.resources(), skeleton);
            ASSERT_NE(data, nullptr) << where << " names the skeleton " << skeleton;
            for (const auto& a : data->attachments())
                if (a.type == engine::SkeletonData::AttachmentType::Region)
                    name(a.path, skeleton + " (" + where + "): attachment " + a.name);
        }
    }

    void fromData(const char* lang) {
        game::resetProcess();
        engine::App::setLanguageOverride(lang);
        kro::Common::GameLoader::initData();
        const std::string materials = lang == std::string("zh") ? "xmlData/materials" : "xmlData/materials_en";
        for (const auto& [id, m] : GameData::m_materialData)
            name(m->m_icon, materials + ": item " + std::to_string(id));
        for (const auto& bench : GameData::m_controlBnechData.m_benches)
            for (size_t level = 0; level < bench.m_upgradeData.size(); ++level) {
                const std::string where =
                    "ControlBenchData: bench " + std::to_string(bench.m_workBench) + ", level " + std::to_string(level);
                name(bench.m_upgradeData[level].m_Image, where);
                name(bench.m_upgradeData[level].m_uiIcon, where);
            }
        for (const auto& [id, s] : GameData::m_shopItemData) name(s.shopImage, "ShopItem: entry " + std::to_string(id));
        for (const auto& [id, c] : GameData::m_cinemaData)
            for (const auto& frame : c.m_frames)
                for (const auto& talk : frame.m_talks)
                    name(talk.m_icon, std::string("cinema (") + lang + "): cinema " + std::to_string(id));
    }
};

TEST_F(Sprites, EveryPathTheGameNamesDrawsAsAnImage) {
    fromTemplates();
    fromSkeletons();
    fromData("en");
    fromData("zh");
    name(GameView::kToastSprite, "GameView: the toasts");
    for (const char* path :
         {GameView::kSlotBox, GameView::kCurSlotBox, GameView::kDayIcon, GameView::kRainIcon, GameView::kNightIcon,
          GameView::kTaskClosed, GameView::kTaskOpen, GameView::kMapLocked, GameView::kMapOpen, GameView::kCollectIcon})
        name(path, "GameView: its panels");
    ASSERT_GT(named.size(), 300u);

    std::string boxes;
    for (const auto& [path, where] : named) {
        const bool box = engine::Sprite::load(path)->isPlaceholder();
        if (box && !kAllowedBoxes.contains(path)) {
            boxes += "\n  " + path + "  (" + *where.begin() +
                     (where.size() > 1 ? " and " + std::to_string(where.size() - 1) + " more" : "") + ")";
        }
        if (!box && kAllowedBoxes.contains(path)) {
            ADD_FAILURE() << path << " has art now; take it off the allow-list";
        }
    }
    EXPECT_TRUE(boxes.empty()) << "these sprites draw as placeholder boxes; add their lines to tools/art/art.list "
                                  "and run tools/art/make_art.py:"
                               << boxes;
    for (const auto& line : cap.lines()) EXPECT_NE(line.level, engine::log::Level::error) << line.text;
}

}  // namespace
