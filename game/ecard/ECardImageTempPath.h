#pragma once

#include <string>

namespace Kite {

// Makes the temporary file of an e-card's picture: "image", six random characters and ".jpg",
// created new and private to the user in the first of "MAIL_TEMP", "TEMP" and "TMP" that is
// set and not empty, else in "TMPDIR", else in the system's temporary folder. Answers the
// file's path without ".jpg"; empty when no file could be made there.
std::string MakeECardImageTempPath();

} // namespace Kite
