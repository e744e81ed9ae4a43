// The game's fixed settings, the running mode, the chosen language and the file paths: process-wide
// statics, rebuilt at every start. The start-up loader calls chooseLanguage and initPaths once; every
// save and state file is named under mCurSavePath, one of the three slot folders below mWritePath.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/Game_RuningMode.h"
#include "data/res_Location.h"
#include "engine/core/Math.h"

namespace kro {

class Global {
public:
    static inline std::string m_gameVesion;
    static inline int32_t m_gameVesionIdx = 0;
    static inline float m_targetCarmerSize = 2.7f;
    static inline float m_targetScreenW = 960;
    static inline float m_targetScreenH = 540;
    static inline float m_pwoerCostPerRate = 4;   // power lost per power tick
    static inline float m_noHealthCostPower = 6;  // power lost per power tick while fatigued
    static inline float m_powerRate = 30;         // seconds between power ticks
    static inline float m_hpCostPerRate = 10;     // HP lost per HP tick at zero power
    static inline float m_hpRate = 15;            // seconds between HP ticks at zero power
    static inline float m_dayRate = 180;
    static inline std::string m_homeMap = "CaveOut";
    static inline int32_t m_workbenchBuildCompleteCinemaId = 2;
    static inline std::string mWritePath;    // the persistent data folder followed by "/"
    static inline std::string mCurSavePath;  // the slot folder in use, one of mSavePath
    static inline std::array<std::string, 3> mSavePath;
    static inline bool m_isQuickBackHome = false;
    static inline std::string StreamingAssetsPath;  // the read-only data folder followed by "/"
    static inline bool m_initRes = false;
    static inline res_Location m_curLanguage = res_Location_en;
    static inline Game_RuningMode m_runingMode = Game_RuningMode_Release;
    static inline engine::Color m_red{1, 0, 0, 1};
    static inline bool m_isInTeach = false;

    // Chinese, Chinese Simplified and Chinese Traditional give ch; every other language en.
    static res_Location languageOf(std::string_view systemLanguage);
    // Sets m_curLanguage from the system language.
    static void chooseLanguage();
    // True when texts chosen in code take their Chinese form (ch, and cht alike).
    static bool isChinese() { return m_curLanguage == res_Location_ch || m_curLanguage == res_Location_cht; }

    // Sets mWritePath, the three slot folders and StreamingAssetsPath from the application's folders and
    // creates the slot folders, first putting right a save into a slot that a killed program left half
    // done (SaveSlotFolders). The paths are absolute and never empty on any platform.
    static void initPaths();
    // True only for one of the three slot folders set by initPaths: what save-slot operations (copy,
    // empty, delete) may act on. An empty or unknown path is refused, so they never touch the working
    // directory.
    static bool isSaveSlotFolder(std::string_view path);
};

}  // namespace kro
