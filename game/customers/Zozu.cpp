/*
 * Builds a cake element by element from three catalogues and keeps its picture in step with its
 * data. An addition first resolves the catalogue entry and its picture, then checks the cake
 * rules, works out a position from the anchors of earlier elements, adds the scaled picture and
 * lastly records the element. The constructors and stacking run their elements through these same
 * additions, so the rules apply there too. Order matters: what lies on top decides what may
 * follow, and the last anchor sets the height of the next layer.
 */
#include "game/customers/Zozu.h"

#include "framework/graphics/Image.h"
#include "game/customers/TreatInfoTable.h"
#include "game/customers/TreatKind.h"

namespace Kite {

namespace {

// Element ids are stored in one byte.
constexpr int kMaxStorableId = 255;

// Cuts toward zero: 7.5 gives 7 and -7.5 gives -7, so a negative offset shrinks instead of
// rounding down.
int Trunc(double value)
{
    return static_cast<int>(value);
}

// The scale of a frosting on a cake of `layers` layers whose rules have no scale for it.
float FallbackFrostingScale(int layers)
{
    switch (layers) {
    case 2:
        return 0.75f;
    case 3:
        return 0.55f;
    default:
        return 1.0f;
    }
}

} // namespace

Zozu::Zozu() : Treat(kTreatCake) {}

Zozu::Zozu(int baseId, int x, int y) : Treat(kTreatCake)
{
    CreateCanvas(kCanvasWidth, kCanvasHeight);
    SetPosition(x, y, true);
    AddLayer(baseId, true, 0, 0);
}

Zozu::Zozu(const Zozu& other) : Treat(kTreatCake)
{
    // The canvas comes first because AddLayer and AddDecoration place elements from its size. The
    // elements are added anew, so anchors are worked out again and price factors start at 1.0.
    CreateCanvas(kCanvasWidth, kCanvasHeight);
    other.StackOnto(*this, true);
}

Zozu::Zozu(const ZozuIdList& ids, const ZozuIdList& kinds) : Treat(kTreatCake)
{
    if (ids.size() != kinds.size())
        return;
    CreateCanvas(kCanvasWidth, kCanvasHeight);
    for (size_t n = 0; n < ids.size(); ++n) {
        switch (kinds[n]) {
        case kZozuLayer:
            AddLayer(ids[n], true, 0, 0);
            break;
        case kZozuFrosting:
            AddFrosting(ids[n]);
            break;
        case kZozuDecoration:
            AddDecoration(ids[n], true);
            break;
        default:
            break;
        }
    }
}

Zozu::~Zozu()
{
    Zozu::Clear();
}

void Zozu::Clear()
{
    elementIds.clear();
    elementKinds.clear();
    elementNames.clear();
    priceFactors.clear();
    anchors.clear();
    ImageObjectStatic::Clear();
    // With no parts left this only clears the canvas.
    Recompose();
}

const TreatInfo* Zozu::StorableEntry(const TreatInfoTable* table, int id)
{
    // Append narrows an id to one byte, where 256 would come back as 0, so larger ids stop here.
    // Negative ids are left to the table's lookup.
    if (table == nullptr || id > kMaxStorableId)
        return nullptr;
    return table->GetEntry(id);
}

int Zozu::GetTopLayerId() const
{
    // The counter is tested before it is lowered, so the unsigned index ends after 0 and an empty
    // cake skips the loop.
    for (size_t n = elementKinds.size(); n-- > 0;)
        if (elementKinds[n] == kZozuLayer)
            return elementIds[n];
    return -1;
}

float Zozu::OffsetFactor(float scale) const
{
    return Rules().scale_offsets ? scale : 1.0f;
}

// Called once the checks have passed and the picture has been added. The five pushes belong
// together, because RemoveTopElement takes one entry off each list.
void Zozu::Append(const TreatInfo& entry, ZozuElementKind kind, int id, int x, int y)
{
    elementNames.push_back(entry.name);
    elementKinds.push_back(kind);
    elementIds.push_back(static_cast<uint8_t>(id));
    priceFactors.push_back(1.0f);
    anchors.emplace_back(x, y);
}

bool Zozu::AddLayer(int id, bool frostedWanted, int dx, int dy)
{
    const TreatInfo* entry = StorableEntry(cakesTable, id);
    Image* picture = entry != nullptr ? cakesTable->GetImage(id, 0, -1) : nullptr;
    if (picture == nullptr)
        return false;
    const CakesConfig& rules = Rules();
    const int top = GetTopElementKind();
    // The demand for a frosting does not apply to the first element, and put_to_unfrosted waives
    // it for later ones.
    if (top != -1 && frostedWanted && top != kZozuFrosting && !rules.put_to_unfrosted)
        return false;
    // There is one scale per permitted layer: with three scales a fourth layer is refused, which
    // also keeps the index below in range.
    const size_t layers = static_cast<size_t>(CountLayers());
    if (top == kZozuDecoration || layers >= rules.layerScales.size())
        return false;

    const float s = rules.layerScales[layers];
    const float o = OffsetFactor(s);
    const int w = picture->GetWidth();
    const int h = picture->GetHeight();
    const int halfHeight = Trunc(h * o * 0.5);
    int x = 0;
    int y = 0;
    if (layers == 0) {
        // The first layer stands at the bottom of the canvas: on a height of 120, a picture 40
        // high at factor 1 with dy 0 gives 0 - 20 + 120 - 20 = 80.
        x = GetCanvasWidth() / 2 + dx + Trunc(entry->ox * o);
        y = dy - halfHeight + GetCanvasHeight() - halfHeight;
    } else {
        // Later layers take x from the first element, so sideways offsets do not add up, while the
        // height builds on the last anchor: 80 with oy -10 and a picture 30 high at factor 1 gives
        // 80 - 10 - 15 = 55. dx and dy play no part here.
        x = anchors.front().first + Trunc(entry->ox * o);
        y = anchors.back().second + Trunc(entry->oy * o) - halfHeight;
    }
    AddPartScaled(picture, x - Trunc(w * o * 0.5), y - 1, s);
    Append(*entry, kZozuLayer, id, x, y);
    return true;
}

bool Zozu::AddFrosting(int id)
{
    if (elementIds.empty())
        return false;
    const TreatInfo* entry = StorableEntry(frostingsTable, id);
    // The frosting's picture for the layer it covers.
    Image* picture =
        entry != nullptr ? frostingsTable->GetImage(id, 0, GetTopElementId()) : nullptr;
    if (picture == nullptr || GetTopElementKind() != kZozuLayer)
        return false;
    const CakesConfig& rules = Rules();
    const size_t layers = static_cast<size_t>(CountLayers());
    // A layer on top means a count of at least one, so the index cannot fall below zero. The
    // frosting takes the scale listed for the layer it covers; two layers against a single listed
    // scale fall back to 0.75.
    const float s = layers <= rules.layerScales.size()
                        ? rules.layerScales[layers - 1]
                        : FallbackFrostingScale(static_cast<int>(layers));
    const float o = OffsetFactor(s);
    const int x = anchors.back().first + Trunc(entry->ox * o);
    const int y = anchors.back().second + Trunc(entry->oy * o);
    AddPartScaled(picture, x - Trunc(picture->GetWidth() * o * 0.5), y, s);
    Append(*entry, kZozuFrosting, id, x, y);
    return true;
}

bool Zozu::AddDecoration(int id, bool frostedWanted)
{
    const TreatInfo* entry = StorableEntry(decorationsTable, id);
    Image* picture = entry != nullptr ? decorationsTable->GetImage(id, 0, -1) : nullptr;
    if (picture == nullptr)
        return false;
    const int top = GetTopElementKind();
    // Unlike in AddLayer, put_to_unfrosted does not relax this demand.
    if (frostedWanted && top != kZozuFrosting)
        return false;
    int ox = entry->ox;
    int oy = entry->oy;
    // The topmost layer may lie under a frosting, hence the search by kind; its id is still -1
    // here for a cake without layers, which is refused just below.
    entry->GetSpecialOffset(GetTopLayerId(), &ox, &oy);
    const CakesConfig& rules = Rules();
    const int layers = CountLayers();
    if (top == kZozuDecoration || layers == 0 || layers > rules.maxDecorLayers)
        return false;

    const float s = rules.decorScale;
    const float o = OffsetFactor(s);
    // Centred on the canvas, not on the stack, and raised by a third of the picture's height:
    // anchor 75, oy 0 and a picture 30 high at factor 1 give 75 + 0 - 10 = 65.
    const int x = GetCanvasWidth() / 2 + Trunc(ox * o);
    const int y = anchors.back().second + Trunc(oy * o) + Trunc(picture->GetHeight() * o / -3);
    AddPartScaled(picture, x - Trunc(picture->GetWidth() * o * 0.5), y, s);
    Append(*entry, kZozuDecoration, id, x, y);
    return true;
}

bool Zozu::StackOnto(Zozu& target, bool frostedWanted) const
{
    const int targetLayers = target.CountLayers();
    const int targetTop = target.GetTopElementKind();
    const int layers = CountLayers();
    const bool decorated = GetTopElementKind() == kZozuDecoration;
    const CakesConfig& rules = target.Rules();
    if (targetTop == kZozuDecoration)
        return false;
    if (targetTop != -1 && frostedWanted && targetTop != kZozuFrosting && !rules.put_to_unfrosted)
        return false;
    // A decorated cake stays on top, so the stack must leave room below the limit.
    const int stacked = layers + targetLayers;
    // With max_cakes at 3, an undecorated one-layer cake may go onto two layers because 3 > 3 is
    // false, but a decorated one may not because 3 >= 3 holds.
    if (decorated ? stacked >= rules.max_cakes : stacked > rules.max_cakes)
        return false;
    for (size_t n = 0; n < elementIds.size(); ++n) {
        switch (elementKinds[n]) {
        case kZozuLayer:
            target.AddLayer(elementIds[n], frostedWanted, 0, 0);
            break;
        case kZozuFrosting:
            target.AddFrosting(elementIds[n]);
            break;
        case kZozuDecoration:
            target.AddDecoration(elementIds[n], frostedWanted);
            break;
        }
    }
    return true;
}

void Zozu::RemoveTopElement()
{
    // The picture part goes together with the list entries, so the canvas and the lists keep
    // describing the same elements. The checks below matter for an empty cake, where pop_back
    // would be undefined.
    PopPart();
    // Every list keeps one entry per element, the price factors included.
    if (!elementKinds.empty())
        elementKinds.pop_back();
    if (!elementNames.empty())
        elementNames.pop_back();
    if (!anchors.empty())
        anchors.pop_back();
    if (!elementIds.empty())
        elementIds.pop_back();
    if (!priceFactors.empty())
        priceFactors.pop_back();
}

// Returns an int because -1 does not fit the one-byte enum.
int Zozu::GetTopElementKind() const
{
    return elementKinds.empty() ? -1 : elementKinds.back();
}

int Zozu::GetTopElementId() const
{
    return elementIds.empty() ? -1 : elementIds.back();
}

int Zozu::CountLayers() const
{
    int layers = 0;
    for (const ZozuElementKind kind : elementKinds)
        if (kind == kZozuLayer)
            ++layers;
    return layers;
}

// Here `index` is an id in the cake catalogue, not a place within this cake.
std::string Zozu::GetElementInfoName(int index) const
{
    const TreatInfo* entry = cakesTable != nullptr ? cakesTable->GetEntry(index) : nullptr;
    return entry != nullptr ? entry->name : std::string();
}

const TreatInfoTable* Zozu::TableOf(ZozuElementKind kind) const
{
    switch (kind) {
    case kZozuLayer:
        return cakesTable;
    case kZozuFrosting:
        return frostingsTable;
    case kZozuDecoration:
        return decorationsTable;
    }
    return nullptr;
}

int Zozu::GetPrice()
{
    int price = 0;
    for (size_t n = 0; n < elementIds.size() && n < elementKinds.size(); ++n) {
        const TreatInfoTable* table = TableOf(elementKinds[n]);
        const TreatInfo* entry = table != nullptr ? table->GetEntry(elementIds[n]) : nullptr;
        // Each element is truncated on its own: two entries of price 5 at factor 0.5 give 2 + 2 =
        // 4, not 5. An element without a table or entry adds nothing.
        const float factor = n < priceFactors.size() ? priceFactors[n] : 1.0f;
        if (entry != nullptr)
            price += static_cast<int>(factor * static_cast<float>(entry->price));
    }
    return price;
}

bool Zozu::EqualsIfPresent(const Zozu* other) const
{
    // The lists are compared in order, so the same elements stacked differently are unequal.
    return other != nullptr && elementKinds == other->elementKinds &&
           elementNames == other->elementNames;
}

bool Zozu::Equals(const std::shared_ptr<Zozu>& other) const
{
    return EqualsIfPresent(other.get());
}

} // namespace Kite
