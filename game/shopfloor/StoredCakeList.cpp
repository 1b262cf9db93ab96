/*
 * Turns cakes into descriptions and keeps the finished ones in one vector, new ones at the end.
 * Entries leave by equality with a cake, by place or at random, and Refresh brings a place up to
 * date by erasing before it records. Descriptions are held by shared pointers, so one that was
 * handed out outlives its entry.
 */
#include "game/shopfloor/StoredCakeList.h"

#include "framework/app/Random.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/Zozu.h"

#include <algorithm>

namespace Kite {

namespace {

bool IsFinished(const ZozuDescriptor& descriptor)
{
    // The empty test must come first, as back() needs an element. Only the last kind decides: a
    // cake ending in a plain layer is unfinished.
    return !descriptor.elementKinds.empty() && descriptor.elementKinds.back() != kZozuLayer;
}

} // namespace

void StoredCakeList::Record(const Zozu& cake, int place)
{
    auto descriptor = std::make_shared<ZozuDescriptor>(cake, place);
    if (IsFinished(*descriptor))
        entries.push_back(std::move(descriptor));
}

void StoredCakeList::RecordOnce(const Zozu& cake, int place)
{
    auto descriptor = std::make_shared<ZozuDescriptor>(cake, place);
    if (!IsFinished(*descriptor))
        return;
    const std::string ids = ZozuDescriptor::FormatIdList(descriptor->elementIds);
    const std::string kinds = ZozuDescriptor::FormatIdList(descriptor->elementKinds);
    // The place and both id lists must match; the same cake in another place is recorded
    // separately.
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
        return entry->position == place && ZozuDescriptor::FormatIdList(entry->elementIds) == ids &&
               ZozuDescriptor::FormatIdList(entry->elementKinds) == kinds;
    });
    if (!listed)
        entries.push_back(std::move(descriptor));
}

void StoredCakeList::Forget(const Zozu& cake, int place)
{
    const ZozuDescriptor leaving(cake, place);
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const auto& entry) { return *entry == leaving; });
    // Only one entry goes, so a duplicate added by Record stays listed.
    if (found != entries.end())
        entries.erase(found);
}

void StoredCakeList::ForgetFirstOfPlace(int place)
{
    auto found = std::find_if(entries.begin(), entries.end(),
                              [place](const auto& entry) { return entry->position == place; });
    if (found != entries.end())
        entries.erase(found);
}

void StoredCakeList::Refresh(Treat* standing, int place)
{
    std::erase_if(entries, [place](const auto& entry) { return entry->position == place; });
    // Null or a treat that is not a Zozu fails the cast, leaving the place without entries.
    if (const auto* cake = dynamic_cast<const Zozu*>(standing))
        Record(*cake, place);
}

bool StoredCakeList::TakeRandom(std::shared_ptr<ZozuDescriptor>& taken)
{
    if (entries.empty())
        return false;
    // The empty test above also prevents a division by zero. With 3 entries, a random 7 picks
    // index 1.
    const size_t index = static_cast<size_t>(Rand()) % entries.size();
    taken = entries[index];
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void StoredCakeList::Clear()
{
    entries.clear();
}

} // namespace Kite
