#include "world/GameControl.h"

bool GameControl::isInHome() const {
    const bool home =
        m_curMap.find(m_homeMap) != std::string::npos || m_curMap.find(m_homeMapTwo) != std::string::npos;
    return home && m_curMap.find("CaveOutSide") == std::string::npos;
}
