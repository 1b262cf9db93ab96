/*
 * Loads the customer types, difficulty tables and bubble layout from XML, looks them up, and
 * passes messages to the router. Each loader parses its file into a local document and changes the
 * manager's data only once that has succeeded. Types must be loaded before their animations, since
 * LoadCustomerAnimations walks the current list; loading the types again makes new records that
 * need their animations read again.
 */
#include "game/customers/CustomerManager.h"

#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/MessageRouter.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <algorithm>

namespace Kite {

CustomerManager* gCustomerManager = nullptr;

namespace {

// The first record of the list with that id, in list order; null when none has it.
template <typename List> typename List::value_type FirstWithId(const List& list, int id)
{
    // A linear search that does not rely on the list being sorted, so it also serves the
    // difficulty tables, which stay in file order.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [id](const auto& record) { return record->id == id; });
    return found != list.end() ? *found : nullptr;
}

} // namespace

void CustomerManager::ClearTemplates()
{
    mTemplates.clear();
}

bool CustomerManager::LoadCustomerTemplates(const char* secondFile)
{
    ClearTemplates();
    bool loaded = ReadCustomersFile(kCustomersFile);
    // The read stands left of the && so that the second file is read even when the first failed;
    // the other way round, a failed first file would skip it.
    if (secondFile != nullptr)
        loaded = ReadCustomersFile(secondFile) && loaded;
    SortTemplatesById();
    return loaded;
}

bool CustomerManager::ReadCustomersFile(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return false;
    ReadCustomersDocument(document, path, mTemplates);
    return true;
}

void CustomerManager::SortTemplatesById()
{
    // Stability decides which duplicate wins: if both files hold an id 5, the base file's record
    // stays in front and FindTemplate(5) returns it.
    std::stable_sort(mTemplates.begin(), mTemplates.end(),
                     [](const std::shared_ptr<CustomerTemplate>& a,
                        const std::shared_ptr<CustomerTemplate>& b) { return a->id < b->id; });
}

void CustomerManager::LoadCustomerAnimations()
{
    for (const std::shared_ptr<CustomerTemplate>& customer : mTemplates) {
        // Starts from an empty set, so that a repeated call does not build on the strips of an
        // earlier one.
        customer->animations = CustomerAnimationSet();
        // A type without pictures (the phone's caller never enters the floor) has no file.
        if (!customer->sequenceFile.empty())
            CustomerAnimationSet::LoadAnimationFile(customer->sequenceFile.c_str(),
                                                    customer->animations);
    }
}

bool CustomerManager::FindTemplateByDescriptor(const std::string& descriptor,
                                               CustomerTemplate& out) const
{
    for (const std::shared_ptr<CustomerTemplate>& customer : mTemplates) {
        if (customer->descriptor == descriptor) {
            // Copies the whole record, so changes to `out` do not reach the list; without a match
            // `out` is left untouched.
            out = *customer;
            return true;
        }
    }
    return false;
}

std::shared_ptr<CustomerTemplate> CustomerManager::FindTemplate(int id) const
{
    return id < 0 ? nullptr : FirstWithId(mTemplates, id);
}

bool CustomerManager::LoadDifficulty()
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, kDifficultyFile))
        return false;
    ReadDifficultyDocument(document, kDifficultyFile, mDifficultyTables);
    return true;
}

bool CustomerManager::GetDifficulty(int id, CustomerDifficultyTable& out) const
{
    const std::shared_ptr<CustomerDifficultyTable> table = FindDifficulty(id);
    if (table == nullptr)
        return false;
    out = *table;
    return true;
}

std::shared_ptr<CustomerDifficultyTable> CustomerManager::FindDifficulty(int id) const
{
    return FirstWithId(mDifficultyTables, id);
}

bool CustomerManager::LoadBubbleTemplates()
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, kBubbleTemplateFile))
        return false;
    auto bubble = std::make_shared<BubbleTemplate>();
    ReadBubbleDocument(document, *bubble);
    // Replaces the pointer only after the new layout is filled; anyone still sharing the old
    // template keeps it alive.
    mBubbleTemplate = std::move(bubble);
    return true;
}

bool CustomerManager::LoadBubbleResources()
{
    ImageManager* images = ImageManager::Instance();
    return images->LoadImageList(kBubbleImageList, false) &&
           images->LoadImageList(kAwayImageList, false) && LoadBubbleTemplates();
}

void CustomerManager::SendMessage(const std::shared_ptr<TMMessage>& message)
{
    MessageRouter* router = MessageRouter::Instance();
    // Cleared before the dispatch, so that a value set while the message is handled is not
    // overwritten afterwards.
    router->ready = false;
    router->Dispatch(message);
}

std::vector<const tinyxml2::XMLElement*>
CustomerManager::ReadEntryRun(const tinyxml2::XMLDocument& document, const char* name,
                              const std::string& fileName)
{
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return {};
    XmlElementRun run = XmlReadElementRun(root, name);
    // `end` is the node that stopped the run. The line is logged only if something follows that
    // node: a lone trailing comment after the last entry stays silent, while a comment between two
    // entries is reported.
    if (run.end != nullptr && run.end->NextSibling() != nullptr)
        Platform::DebugOutput(FormatString("%s: the \"%s\" entries end at line %d; what follows "
                                           "is not read\n",
                                           fileName.c_str(), name, run.end->GetLineNum()));
    // The elements belong to `document`, so the returned pointers are valid only as long as it
    // lives and keeps its content.
    return std::move(run.elements);
}

} // namespace Kite
