#include "services/talkingDataSdk.h"

void talkingDataSdk::deadNum(int32_t /*id*/) {}
