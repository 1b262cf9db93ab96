#pragma once

#include <string>

namespace Platform {

// The operating system as "system release machine" (uname), e.g. "Linux 6.1.0 x86_64".
std::string SystemVersionText();
// The version of the media library that stands in for the display and sound services.
std::string MediaLibraryVersion();

} // namespace Platform
