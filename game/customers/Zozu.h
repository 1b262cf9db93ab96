#pragma once

#include "game/app/ZozuDescriptor.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/Treat.h"
#include "game/customers/ZozuElementKind.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace Kite {

class TreatInfo;

// A cake: a stack of layers, frostings and decorations from the catalogues its treat base
// points at, bottom first. It knows which additions the cake rules allow, draws each element
// onto its canvas as it is added, prices itself and compares itself with another cake. The
// five lists always hold one entry per element, in the order the elements were added.
class Zozu : public Treat
{
public:
    // Canvas size of every cake but the plain default one.
    static constexpr int kCanvasWidth = 70;
    static constexpr int kCanvasHeight = 120;

    // An empty cake without a canvas.
    Zozu();
    // A cake of one layer `baseId` at (x, y).
    Zozu(int baseId, int x, int y);
    // A cake of the same elements, stacked onto a new empty cake; the position stays (0, 0).
    Zozu(const Zozu& other);
    Zozu& operator=(const Zozu&) = delete;
    // The cake a description names, each element added in order; with lists of different
    // lengths an empty cake without a canvas.
    Zozu(const ZozuIdList& ids, const ZozuIdList& kinds);
    ~Zozu() override;

    // Empties the lists and the canvas's parts and clears the canvas.
    void Clear() override;

    // Each refuses (false, the cake unchanged) an element the rules or the catalogue do not
    // allow, an id outside the catalogue or above 255, and an element whose picture does not
    // load. `frostedWanted` asks for the element to go onto a frosting.
    bool AddLayer(int id, bool frostedWanted, int dx, int dy);
    bool AddFrosting(int id);
    bool AddDecoration(int id, bool frostedWanted);
    // Puts this cake's elements on top of `target` when the target's rules allow the stack;
    // elements the target refuses are skipped and the answer is still true.
    bool StackOnto(Zozu& target, bool frostedWanted) const;
    // Takes the last element off, picture and list entries.
    void RemoveTopElement();

    // -1 for an empty cake.
    int GetTopElementKind() const;
    int GetTopElementId() const;
    int CountLayers() const;
    ZozuIdList GetElementIds() const { return elementIds; }
    std::deque<ZozuElementKind> GetElementKinds() const { return elementKinds; }
    std::deque<std::string> GetElementNames() const { return elementNames; }
    std::deque<float> GetPriceFactors() const { return priceFactors; }
    // The name of entry `index` of the cake catalogue; empty without one.
    std::string GetElementInfoName(int index) const;

    // The sum over the elements of the truncated factor times the entry's price.
    int GetPrice() override;

    // Same number of elements, and the same kind and name at every place; ids, positions and
    // factors do not count. False when there is no other cake.
    bool Equals(const std::shared_ptr<Zozu>& other) const;
    bool EqualsIfPresent(const Zozu* other) const;

    // The rules in force: the configuration pointed at, or the cake's own defaults.
    const CakesConfig& Rules() const { return config != nullptr ? *config : ownConfig; }

    ZozuIdList elementIds;
    std::deque<ZozuElementKind> elementKinds;
    std::deque<std::string> elementNames;
    std::deque<float> priceFactors;
    // Where each element sits on the canvas; the next element is placed from it.
    std::deque<std::pair<int, int>> anchors;
    CakesConfig ownConfig;

private:
    // Catalogue entry `id` of `table` when it can be stored in a cake; null otherwise.
    static const TreatInfo* StorableEntry(const TreatInfoTable* table, int id);
    // The id of the topmost layer; -1 without one.
    int GetTopLayerId() const;
    // The offset factor of an element drawn at scale `scale`.
    float OffsetFactor(float scale) const;
    void Append(const TreatInfo& entry, ZozuElementKind kind, int id, int x, int y);
    // The table an element of `kind` is looked up in.
    const TreatInfoTable* TableOf(ZozuElementKind kind) const;
};

} // namespace Kite
