// The bubble layout file: optional children of a root of any name, each filling its fields;
// an attribute missing from a present element reads as 0.
#include "framework/util/StringUtils.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/CustomerManager.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

namespace Kite {

namespace {

Point ReadPair(const tinyxml2::XMLElement* element, const char* first, const char* second)
{
    return Point(XmlReadInt(element, first, 0), XmlReadInt(element, second, 0));
}

// The first child of that name sets `point` from its "x" and "y"; none leaves it.
void ReadPosition(const tinyxml2::XMLElement* parent, const char* name, Point& point)
{
    if (const tinyxml2::XMLElement* element = parent->FirstChildElement(name))
        point = ReadPair(element, "x", "y");
}

void ReadBox(const tinyxml2::XMLElement* box, BubbleTemplate& bubble)
{
    bubble.boxAnimationTime = XmlReadFloat(box, "animationTime", 0.0f);
    ReadPosition(box, "BackWall", bubble.boxBackWall);
    ReadPosition(box, "TreatPos", bubble.boxTreatPos);
}

} // namespace

void CustomerManager::ReadBubbleDocument(const tinyxml2::XMLDocument& document,
                                         BubbleTemplate& bubble)
{
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return;
    for (const tinyxml2::XMLElement* heart = root->FirstChildElement("Heart"); heart != nullptr;
         heart = heart->NextSiblingElement("Heart")) {
        bubble.heartPositions.push_back(ReadPair(heart, "x", "y"));
        bubble.heartSizes.push_back(ReadPair(heart, "width", "height"));
    }
    ReadPosition(root, "SingleTreat", bubble.singleTreatPos);
    // Two treats fit in a bubble; further "Treat" elements are not read.
    const tinyxml2::XMLElement* treat = root->FirstChildElement("Treat");
    for (Point& position : bubble.treatPos) {
        if (treat == nullptr)
            break;
        position = ReadPair(treat, "x", "y");
        treat = treat->NextSiblingElement("Treat");
    }
    ReadPosition(root, "Menu", bubble.menuPos);
    ReadPosition(root, "Question", bubble.questionPos);
    if (const tinyxml2::XMLElement* box = root->FirstChildElement("Box"))
        ReadBox(box, bubble);
    ReadPosition(root, "FirsDrinkPos", bubble.firstDrinkPos);
    ReadPosition(root, "SecondDrinkPos", bubble.secondDrinkPos);
    ReadPosition(root, "SingleRestrict", bubble.singleRestrict);
    if (const tinyxml2::XMLElement* limits = root->FirstChildElement("DoubleRestrict")) {
        const Point first = ReadPair(limits, "x0", "y0");
        const Point second = ReadPair(limits, "x1", "y1");
        bubble.doubleRestrict = {first.mX, first.mY, second.mX, second.mY};
    }
}

} // namespace Kite
