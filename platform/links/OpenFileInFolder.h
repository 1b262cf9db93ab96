#pragma once

#include <string>

namespace Platform {

// Opens the file `name` of `folder` with the desktop's default program (through the link
// launcher). The name is read the Windows way ('\' or '/' between components, any case); it may
// not hold a ".." component or a NUL byte, and a leading separator still means "inside the
// folder". The file is opened only when its real path (symbolic links resolved) is an existing
// regular file inside the folder's real path; the launcher gets that absolute path. Anything
// else opens nothing, writes one log line and gives false.
bool OpenFileInFolder(const std::string& folder, const std::string& name);

} // namespace Platform
