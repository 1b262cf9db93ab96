#pragma once

namespace Kite {

// The local high-score tables and the certificates of the high-score service.
class HSDB
{
public:
    // Reads the certificates file; false when it does not load.
    bool LoadCertificates(const char* path, bool replace);
};

} // namespace Kite
