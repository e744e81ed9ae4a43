// The platform's URL opener: hands a web address to the device, which opens it in its browser or in
// the app that owns it. On the desktop it is a stand-in that only writes the address to the log.
//
//   platform::openUrl(pageAddress);
#pragma once

#include <string>

namespace platform {

// An empty address opens nothing and is reported with a warning.
void openUrl(const std::string& url);

}  // namespace platform
