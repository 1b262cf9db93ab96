#pragma once

#include <string>
#include <vector>

namespace Kite {

// One static picture of a screen file's "BackImages" list: its image, where it stands, its
// draw-list layer and the image options. Records are copied by value.
struct BackImageDesc
{
    BackImageDesc() = default;
    BackImageDesc(std::string id, std::string path, std::string xml, int x, int y, int rows,
                  int cols, int layer, bool add_to_scene, float scale, int attribute);

    std::string id;
    std::string path;
    std::string xml;
    int x = 0;
    int y = 0;
    int rows = 1;
    int cols = 1;
    int layer = 0;
    float scale = 1.0f;
    bool add_to_scene = false;
    // The image-list flags: 4 the 4444 texture, 8 the 8888 texture, 2 pieces of 64 x 64, 1
    // the fewest pieces.
    int attribute = 0;
};

// Appends the entries of a screen file's "BackImages" list, up to the first with neither id
// nor path; `withAttribute` reads the image flags' "attribute" word, else it stays 0. False
// when the file cannot be read, has no such list or stops at such an entry.
bool ReadBackImages(const std::string& fileName, bool withAttribute,
                    std::vector<BackImageDesc>& list);

} // namespace Kite
