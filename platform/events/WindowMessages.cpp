/*
 * Gives each distinct name a process-wide message number, kept in one table that a mutex guards.
 */
#include "platform/events/WindowMessages.h"

#include <map>
#include <mutex>

namespace Platform {

uint32_t RegisterWindowMessage(const std::string& name)
{
    static std::mutex lock;
    static std::map<std::string, uint32_t> numbers;
    constexpr uint32_t kLastRegisteredMessage = 0xFFFF;

    std::lock_guard<std::mutex> guard(lock);
    const auto it = numbers.find(name);
    if (it != numbers.end())
        return it->second;
    // Entries are never erased, so the table's size is the next free offset: the third name gets
    // 0xC002.
    const uint32_t number = kFirstRegisteredMessage + static_cast<uint32_t>(numbers.size());
    if (number > kLastRegisteredMessage)
        return 0;
    numbers.emplace(name, number);
    return number;
}

} // namespace Platform
