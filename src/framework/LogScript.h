// The on-screen log of the Debug running mode: it shows only the lines given to LogScript::Log (the
// game controller's loading steps), never the engine's log. Drawn with the immediate-mode GUI: a button
// at (850, 150) that stops and starts the drawing ("停止Log" / "启动Log"), and while drawing the text at
// (10, 100), 800 x 400, with a "清理" button at (850, 100) that empties it (pixels from the top left).
// The main camera adds it to itself in the Debug mode; it lives with the camera. Whether it draws is
// one switch for the whole process.
//
//   kro::LogScript::Log("start load Map");   // nothing when there is no log
#pragma once

#include <string>
#include <string_view>

#include "framework/ProcessStatic.h"
#include "framework/Singleton.h"

namespace kro {

class LogScript : public Singleton<LogScript> {
public:
    std::string sb;                        // the collected text
    static inline bool m_enable = true;  // whether the log is drawn
    static inline const ProcessStatic<bool> s_enableAtStart{m_enable};

    // Appends "\n" and the line to the log's text when a log exists.
    static void Log(std::string_view log);

    void onGui() override;
};

}  // namespace kro
