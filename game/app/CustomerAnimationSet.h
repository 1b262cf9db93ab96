#pragma once

#include "game/app/CustomerStatus.h"

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
} // namespace tinyxml2

namespace Kite {

// The contents of one animation description file: its guid and its pictures in file order.
// The records are shared with any object that keeps a copy of their pointers.
struct CustomerAnimationSet
{
    // Reads the animation description file at `path` and appends its pictures to `set`; the
    // last "Customer" element's guid becomes the set's. A file that cannot be read or parsed
    // leaves the set as it was. Needs no manager: every subsystem reads these files.
    static void LoadAnimationFile(const char* path, CustomerAnimationSet& set);
    // The same from a parsed document: every "Customer" child of the root, whatever the
    // root's name.
    static void ReadAnimationDocument(const tinyxml2::XMLDocument& document,
                                      CustomerAnimationSet& set);

    // The first record with that id; null when there is none.
    const CustomerStatus* FindImage(const std::string& imageId) const;

    std::string guid;
    std::vector<std::shared_ptr<CustomerStatus>> images;
};

} // namespace Kite
