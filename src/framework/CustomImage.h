// An image whose sprite follows the game's language. The template names the sprite path of one
// language (m_defaultImgpath, in m_defaultanguage); at creation the language's name is replaced by the
// current language's name wherever it stands as a token of the path (between '/', '_', '.', '-' or the
// ends: "ui/en/btn_start_en" -> "ui/ch/btn_start_ch", while "ui/tenement_en" keeps its "tenement"),
// and that sprite is shown. The sprite shown before is dropped from the resources when no other image
// holds it. A component.
//
//   { "type": "CustomImage", "m_sprite": "ui/en/btn_start_en", "m_defaultImgpath": "ui/en/btn_start_en",
//     "m_defaultanguage": 0, "m_isLocationSprite": true }
#pragma once

#include <string>

#include "data/res_Location.h"
#include "engine/ui/Image.h"

namespace kro::UI {

class CustomImage : public engine::ui::Image {
public:
    res_Location m_defaultanguage = res_Location_none;  // the language of m_defaultImgpath
    std::string m_defaultImgpath;                       // the sprite's resource path in that language
    bool m_isLocationSprite = false;                    // whether to swap at all

    // Shows the sprite of the current language; nothing when the image is not set up for swapping or
    // no language is chosen.
    void cheackLocationSprite();

    void awake() override;
};

}  // namespace kro::UI
