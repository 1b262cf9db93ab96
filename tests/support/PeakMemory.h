#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace TestSupport {

// The process's resident memory as the kernel counts it. The peak (its high-water mark) can be
// set back to the present size, so that a test can tell the most a call of its own held.
class PeakMemory
{
public:
    // Sets the peak back to the present size; false where the system does not allow it.
    static bool Reset()
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        return static_cast<bool>(clear);
    }
    // In bytes; -1 when the system does not say.
    static int64_t Peak() { return StatusBytes("VmHWM:"); }
    static int64_t Resident() { return StatusBytes("VmRSS:"); }

private:
    static int64_t StatusBytes(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        std::string word;
        while (status >> word) {
            if (word == field) {
                int64_t kilobytes = -1;
                status >> kilobytes;
                return kilobytes < 0 ? -1 : kilobytes * 1024;
            }
        }
        return -1;
    }
};

} // namespace TestSupport
