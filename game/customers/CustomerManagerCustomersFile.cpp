// The customers file: "Customer" elements standing together under a root of any name, each
// with its "Attributes", an optional "Animation" (the description file and the pictures of
// the type's animations) and an optional "UniqueData". A required value that is missing
// reads as 0 or as the empty text and the type is kept; a missing child element leaves its
// fields at their defaults.
#include "framework/util/StringUtils.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

namespace Kite {

namespace {

std::string TextAttribute(const tinyxml2::XMLElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// One number of the "treatReaction" text, read like atoi; one beyond the int range, or one
// that is not wholly a number (an empty one is 0 by the format), is logged with the whole text
// and the number it is read as.
int ReadReactionNumber(const tinyxml2::XMLElement* attributes, const std::string& text,
                       const std::string& number)
{
    const int read = ReadLeadingInt(number);
    const bool fits = LeadingIntFits(number.c_str());
    if (!fits || (!number.empty() && !IsWholeInt(number.c_str())))
        XmlReport(attributes, FormatString("<%s> \"treatReaction\" is \"%s\", %s: read as %d",
                                           attributes->Name(), text.c_str(),
                                           fits ? "not a number" : "out of range", read));
    return read;
}

// "3" is 3 and 3, "3(5)" 3 and 5, "(5)" 0 and 5: the text before the first "(" is the first
// number, the text after it up to the first ")" the second.
void ReadTreatReaction(const tinyxml2::XMLElement* attributes, CustomerTemplate& customer)
{
    const std::string text = TextAttribute(attributes, "treatReaction");
    const size_t open = text.find('(');
    customer.treatReaction = ReadReactionNumber(attributes, text, text.substr(0, open));
    if (open == std::string::npos) {
        customer.treatReaction2 = customer.treatReaction;
        return;
    }
    const size_t close = text.find(')', open + 1);
    customer.treatReaction2 = ReadReactionNumber(
        attributes, text,
        text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
}

void ReadAttributes(const tinyxml2::XMLElement* attributes, CustomerTemplate& customer)
{
    customer.heartRate = XmlReadFloat(attributes, "heartRate", customer.heartRate);
    customer.heartStart = XmlReadInt(attributes, "heartStart", 0);
    customer.menu = XmlReadInt(attributes, "menu", 0);
    customer.menuRate = XmlReadInt(attributes, "menuRate", 0);
    customer.treatPreference = XmlReadInt(attributes, "treatPreference", 0);
    ReadTreatReaction(attributes, customer);
    customer.drinkReaction = XmlReadInt(attributes, "drinkReaction", 0);
    customer.tvPreference = XmlReadInt(attributes, "tvPreference", 0);
    customer.tvReaction = XmlReadInt(attributes, "tvReaction", 0);
    customer.tip = XmlReadInt(attributes, "tip", 0);
    customer.interaction = XmlReadInt(attributes, "interaction", 0);
    customer.itGannibal = XmlAttributeIsTrue(attributes, "itGannibal");
    customer.itUnique = XmlAttributeIsTrue(attributes, "itUnique");
    XmlReadIntIfPresent(attributes, "personalLevelID", customer.personalLevelID);
    XmlReadIntIfPresent(attributes, "customerTutorial", customer.customerTutorial);
    XmlReadTextIfPresent(attributes, "tutorialText", customer.tutorialText);
}

void ReadUniqueData(const tinyxml2::XMLElement* unique, CustomerTemplate& customer)
{
    customer.isVIP = XmlAttributeIsTrue(unique, "isVIP");
    customer.isGrabber = XmlAttributeIsTrue(unique, "isGrabber");
    customer.isIdiot = XmlAttributeIsTrue(unique, "isIdiot");
    customer.isSGStarter = XmlAttributeIsTrue(unique, "isSGStarter");
    customer.isTVWatcher = XmlAttributeIsTrue(unique, "isTVWatcher");
    customer.isDupe = XmlAttributeIsTrue(unique, "isDupe");
    customer.isDCWatcher = XmlAttributeIsTrue(unique, "isDCWatcher");
    XmlReadIntIfPresent(unique, "isMutator", customer.isMutator);
}

// The description file, and every picture line; a later line of the same id wins.
void ReadAnimation(const tinyxml2::XMLElement* animation, CustomerTemplate& customer)
{
    customer.sequenceFile = TextAttribute(animation, "sequenceFile");
    for (const tinyxml2::XMLElement* line = animation->FirstChildElement("AnimLine");
         line != nullptr; line = line->NextSiblingElement("AnimLine"))
        customer.animLines[TextAttribute(line, "id")] = TextAttribute(line, "path");
}

std::shared_ptr<CustomerTemplate> ReadCustomer(const tinyxml2::XMLElement* element)
{
    auto customer = std::make_shared<CustomerTemplate>();
    customer->id = XmlReadInt(element, "id", 0);
    customer->descriptor = TextAttribute(element, "descriptor");
    customer->name = TextAttribute(element, "name");
    customer->entrySound = TextAttribute(element, "entrySound");
    if (const tinyxml2::XMLElement* attributes = element->FirstChildElement("Attributes"))
        ReadAttributes(attributes, *customer);
    if (const tinyxml2::XMLElement* unique = element->FirstChildElement("UniqueData"))
        ReadUniqueData(unique, *customer);
    if (const tinyxml2::XMLElement* animation = element->FirstChildElement("Animation"))
        ReadAnimation(animation, *customer);
    return customer;
}

} // namespace

void CustomerManager::ReadCustomersDocument(const tinyxml2::XMLDocument& document,
                                            const std::string& fileName, TemplateList& templates)
{
    for (const tinyxml2::XMLElement* element : ReadEntryRun(document, "Customer", fileName))
        templates.push_back(ReadCustomer(element));
}

} // namespace Kite
