#pragma once

#include "game/app/ManagerSingleton.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Kite {

class Customer;
class Scene;
struct BubbleTemplate;
struct CustomerAnimationSet;
struct CustomerDifficultyTable;
struct CustomerTemplate;
struct TMMessage;

class CustomerManager;
extern CustomerManager* gCustomerManager;

// The customer templates, the customers in the shop and their arrival schedule.
class CustomerManager : public ManagerSingleton<CustomerManager, &gCustomerManager>
{
public:
    using TemplateList = std::deque<std::shared_ptr<CustomerTemplate>>;
    using DifficultyList = std::deque<std::shared_ptr<CustomerDifficultyTable>>;

    static constexpr const char* kCustomersFile = "Resources/Customers/Customers.xml";
    static constexpr const char* kDifficultyFile = "Resources/Customers/Difficulty.xml";
    static constexpr const char* kBubbleTemplateFile = "Resources/Customers/BubbleTemplate.xml";
    static constexpr const char* kBubbleImageList = "Resources/Customers/Bubbles.xml";
    static constexpr const char* kAwayImageList = "Resources/Customers/Customers_away.xml";

    // --- Customer types ---
    void ClearTemplates();
    // Empties the templates, reads the base customers file and then `secondFile` (when not
    // null), and sorts the whole list once. True when every file read was read.
    bool LoadCustomerTemplates(const char* secondFile);
    // Appends the file's templates; false when it cannot be read or parsed.
    bool ReadCustomersFile(const std::string& path);
    // Orders the templates by ascending id; equal ids keep their reading order.
    void SortTemplatesById();
    // Reads every template's animation description file into its animations.
    void LoadCustomerAnimations();
    // A copy of the first template with exactly that descriptor into `out`; false when none.
    bool FindTemplateByDescriptor(const std::string& descriptor, CustomerTemplate& out) const;
    // The first template with that id; null when none, and for a negative id.
    std::shared_ptr<CustomerTemplate> FindTemplate(int id) const;

    // --- Difficulty ---
    // Appends the difficulty file's tables (a second call appends them again; the first
    // match wins every lookup). False when the file cannot be read or parsed.
    bool LoadDifficulty();
    // A copy of the first table with that id into `out`; false when none.
    bool GetDifficulty(int id, CustomerDifficultyTable& out) const;
    std::shared_ptr<CustomerDifficultyTable> FindDifficulty(int id) const;

    // --- Order bubbles ---
    // A new bubble template from its file; false, with the current one kept, when the file
    // cannot be read or parsed.
    bool LoadBubbleTemplates();
    // The bubble pictures, the pictures of customers walking away, then the bubble template;
    // stops at the first that fails and answers false.
    bool LoadBubbleResources();

    // --- The floor ---
    // Every customer leaves the floor, out of the scene's draw list (none given: the current
    // screen's). The floor has no customers yet.
    void RemoveAllCustomers(Scene* scene);

    // --- The floor: flying money and the TV ---
    // Shows the signed amount ("$25", "-$5") flying up from the point on a current game
    // screen; nothing on any other screen.
    void ShowFlyingMoney(float x, float y, int amount);
    // Tells every floor customer, in floor order, the TV's channel (0 noise, 1 to 4 the
    // channels) and the TV's upgrade step.
    void NotifyCustomersOfTV(int channel, int upgradeStep);

    // The customers on the floor, in arrival order; the manager owns them.
    std::deque<Customer*> mFloor;

    // --- The floor: the mood of a customer coming in ---
    // The others on the floor take the interaction of `entering` and its partner as a change
    // of hearts, with a cheerful or a sad sound when one of them is not leaving.
    void BroadcastMood(Customer* entering);

    // --- Requests ---
    // The posting entry of customers and bubbles: clears the router's `ready` and dispatches
    // the message.
    void SendMessage(const std::shared_ptr<TMMessage>& message);

    // The readers of parsed documents, so that every file's content can be read from bytes.
    // `fileName` names the file in the log line of a list that stops before its end.
    static void ReadCustomersDocument(const tinyxml2::XMLDocument& document,
                                      const std::string& fileName, TemplateList& templates);
    static void ReadDifficultyDocument(const tinyxml2::XMLDocument& document,
                                       const std::string& fileName, DifficultyList& tables);
    static void ReadBubbleDocument(const tinyxml2::XMLDocument& document, BubbleTemplate& bubble);

    // Reads the animation description file at `path` and appends its pictures to `set`; the
    // last "Customer" element's guid becomes the set's. A file that cannot be read or parsed
    // leaves the set as it was. Needs no manager: every subsystem reads these files.
    static void LoadAnimationFile(const char* path, CustomerAnimationSet& set);
    // The same from a parsed document: every "Customer" child of the root, whatever the
    // root's name.
    static void ReadAnimationDocument(const tinyxml2::XMLDocument& document,
                                      CustomerAnimationSet& set);

    // Every customer type, sorted by id once loaded.
    TemplateList mTemplates;
    // Every difficulty level, in file order.
    DifficultyList mDifficultyTables;
    // The bubble layout; none until the first level screen loads it.
    std::shared_ptr<BubbleTemplate> mBubbleTemplate;

private:
    // The elements named `name` that stand together from the root's first one on: any other
    // node, a comment too, ends the list. When entries follow the end, one log line names
    // the file, so that its author sees what was not read.
    static std::vector<const tinyxml2::XMLElement*>
    ReadEntryRun(const tinyxml2::XMLDocument& document, const char* name,
                 const std::string& fileName);
};

} // namespace Kite
