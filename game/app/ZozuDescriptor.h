#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace Kite {

// A list of cake element ids or kinds: bytes, so values above 255 cannot be described.
using ZozuIdList = std::deque<uint8_t>;

// The value description of a cake, independent of its pictures: its elements bottom first
// with their kinds (0 layer, 1 frosting, 2 decoration), the treat place it stands on (0 when
// it is tied to none), and, for an order that names only the shape of a cake, the layer ids
// asked for.
class ZozuDescriptor
{
public:
    ZozuDescriptor(int position, const ZozuIdList& elementIds, const ZozuIdList& elementKinds);
    // An order's shape, as the sub-level files give it; no elements, position 0.
    explicit ZozuDescriptor(const ZozuIdList& shape);
    // The description of a cake standing at `position`: its ids and kinds, or no elements at
    // all when the cake's two lists differ in length; no shape. Any cake that lists its element
    // ids and kinds will do (the customers' Zozu), so that the description needs nothing of
    // the cake's room.
    template <typename Cake>
    requires requires(const Cake& cake)
    {
        cake.GetElementIds();
        cake.GetElementKinds();
    }
    ZozuDescriptor(const Cake& cake, int position) : position(position)
    {
        const ZozuIdList ids = cake.GetElementIds();
        const auto kinds = cake.GetElementKinds();
        if (ids.size() != kinds.size())
            return;
        for (size_t n = 0; n < ids.size(); ++n) {
            elementIds.push_back(ids[n]);
            elementKinds.push_back(static_cast<uint8_t>(kinds[n]));
        }
    }
    ZozuDescriptor(const ZozuDescriptor&) = default;
    ZozuDescriptor& operator=(const ZozuDescriptor&) = default;
    virtual ~ZozuDescriptor() = default;

    // The values in decimal joined by ",": 3, 0, 12 gives "3,0,12"; an empty list "".
    static std::string FormatIdList(const ZozuIdList& values);
    // The text split at every ","; each token is read like atoi and its low 8 bits kept.
    // An empty field gives 0 ("1,,2" is 1, 0, 2), a trailing separator adds nothing, "-1"
    // reads 255 and "300" reads 44.
    static ZozuIdList ParseIdList(const std::string& text);

    // Same elements, kinds, shape and position: a cake at another place is another cake.
    bool operator==(const ZozuDescriptor& other) const;

    ZozuIdList elementIds;
    ZozuIdList elementKinds;
    int position = 0;
    ZozuIdList shape;
};

} // namespace Kite
