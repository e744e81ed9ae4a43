#include "state/PlayerData.h"
#include "world/TimeUnit.h"

// Until the save-file reader exists every slot starts a new game at 05:50 of day 1.
bool PlayerData::loadFromFile() {
    init();
    if (auto* clock = TimeUnit::s_Instance())
        clock->init();
    else
        TimeUnit::GameTime.AllTime(TimeUnit::kNewGameTime);
    return true;
}
