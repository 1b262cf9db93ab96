// One template element of the equipment templates: a machine model with its upgrade steps and
// their parts. A required attribute that is missing reads 0 or the empty text, and the record
// is kept; an optional one keeps the record's default. Children are found by name, so their
// order matters only among children of the same name.
#include "framework/util/StringUtils.h"
#include "game/app/TextManager.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <cstring>
#include <functional>

namespace Kite {

namespace {

using tinyxml2::XMLElement;

// The element names of the machine kinds, matched whole and case-sensitively.
struct KindName
{
    const char* element;
    EquipmentType kind;
};
// KindOfElement goes through this table and takes the first match. A name that is not listed makes
// ReadTemplate answer null, and ReadTemplates then tries the element as a special treat table, so
// a new machine kind needs a row here before its templates can be read.
constexpr KindName kKindNames[] = {
    {"Oven", kEquipmentOven},
    {"Froster", kEquipmentFroster},
    {"Decorator", kEquipmentDecorator},
    {"DisplayCase", kEquipmentDisplayCase},
    {"TV", kEquipmentTV},
    {"Microwave", kEquipmentMicrowave},
    {"Fridge", kEquipmentFridge},
    {"Phone", kEquipmentPhone},
    {"DrinkMachine", kEquipmentDrinkMachine},
    {"Trash", kEquipmentTrash},
    {"Shoes", kEquipmentShoes},
};

// The kind an element names, or -1.
EquipmentType KindOfElement(const XMLElement* element)
{
    for (const KindName& entry : kKindNames)
        if (std::strcmp(element->Name(), entry.element) == 0)
            return entry.kind;
    return -1;
}

int Int(const XMLElement* element, const char* name)
{
    return XmlReadInt(element, name, 0);
}

// Positions, offsets and sizes are held within the coordinate range.
int Coordinate(const XMLElement* element, const char* name)
{
    int value = 0;
    XmlGetCoordinate(element, name, &value);
    return value;
}

// Coordinate starts from 0, so using it on a missing attribute could overwrite a default other
// than 0. The presence test leaves the field as the new record had it.
void CoordinateIfPresent(const XMLElement* element, const char* name, int& field)
{
    if (element->Attribute(name) != nullptr)
        field = Coordinate(element, name);
}

std::string Text(const XMLElement* element, const char* name)
{
    // Attribute answers null when the attribute is missing, and a std::string must not be built
    // from null.
    const char* value = element->Attribute(name);
    return value != nullptr ? value : "";
}

// Every child of the name, in document order.
void ForEachChild(const XMLElement* parent, const char* name,
                  const std::function<void(const XMLElement*)>& read)
{
    // Both calls look at direct children only. A search for "Button" on a step therefore does not
    // find buttons inside a "Buttons" group; those need a search on the group itself.
    for (const XMLElement* child = parent->FirstChildElement(name); child != nullptr;
         child = child->NextSiblingElement(name))
        read(child);
}

// A button as a "Buttons" group writes it; a step's own buttons also have their pictures.
std::shared_ptr<EqButtonTemplate> ReadButton(const XMLElement* element, bool withImages)
{
    auto button = std::make_shared<EqButtonTemplate>();
    button->id = Int(element, "id");
    button->treatid = Int(element, "treatid");
    button->x = Coordinate(element, "x");
    button->y = Coordinate(element, "y");
    // Buttons from a template's group come with false, so a picture written there is passed over
    // and the record's defaults stay.
    if (withImages) {
        XmlReadTextIfPresent(element, "image", button->image);
        XmlReadTextIfPresent(element, "image_hl", button->image_hl);
    }
    XmlReadTextIfPresent(element, "workAnimation", button->workAnimation);
    CoordinateIfPresent(element, "dx_animation", button->dx_animation);
    CoordinateIfPresent(element, "dy_animation", button->dy_animation);
    XmlReadIntIfPresent(element, "loopStart", button->loopStart);
    XmlReadIntIfPresent(element, "loopEnd", button->loopEnd);
    XmlReadIntIfPresent(element, "frameRate", button->frameRate);
    return button;
}

// The shadow, the prototype, the fire and a door segment: a picture and its offset.
template <typename Record> Record ReadOffsetPicture(const XMLElement* element)
{
    // Works for a type with dx, dy and image members. A missing offset keeps the type's own
    // default, while a missing image becomes the empty text.
    Record read;
    CoordinateIfPresent(element, "dx", read.dx);
    CoordinateIfPresent(element, "dy", read.dy);
    read.image = Text(element, "image");
    return read;
}

template <typename Record>
std::shared_ptr<Record> ReadSharedOffsetPicture(const XMLElement* element)
{
    return std::make_shared<Record>(ReadOffsetPicture<Record>(element));
}

std::shared_ptr<EqStatusbarTemplate> ReadStatusbar(const XMLElement* element)
{
    auto statusbar = std::make_shared<EqStatusbarTemplate>();
    statusbar->id = Int(element, "id");
    statusbar->image = Text(element, "image");
    statusbar->x = Coordinate(element, "x");
    statusbar->y = Coordinate(element, "y");
    return statusbar;
}

std::shared_ptr<EqTreatPlace> ReadTreatPlace(const XMLElement* element)
{
    auto place = std::make_shared<EqTreatPlace>();
    place->id = Int(element, "id");
    place->x = Coordinate(element, "x");
    place->y = Coordinate(element, "y");
    place->width = Coordinate(element, "width");
    place->height = Coordinate(element, "height");
    place->scale = XmlReadFloat(element, "scale", place->scale);
    return place;
}

EqReserved ReadReserved(const XMLElement* element)
{
    // The values go in by position, so their order has to follow that of EqReserved: id, x, y.
    return EqReserved{Int(element, "id"), Coordinate(element, "x"), Coordinate(element, "y")};
}

std::shared_ptr<DoorTemplate> ReadDoor(const XMLElement* element)
{
    auto door = std::make_shared<DoorTemplate>();
    door->x = Coordinate(element, "x");
    door->y = Coordinate(element, "y");
    ForEachChild(element, "DoorSegment", [&](const XMLElement* segment) {
        door->segments.push_back(ReadOffsetPicture<DoorSegment>(segment));
    });
    return door;
}

std::shared_ptr<DecorationTemplate> ReadDecoration(const XMLElement* element)
{
    auto decoration = std::make_shared<DecorationTemplate>();
    CoordinateIfPresent(element, "x", decoration->x);
    CoordinateIfPresent(element, "y", decoration->y);
    XmlReadTextIfPresent(element, "image", decoration->image);
    return decoration;
}

// What every upgrade step of a template gets unless it writes its own.
struct TemplateDefaults
{
    // The pointers stay null when the template writes no shadow or prototype. Steps that fall back
    // on a default share the one record, so a change made through one step shows in the others.
    std::shared_ptr<EqShadow> shadow;
    std::shared_ptr<EqPrototype> prototype;
    std::vector<std::shared_ptr<EqButtonTemplate>> buttons;
};

// Looks at the template's direct children, not at those of its steps. It runs before the steps are
// read, so a default may stand after the "Upgrade" elements in the document.
TemplateDefaults ReadDefaults(const XMLElement* element)
{
    TemplateDefaults defaults;
    if (const XMLElement* shadow = element->FirstChildElement("Shadow"))
        defaults.shadow = ReadSharedOffsetPicture<EqShadow>(shadow);
    if (const XMLElement* prototype = element->FirstChildElement("Prototype"))
        defaults.prototype = ReadSharedOffsetPicture<EqPrototype>(prototype);
    ForEachChild(element, "Buttons", [&](const XMLElement* group) {
        ForEachChild(group, "Button", [&](const XMLElement* button) {
            defaults.buttons.push_back(ReadButton(button, false));
        });
    });
    return defaults;
}

// The display text of a text id.
std::string LookUp(const std::string& id)
{
    return TextManager::Instance()->GetText(id);
}

std::shared_ptr<UpgradeTemplate> ReadUpgrade(const XMLElement* element,
                                             const TemplateDefaults& defaults)
{
    auto upgrade = std::make_shared<UpgradeTemplate>();
    std::string description;
    XmlGetText(element, &description);
    if (!description.empty())
        upgrade->description = LookUp(description);
    // Read as text first because FREE is not a number. FREE gives free = true and cost 0; 250
    // gives free = false and cost 250; a missing cost gives free = false and cost 0, so a cost of
    // 0 does not by itself mark a step as free.
    const std::string cost = Text(element, "cost");
    upgrade->free = cost == "FREE";
    upgrade->cost = upgrade->free ? 0 : XmlReadInt(element, "cost", 0);
    upgrade->name = LookUp(Text(element, "name"));
    upgrade->step = Int(element, "step");
    upgrade->time = XmlReadFloat(element, "time", upgrade->time);
    upgrade->image = Text(element, "image");
    // The list is copied, but its button records are shared. It has to be set before the step's
    // own buttons are appended, since the assignment replaces the whole list: two default buttons
    // and one own give three, with the own one last.
    upgrade->buttons = defaults.buttons;
    CoordinateIfPresent(element, "dx", upgrade->dx);
    CoordinateIfPresent(element, "dy", upgrade->dy);

    // A step's own shadow is a whole new record: one with an image but no dx gets the default dx
    // of EqShadow, not the dx of the template's shadow.
    const XMLElement* shadow = element->FirstChildElement("Shadow");
    upgrade->shadow =
        shadow != nullptr ? ReadSharedOffsetPicture<EqShadow>(shadow) : defaults.shadow;
    const XMLElement* prototype = element->FirstChildElement("Prototype");
    upgrade->prototype =
        prototype != nullptr ? ReadSharedOffsetPicture<EqPrototype>(prototype) : defaults.prototype;

    ForEachChild(element, "Button", [&](const XMLElement* button) {
        upgrade->buttons.push_back(ReadButton(button, true));
    });
    ForEachChild(element, "Reserved", [&](const XMLElement* reserved) {
        upgrade->reserved.push_back(ReadReserved(reserved));
    });
    ForEachChild(element, "Statusbar", [&](const XMLElement* statusbar) {
        upgrade->statusbars.push_back(ReadStatusbar(statusbar));
    });
    ForEachChild(element, "TreatPlace", [&](const XMLElement* place) {
        upgrade->treatPlaces.push_back(ReadTreatPlace(place));
    });
    // The last door written is the step's door.
    ForEachChild(element, "Door", [&](const XMLElement* door) { upgrade->door = ReadDoor(door); });
    ForEachChild(element, "Decorations", [&](const XMLElement* group) {
        ForEachChild(group, "Decoration", [&](const XMLElement* decoration) {
            upgrade->decorations.push_back(ReadDecoration(decoration));
        });
    });
    // The first fire counts, and there is no template default for it, so a step without one keeps
    // the record's initial value.
    if (const XMLElement* fire = element->FirstChildElement("FireAnimation"))
        upgrade->fire = ReadSharedOffsetPicture<FireTemplate>(fire);
    return upgrade;
}

} // namespace

// Null means the element names no machine kind, not that its content is incomplete: missing
// attributes still give a record. The callers rely on this to skip an element or to try it as
// something else, and they add the record to the templates list themselves.
std::shared_ptr<EqTemplate> EquipmentManager::ReadTemplate(const tinyxml2::XMLElement* element)
{
    const EquipmentType kind = element != nullptr ? KindOfElement(element) : -1;
    if (kind < 0)
        return nullptr;
    auto read = std::make_shared<EqTemplate>();
    read->kind = kind;
    read->id = Int(element, "id");
    read->descriptor = Text(element, "descriptor");
    const TemplateDefaults defaults = ReadDefaults(element);
    // Steps keep document order; the step number they carry is stored but does not sort them.
    ForEachChild(element, "Upgrade", [&](const XMLElement* upgrade) {
        read->upgrades.push_back(ReadUpgrade(upgrade, defaults));
    });
    return read;
}

} // namespace Kite
