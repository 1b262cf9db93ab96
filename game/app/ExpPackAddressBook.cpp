/*
 * Keeps one record of four texts per key and hands out references to them. The getters look the
 * key up through Find and fall back to one shared empty text, so callers need no null check but
 * cannot tell an unknown key from an empty entry.
 */
#include "game/app/ExpPackAddressBook.h"

#include "game/app/ExpPackData.h"

namespace Kite {

namespace {

// Lives as long as the program, so the getters can return it by reference; a temporary would
// dangle.
const std::string kNoEntry;

} // namespace

ExpPackAddressBook::~ExpPackAddressBook() = default;

void ExpPackAddressBook::Add(const std::string& key, const std::string& images,
                             const std::string& design, const std::string& intro,
                             const std::string& outro)
{
    // The old record is destroyed, not updated, so references taken earlier from the getters for
    // this key become invalid. The four texts must follow the member order of ExpPackData.
    mRecords[key] = std::make_shared<ExpPackData>(ExpPackData{images, design, intro, outro});
}

const ExpPackData* ExpPackAddressBook::Find(const std::string& key) const
{
    auto found = mRecords.find(key);
    return found == mRecords.end() ? nullptr : found->second.get();
}

const std::string& ExpPackAddressBook::GetImages(const std::string& key) const
{
    const ExpPackData* data = Find(key);
    return data ? data->images : kNoEntry;
}

const std::string& ExpPackAddressBook::GetDesign(const std::string& key) const
{
    const ExpPackData* data = Find(key);
    return data ? data->design : kNoEntry;
}

const std::string& ExpPackAddressBook::GetIntro(const std::string& key) const
{
    const ExpPackData* data = Find(key);
    return data ? data->intro : kNoEntry;
}

const std::string& ExpPackAddressBook::GetOutro(const std::string& key) const
{
    const ExpPackData* data = Find(key);
    return data ? data->outro : kNoEntry;
}

} // namespace Kite
