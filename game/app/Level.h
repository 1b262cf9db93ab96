#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace Kite {

class SubLevel;

using SubLevelLayer = std::deque<std::shared_ptr<SubLevel>>;

// One location of the story: its days in numbered layers, in file order within each layer.
// Copies share the days.
class Level
{
public:
    // Id -1.
    Level();
    explicit Level(int id);
    Level(const Level&) = default;
    Level& operator=(const Level&) = default;
    virtual ~Level();

    // Stores the layer number in the day, then appends it to the layer (created when absent).
    virtual void AddSubLevel(int layer, std::unique_ptr<SubLevel> subLevel);
    // Before the position when 0 <= position < the layer's count; otherwise the day is freed
    // and nothing is inserted (an absent layer is created empty).
    virtual void InsertSubLevel(int layer, std::unique_ptr<SubLevel> subLevel, int position);
    virtual int GetLayerCount() const;
    // 0 for an absent layer.
    virtual int GetSubLevelCount(int layer) const;
    // Null for an absent layer or a position out of range.
    virtual SubLevel* GetSubLevel(int layer, int position) const;
    // The day of that number in the layer, whatever its place; null when the layer has none.
    SubLevel* FindSubLevel(int layer, int number) const;
    virtual bool RemoveSubLevel(int layer, int position);
    // The layer stays, empty.
    virtual void ClearLayer(int layer);
    virtual void ClearLayers();
    virtual int GetId() const { return id; }
    // False for an absent layer; otherwise copies its days into `out`.
    virtual bool GetLayer(int layer, SubLevelLayer& out) const;
    // True when 0 <= layer < the layer count and the day is the last of that layer. A layer
    // number inside the count that has no layer gets an empty one (and the answer is false).
    virtual bool IsLastInLayer(int layer, const SubLevel* subLevel);

    std::string name;
    // The image list loaded when the level becomes current.
    std::string moneyResource;
    std::string texts;
    std::string musicID;
    std::string fullName;
    std::string fullInformation;
    std::string customers;
    std::map<int, SubLevelLayer> layers;
    int id = -1;

private:
    // The layer when it holds the position; null otherwise.
    const SubLevelLayer* FindDays(int layer, int position) const;
};

} // namespace Kite
