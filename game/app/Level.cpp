/*
 * Keeps a location's days in a map from layer number to a queue, found by place or by day number.
 * The const lookups use find, so asking about an absent layer adds none, while AddSubLevel,
 * InsertSubLevel and IsLastInLayer index the map and may create one.
 */
#include "game/app/Level.h"

#include "game/app/SubLevel.h"

namespace Kite {

Level::Level() = default;

Level::Level(int id) : id(id) {}

Level::~Level() = default;

void Level::AddSubLevel(int layer, std::unique_ptr<SubLevel> subLevel)
{
    if (!subLevel)
        return;
    // The layer has to be written before the move, which leaves subLevel null.
    subLevel->layer = layer;
    layers[layer].push_back(std::move(subLevel));
}

void Level::InsertSubLevel(int layer, std::unique_ptr<SubLevel> subLevel, int position)
{
    SubLevelLayer& days = layers[layer];
    if (!subLevel || position < 0 || position >= static_cast<int>(days.size()))
        return;
    days.insert(days.begin() + position, std::move(subLevel));
}

int Level::GetLayerCount() const
{
    return static_cast<int>(layers.size());
}

int Level::GetSubLevelCount(int layer) const
{
    const auto found = layers.find(layer);
    return found == layers.end() ? 0 : static_cast<int>(found->second.size());
}

SubLevel* Level::GetSubLevel(int layer, int position) const
{
    const auto found = layers.find(layer);
    if (found == layers.end() || position < 0 || position >= static_cast<int>(found->second.size()))
        return nullptr;
    return found->second[static_cast<size_t>(position)].get();
}

SubLevel* Level::FindSubLevel(int layer, int number) const
{
    const auto found = layers.find(layer);
    if (found == layers.end())
        return nullptr;
    // The day's own number counts, not its place: among days 1, 2 and 4, number 4 is found at
    // place 2. The first match wins.
    for (const std::shared_ptr<SubLevel>& day : found->second)
        if (day != nullptr && day->number == number)
            return day.get();
    return nullptr;
}

bool Level::RemoveSubLevel(int layer, int position)
{
    const auto found = layers.find(layer);
    if (found == layers.end() || position < 0 || position >= static_cast<int>(found->second.size()))
        return false;
    // Only this level's share is dropped. A bare pointer from GetSubLevel stays valid only while
    // another share of the day exists.
    found->second.erase(found->second.begin() + position);
    return true;
}

void Level::ClearLayer(int layer)
{
    const auto found = layers.find(layer);
    if (found != layers.end())
        found->second.clear();
}

void Level::ClearLayers()
{
    layers.clear();
}

bool Level::GetLayer(int layer, SubLevelLayer& out) const
{
    const auto found = layers.find(layer);
    if (found == layers.end())
        return false;
    // The shares are copied, so both queues refer to the same days.
    out = found->second;
    return true;
}

bool Level::IsLastInLayer(int layer, const SubLevel* subLevel)
{
    if (layer < 0 || layer >= GetLayerCount())
        return false;
    const SubLevelLayer& days = layers[layer];
    return !days.empty() && days.back().get() == subLevel;
}

} // namespace Kite
