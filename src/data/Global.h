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
    // Every setting and path, each with its value in a fresh process: the only place those values are
    // written. reset() puts a fresh State in place.
    struct State {
        std::string m_gameVesion;
        int32_t m_gameVesionIdx = 0;
        float m_targetCarmerSize = 2.7f;
        float m_targetScreenW = 960;
        float m_targetScreenH = 540;
        float m_pwoerCostPerRate = 4;   // power lost per power tick
        float m_noHealthCostPower = 6;  // power lost per power tick while fatigued
        float m_powerRate = 30;         // seconds between power ticks
        float m_hpCostPerRate = 10;     // HP lost per HP tick at zero power
        float m_hpRate = 15;            // seconds between HP ticks at zero power
        float m_dayRate = 180;
        std::string m_homeMap = "CaveOut";
        int32_t m_workbenchBuildCompleteCinemaId = 2;
        std::string mWritePath;    // the persistent data folder followed by "/"
        std::string mCurSavePath;  // the slot folder in use, one of mSavePath
        std::array<std::string, 3> mSavePath;
        bool m_isQuickBackHome = false;
        std::string StreamingAssetsPath;  // the read-only data folder followed by "/"
        bool m_initRes = false;
        res_Location m_curLanguage = res_Location_en;
        Game_RuningMode m_runingMode = Game_RuningMode_Release;
        engine::Color m_red{1, 0, 0, 1};
        bool m_isInTeach = false;

        bool operator==(const State&) const = default;
    };
    static State& state() { return s_state; }

private:
    static State s_state;

public:
    static inline std::string& m_gameVesion = s_state.m_gameVesion;
    static inline int32_t& m_gameVesionIdx = s_state.m_gameVesionIdx;
    static inline float& m_targetCarmerSize = s_state.m_targetCarmerSize;
    static inline float& m_targetScreenW = s_state.m_targetScreenW;
    static inline float& m_targetScreenH = s_state.m_targetScreenH;
    static inline float& m_pwoerCostPerRate = s_state.m_pwoerCostPerRate;
    static inline float& m_noHealthCostPower = s_state.m_noHealthCostPower;
    static inline float& m_powerRate = s_state.m_powerRate;
    static inline float& m_hpCostPerRate = s_state.m_hpCostPerRate;
    static inline float& m_hpRate = s_state.m_hpRate;
    static inline float& m_dayRate = s_state.m_dayRate;
    static inline std::string& m_homeMap = s_state.m_homeMap;
    static inline int32_t& m_workbenchBuildCompleteCinemaId = s_state.m_workbenchBuildCompleteCinemaId;
    static inline std::string& mWritePath = s_state.mWritePath;
    static inline std::string& mCurSavePath = s_state.mCurSavePath;
    static inline std::array<std::string, 3>& mSavePath = s_state.mSavePath;
    static inline bool& m_isQuickBackHome = s_state.m_isQuickBackHome;
    static inline std::string& StreamingAssetsPath = s_state.StreamingAssetsPath;
    static inline bool& m_initRes = s_state.m_initRes;
    static inline res_Location& m_curLanguage = s_state.m_curLanguage;
    static inline Game_RuningMode& m_runingMode = s_state.m_runingMode;
    static inline engine::Color& m_red = s_state.m_red;
    static inline bool& m_isInTeach = s_state.m_isInTeach;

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

    // A fresh State: every setting and path as a fresh process has them.
    static void reset() { s_state = State{}; }
};

inline Global::State Global::s_state;

}  // namespace kro
