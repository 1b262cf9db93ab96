// Reading a day's file: its goals, texts, allowed treats and arrival schedule.
#include "game/app/LevelManager.h"

#include "framework/util/StringUtils.h"
#include "game/app/CustomerAppear.h"
#include "game/app/DoubleCustomerAppear.h"
#include "game/app/DrinkRequest.h"
#include "game/app/MultiOrder.h"
#include "game/app/PhoneCall.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/app/ZozuDescriptor.h"
#include "game/toolkit/XmlUtils.h"

#include <cstring>
#include <tinyxml2.h>

namespace Kite {

namespace {

// Execute times of an arrival that does not give them.
constexpr float kDefaultExecuteTime = 4.0f;

bool IsNamed(const tinyxml2::XMLElement* element, const char* name)
{
    return std::strcmp(element->Name(), name) == 0;
}

// Given when the attribute is present, with its value.
DrinkRequest ReadDrink(const tinyxml2::XMLElement* element, const char* name)
{
    // The given flag keeps a request for drink 0 apart from no request at all, because a missing
    // attribute read as a number would also come out as 0.
    return element->Attribute(name) ? DrinkRequest{true, XmlReadInt(element, name, 0)}
                                    : DrinkRequest{};
}

std::unique_ptr<ZozuDescriptor> ReadDescriptorChild(const tinyxml2::XMLElement* element,
                                                    const char* name)
{
    return ReadZozuDescriptorElement(element->FirstChildElement(name));
}

// The attributes an arrival of this kind cannot do without; a missing one is logged.
bool HasRequiredAttributes(const tinyxml2::XMLElement* element)
{
    const char* const skipped = "is skipped";
    // ReadCustomer and ReadDoubleCustomer hand the guid attributes on just as the element returns
    // them, so a missing one would reach the constructors as a null pointer. This check has to
    // pass before either reader runs.
    if (IsNamed(element, "Customer"))
        return XmlHasAttributes(element, {"time", "guid", "difficulty"}, skipped);
    if (IsNamed(element, "DoubleCustomer"))
        return XmlHasAttributes(element, {"time", "guid0", "difficulty0", "guid1", "difficulty1"},
                                skipped);
    return XmlHasAttributes(element, {"time"}, skipped);
}

std::unique_ptr<CustomerAppear> ReadCustomer(const tinyxml2::XMLElement* element)
{
    const DrinkRequest drink = ReadDrink(element, "drinkID");
    const tinyxml2::XMLElement* first = element->FirstChildElement("ZozuDescriptor");
    // The first look may stand under either name, and the unnumbered one wins when both are
    // present.
    if (first == nullptr)
        first = element->FirstChildElement("ZozuDescriptor0");
    return std::make_unique<SingleCustomerAppear>(
        element->Attribute("guid"), XmlReadInt(element, "difficulty", 0),
        XmlReadInt(element, "time", 0), XmlReadInt(element, "zozu", 0),
        XmlReadInt(element, "zozu1", -1), drink.given, drink.id, ReadZozuDescriptorElement(first),
        ReadDescriptorChild(element, "ZozuDescriptor1"));
}

std::unique_ptr<CustomerAppear> ReadDoubleCustomer(const tinyxml2::XMLElement* element)
{
    // The common "drinkID" does not apply: each of the two has a drink of their own.
    const DrinkRequest drink = ReadDrink(element, "drinkID0");
    const DrinkRequest partnerDrink = ReadDrink(element, "drinkID1");
    // Mind the argument order: the first customer's drink flag stands before the partner's, but
    // the first customer's drink id comes last, after both looks. Both ids have the same type, so
    // swapping them would still compile.
    return std::make_unique<DoubleCustomerAppear>(
        element->Attribute("guid0"), XmlReadInt(element, "difficulty0", 0),
        element->Attribute("guid1"), XmlReadInt(element, "difficulty1", 0),
        XmlReadInt(element, "time", 0), XmlReadInt(element, "zozu0", 0),
        XmlReadInt(element, "zozu1", 0), drink.given, partnerDrink.given, partnerDrink.id,
        ReadDescriptorChild(element, "ZozuDescriptor0"),
        ReadDescriptorChild(element, "ZozuDescriptor1"), drink.id);
}

std::unique_ptr<CustomerAppear> ReadPhone(const tinyxml2::XMLElement* element)
{
    // The plain name wins over the numbered one: zozu="3" with zozu0="5" gives cake 3, zozu0="5"
    // alone gives 5, and neither gives 0.
    const int cake = element->Attribute("zozu") ? XmlReadInt(element, "zozu", 0)
                                                : XmlReadInt(element, "zozu0", 0);
    return std::make_unique<PhoneCall>(XmlReadInt(element, "time", 0),
                                       XmlReadInt(element, "difficulty", 0), cake,
                                       ReadDescriptorChild(element, "ZozuDescriptor"));
}

// The entry of an arrival element; null for any other element or a skipped arrival.
std::unique_ptr<CustomerAppear> ReadArrival(const tinyxml2::XMLElement* element)
{
    std::unique_ptr<CustomerAppear> entry;
    const bool arrival = IsNamed(element, "Customer") || IsNamed(element, "DoubleCustomer") ||
                         IsNamed(element, "Phone");
    // Other elements leave here before the attribute check, so unknown children of the day are not
    // logged as broken arrivals.
    if (!arrival || !HasRequiredAttributes(element))
        return nullptr;
    if (IsNamed(element, "Customer"))
        entry = ReadCustomer(element);
    else if (IsNamed(element, "DoubleCustomer"))
        entry = ReadDoubleCustomer(element);
    else
        entry = ReadPhone(element);
    // Needs the finished entry, since its actual class decides whether a partner's orders are read
    // as well.
    ReadMultiOrders(element, entry.get());
    entry->SetExecuteTime1(XmlReadFloat(element, "executeTime1", kDefaultExecuteTime));
    entry->SetExecuteTime2(XmlReadFloat(element, "executeTime2", kDefaultExecuteTime));
    return entry;
}

// The attribute names of one half of an extra order, and of its two looks.
struct OrderKeys
{
    const char* firstZozu;
    const char* secondZozu;
    const char* drinkID;
};
// Unlike the keys above, these name child elements of the arrival, not attributes of the order.
struct LookKeys
{
    const char* first;
    const char* second;
};

// One half of a "MultiOrder"; the looks come from the arrival element's children.
MultiOrder ReadOrder(const tinyxml2::XMLElement* order, const OrderKeys& keys,
                     const tinyxml2::XMLElement* arrival, const LookKeys& looks)
{
    MultiOrder result;
    // A missing cake or drink becomes -1 here, not 0, so it stays distinct from id 0.
    result.firstZozu = XmlReadInt(order, keys.firstZozu, -1);
    result.secondZozu = XmlReadInt(order, keys.secondZozu, -1);
    result.drinkID = XmlReadInt(order, keys.drinkID, -1);
    result.firstDescriptor = ReadDescriptorChild(arrival, looks.first);
    result.secondDescriptor = ReadDescriptorChild(arrival, looks.second);
    return result;
}

// One of the day's texts, when the element is one: true.
bool ReadDayText(SubLevel& day, const tinyxml2::XMLElement* element, bool withSugarRush)
{
    // Pairs each element name with the SubLevel member it fills, so a further text needs only one
    // more row.
    const struct
    {
        const char* element;
        std::string SubLevel::*text;
    } texts[] = {{"IntroText", &SubLevel::IntroText},
                 {"SuccessText", &SubLevel::SuccessText},
                 {"FailureText", &SubLevel::FailureText},
                 {"SubLevelName", &SubLevel::SubLevelName},
                 {"SugarRushPath", &SubLevel::SugarRushPath}};
    for (const auto& text : texts) {
        // With withSugarRush false this element counts as no text and the function returns false;
        // days of texts only are read that way.
        if (!withSugarRush && text.text == &SubLevel::SugarRushPath)
            continue;
        if (IsNamed(element, text.element)) {
            day.*text.text = ReadLocalizedText(element);
            return true;
        }
    }
    return false;
}

} // namespace

// Loads the file and leaves the interpretation to ReadSubLevel. A null path, a file that cannot be
// loaded and a document without a root element all end in a null day.
std::unique_ptr<SubLevel> LevelManager::ReadSubLevelFile(const char* path)
{
    if (path == nullptr)
        return nullptr;
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return nullptr;
    return ReadSubLevel(document, path);
}

// Builds one of two kinds of day, depending on whether the root carries all five goal attributes.
// The root's own name is not checked.
std::unique_ptr<SubLevel> LevelManager::ReadSubLevel(const tinyxml2::XMLDocument& document,
                                                     const std::string& path)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return nullptr;
    const char* const goals[] = {"backeryGoal", "backerySuperGoal", "time", "maxCustomers",
                                 "maxLayers"};
    const char* missingGoal = nullptr;
    int givenGoals = 0;
    // Only presence counts, so time="0" is a given goal. A root with just backeryGoal and time
    // ends with givenGoals 2 and missingGoal "backerySuperGoal", the first gap in the order of the
    // list.
    for (const char* goal : goals) {
        if (root->Attribute(goal) != nullptr)
            ++givenGoals;
        else if (missingGoal == nullptr)
            missingGoal = goal;
    }

    if (missingGoal != nullptr) {
        // Some goals but not all: a playable day that lost one, which the player would find
        // without customers.
        if (givenGoals > 0)
            XmlReport(root, FormatString("<%s> without \"%s\" is read as a day of texts only, "
                                         "without goals or customers",
                                         root->Name(), missingGoal));
        // A day of texts only: no goals, no treats, no customers.
        auto day = std::make_unique<SubLevel>();
        day->path = path;
        day->speed = XmlReadInt(root, "speed", 0);
        // The result of ReadDayText is ignored: children that are not texts, customers and treats
        // among them, are passed over.
        for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child;
             child = child->NextSiblingElement())
            ReadDayText(*day, child, false);
        return day;
    }

    // This constructor switches exchangeCustomers on, so the attribute below only has to switch it
    // off.
    auto day = std::make_unique<SubLevel>(
        XmlReadInt(root, "backeryGoal", 0), XmlReadInt(root, "backerySuperGoal", 0),
        XmlReadInt(root, "time", 0), XmlReadInt(root, "maxCustomers", 0),
        XmlReadInt(root, "maxLayers", 0));
    day->path = path;
    day->speed = XmlReadInt(root, "speed", day->speed);
    const char* exchange = root->Attribute("exchangeCustomers");
    // Only the exact text "false" counts; "False" or "0" leaves the exchange on.
    if (exchange && std::strcmp(exchange, "false") == 0)
        day->exchangeCustomers = false;
    day->orderForExistingZozu = XmlReadInt(root, "orderForExistingZozu", day->orderForExistingZozu);

    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        // Each child is tried as a text, then as treats, then as an arrival, and the first match
        // consumes it. What matches nothing makes ReadArrival return null, which AddArrival drops,
        // so unknown elements and skipped arrivals leave no gap in the schedule.
        if (ReadDayText(*day, child, true) || ReadAddTreats(day.get(), child))
            continue;
        day->AddArrival(ReadArrival(child));
    }
    return day;
}

// The return value tells whether the element was an AddTreats, not whether it added anything: one
// without Cakes or Frosts still gives true, so the caller does not go on to try it as an arrival.
bool ReadAddTreats(SubLevel* subLevel, const tinyxml2::XMLElement* element)
{
    if (subLevel == nullptr || element == nullptr || !IsNamed(element, "AddTreats"))
        return false;
    // Ids add to those the day already has, so several AddTreats elements build one list without
    // repeats. Only the first Cakes child of each is read.
    if (const tinyxml2::XMLElement* cakes = element->FirstChildElement("Cakes"))
        for (const int id : XmlReadIntList(cakes, "AllowCakes"))
            subLevel->AddAllowedZozu(id);
    if (const tinyxml2::XMLElement* frosts = element->FirstChildElement("Frosts"))
        for (const int id : XmlReadIntList(frosts, "AllowFrosts"))
            subLevel->AddAllowedFrosting(id);
    return true;
}

std::string ReadLocalizedText(const tinyxml2::XMLElement* element)
{
    std::string id;
    // The element's text is an id for the text manager, not the text itself; without one the
    // lookup is skipped and the result is empty.
    if (!XmlGetText(element, &id) || id.empty())
        return {};
    return TextManager::Instance()->GetText(id);
}

void ReadMultiOrders(const tinyxml2::XMLElement* element, CustomerAppear* entry)
{
    if (element == nullptr || entry == nullptr)
        return;
    // Null when the entry is not a pair; such an arrival gets only the first half of each extra
    // order.
    auto* pair = dynamic_cast<DoubleCustomerAppear*>(entry);
    for (const tinyxml2::XMLElement* order = element->FirstChildElement("MultiOrder"); order;
         order = order->NextSiblingElement("MultiOrder")) {
        // The looks come from the arrival's own children, so every extra order of one
        // arrival asks for the same ones.
        entry->AddMultiOrder(ReadOrder(order, {"zozu0", "zozu1", "drinkID0"}, element,
                                       {"ZozuDescriptor0", "ZozuDescriptor0_1"}));
        if (pair == nullptr)
            continue;
        pair->AddPartnerMultiOrder(ReadOrder(order, {"zozu1", "zozu1_1", "drinkID1"}, element,
                                             {"ZozuDescriptor1", "ZozuDescriptor1_1"}));
    }
}

std::unique_ptr<ZozuDescriptor> ReadZozuDescriptorElement(const tinyxml2::XMLElement* element)
{
    // Accepts null so that callers can pass the result of a child lookup straight in. An element
    // without zozuShape also gives null, while an empty zozuShape still makes a descriptor from
    // whatever ParseIdList returns for it.
    const char* shape = element ? element->Attribute("zozuShape") : nullptr;
    if (shape == nullptr)
        return nullptr;
    return std::make_unique<ZozuDescriptor>(ZozuDescriptor::ParseIdList(shape));
}

} // namespace Kite
