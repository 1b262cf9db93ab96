/*
 * Fills one background-list entry from its parts, storing the numbers unchecked.
 */
#include "game/screens/BackImageDesc.h"

#include <utility>

namespace Kite {

// Inside the initialisers' brackets the names mean the parameters, whose strings are moved from.
BackImageDesc::BackImageDesc(std::string id, std::string path, std::string xml, int x, int y,
                             int rows, int cols, int layer, bool add_to_scene, float scale,
                             int attribute)
    : id(std::move(id)), path(std::move(path)), xml(std::move(xml)), x(x), y(y), rows(rows),
      cols(cols), layer(layer), scale(scale), add_to_scene(add_to_scene), attribute(attribute)
{
}

} // namespace Kite
