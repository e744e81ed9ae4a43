#include "world/LightManager.h"

void LightManager::init() {}

void LightManager::closeDarekEft() { isCloseEft = true; }
