#pragma once

#include "game/customers/TreatInfo.h"

#include <deque>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
} // namespace tinyxml2

namespace Kite {

class Image;

// One treat catalogue, its entries indexed by item id. A catalogue loaded over a base table
// (the frostings over the cake layers) gives each item one picture per base entry, named after
// it: the picture variants. The table has no lock; it is filled before anything reads it.
class TreatInfoTable
{
public:
    // More entries than any catalogue needs: a larger "amount" is a damaged file.
    static constexpr int kMaxEntries = 4096;

    // Reads the catalogue file at `path` into the table, its pictures varied by the entries of
    // `base` when one is given. False, with a log line and the table as it was, when the file
    // cannot be read or has no header with an amount from 1 to kMaxEntries.
    bool Load(const TreatInfoTable* base, std::string path);
    // The same over a parsed document; `path` is the catalogue's own, beside which the items'
    // special-offset files lie.
    bool ReadDocument(const tinyxml2::XMLDocument& document, const TreatInfoTable* base,
                      const std::string& path);

    // Entry `index`, or null when there is none. The pointer lasts until the next load.
    TreatInfo* GetEntry(int index);
    const TreatInfo* GetEntry(int index) const;
    // The entry's picture (which 0; variant `variant`, or the first one when the variant is
    // not one of them), button picture (1) or highlighted button picture (2), through the
    // image manager, which keeps it. Null for another `which`, an index out of range and an
    // entry without that picture.
    Image* GetImage(int index, int which, int variant);

    std::deque<TreatInfo> entries;
    // The names of the base table's entries at the last load, in order; empty without one.
    std::vector<std::string> variantNames;
};

} // namespace Kite
