// Writes the save the soak starts from (scripts/soak): slot 0 of a data folder, a game at home with the
// cave's exit open, power enough for weeks of the drain, every lesson done.
//
//   build/default/write_soak_save DATA_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/scene/Engine.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_soak_save DATA_DIR\n");
        return 2;
    }
    engine::Engine eng{engine::App::assetPath()};
    PlayerData::resetState();
    PlayerData::m_Hp = 300;
    PlayerData::m_curHp = 300;
    PlayerData::m_power = 20000;
    PlayerData::m_curPower = 20000;
    PlayerData::m_bagData.Slots(10);
    for (const char* m : {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat",
                          "Prefabs/map/CaveOutSide", "Prefabs/map/CaveOut"})
        PlayerData::m_curUnlockMap.emplace_back(m);
    for (int32_t lesson = 0; lesson < 15; ++lesson) PlayerData::completeTeach(lesson);
    PlayerData::m_curCompleteTask = {0, 1, 2, 3, 4};
    PlayerData::curActivedMainTaskIdx = 5;
    PlayerData::m_curActiveTaskFinishDic = {CountTypeTask{5, {0}}};  // its kill counter
    TimeUnit::GameTime.AllTime(TimeUnit::kDaySeconds + 10 * 3600);
    PlayerData::m_lastSleepTime = TimeUnit::GameTime.AllTime();
    const auto bytes = PlayerSaveFile::write(PlayerSaveFile::Clock::now());
    const std::filesystem::path slot = std::filesystem::path(argv[1]) / "0";
    std::filesystem::create_directories(slot);
    const std::filesystem::path file = slot / "gamedata.assets";
    std::ofstream out(file.string() + ".tmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
        return 1;
    }
    std::filesystem::rename(file.string() + ".tmp", file);
    return 0;
}
