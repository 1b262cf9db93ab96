/*
 * Checks how customer types are read from XML and kept by the CustomerManager. The plain tests
 * wrap a fragment of text in a root element and hand the parsed document straight to the static
 * reader, so no file on disk takes part. The fixture tests write files into a fresh data root and
 * load them through the manager, whose one template list outlives a test and is therefore cleared
 * before and after it. Results are compared as lists of ids or descriptors, which shows what was
 * read and in which order.
 */
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/WorkingDataFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kite::CustomerManager;
using Kite::CustomerTemplate;

// The templates of a customers file with this text under its root.
CustomerManager::TemplateList Read(const std::string& customers)
{
    const std::string xml = "<Customers>" + customers + "</Customers>";
    tinyxml2::XMLDocument document;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return a list. The XML is printed with a failure.
    EXPECT_EQ(document.Parse(xml.c_str(), xml.size()), tinyxml2::XML_SUCCESS) << xml;
    CustomerManager::TemplateList templates;
    CustomerManager::ReadCustomersDocument(document, "Customers.xml", templates);
    return templates;
}

// One "Customer" element with these attributes and children.
std::string Customer(const std::string& attributes, const std::string& children = "")
{
    // Both texts go in unescaped, so a caller writes the quotes of its attributes itself.
    return "<Customer " + attributes + ">" + children + "</Customer>";
}

// The one template of a file with a customer of these children.
CustomerTemplate ReadOne(const std::string& children)
{
    const CustomerManager::TemplateList templates =
        Read(Customer("id=\"1\" descriptor=\"D\" name=\"N\" entrySound=\"S\"", children));
    EXPECT_EQ(templates.size(), 1u);
    // Returns a copy, as the list goes out of scope here. With an empty list the default template
    // stands in, since front() of an empty list is undefined; the size check above has already
    // recorded the failure.
    return templates.empty() ? CustomerTemplate() : *templates.front();
}

// Keeps the order and the repeated ids of the list, so a comparison covers the sorting too.
std::vector<int> Ids(const CustomerManager::TemplateList& templates)
{
    std::vector<int> ids;
    for (const auto& customer : templates)
        ids.push_back(customer->id);
    return ids;
}

// Tells apart types that share an id, which a list of ids cannot do; the tests of stable sorting
// rest on this.
std::vector<std::string> Descriptors(const CustomerManager::TemplateList& templates)
{
    std::vector<std::string> descriptors;
    for (const auto& customer : templates)
        descriptors.push_back(customer->descriptor);
    return descriptors;
}

TEST(CustomersFile, EveryFieldOfAType)
{
    const CustomerTemplate customer = ReadOne(
        "<Attributes heartRate=\" 0.25x\" heartStart=\"5\" menu=\"1\" menuRate=\"2\" "
        "treatPreference=\"3\" treatReaction=\"2(4)\" drinkReaction=\"-1\" tvPreference=\"2\" "
        "tvReaction=\"3\" tip=\"+7\" interaction=\"-2\" itGannibal=\"true\" itUnique=\"true\" "
        "personalLevelID=\"4\" customerTutorial=\"1\" tutorialText=\"TIP\"/>"
        "<Animation sequenceFile=\"Resources/Customers/A/Anim.xml\">"
        "<AnimLine id=\"ID_IDLE\" path=\"Images/a\"/><AnimLine id=\"ID_HAPPY\" path=\"Images/b\"/>"
        "<AnimLine id=\"ID_IDLE\" path=\"Images/c\"/></Animation>"
        "<UniqueData isVIP=\"true\" isGrabber=\"true\" isIdiot=\"true\" isSGStarter=\"true\" "
        "isTVWatcher=\"true\" isDupe=\"true\" isDCWatcher=\"true\" isMutator=\"6\"/>");
    EXPECT_EQ(customer.id, 1);
    EXPECT_EQ(customer.descriptor, "D");
    EXPECT_EQ(customer.name, "N");
    EXPECT_EQ(customer.entrySound, "S");
    // No attribute in the text above sets this field.
    EXPECT_EQ(customer.difficultyLevel, 0);
    // Read from " 0.25x": a leading blank and trailing characters do not spoil a number.
    EXPECT_FLOAT_EQ(customer.heartRate, 0.25f);
    EXPECT_EQ(customer.heartStart, 5);
    EXPECT_EQ(customer.menu, 1);
    EXPECT_EQ(customer.menuRate, 2);
    EXPECT_EQ(customer.treatPreference, 3);
    // "2(4)" is split in two, with 2 before the bracket and 4 inside it.
    EXPECT_EQ(customer.treatReaction, 2);
    EXPECT_EQ(customer.treatReaction2, 4);
    EXPECT_EQ(customer.drinkReaction, -1);
    EXPECT_EQ(customer.tvPreference, 2);
    EXPECT_EQ(customer.tvReaction, 3);
    EXPECT_EQ(customer.tip, 7);
    EXPECT_EQ(customer.interaction, -2);
    EXPECT_TRUE(customer.itGannibal);
    EXPECT_TRUE(customer.itUnique);
    EXPECT_EQ(customer.personalLevelID, 4);
    EXPECT_EQ(customer.customerTutorial, 1);
    EXPECT_EQ(customer.tutorialText, "TIP");
    EXPECT_EQ(customer.sequenceFile, "Resources/Customers/A/Anim.xml");
    // A later line of the same id wins.
    EXPECT_EQ(customer.animLines, (std::map<std::string, std::string>{{"ID_HAPPY", "Images/b"},
                                                                      {"ID_IDLE", "Images/c"}}));
    EXPECT_TRUE(customer.isVIP && customer.isGrabber && customer.isIdiot && customer.isSGStarter &&
                customer.isTVWatcher && customer.isDupe && customer.isDCWatcher);
    // A number, unlike the flags before it; when absent it is -1 and not 0.
    EXPECT_EQ(customer.isMutator, 6);
}

// What a missing value becomes depends on what is missing. Without the element the template's own
// default stays, so heartStart is 4; with an empty "Attributes" element the same field reads as 0.
// Optional attributes such as customerTutorial keep their default of -1 even when the element is
// there.
TEST(CustomersFile, AbsentPartsKeepTheirDefaults)
{
    // No "Attributes", "Animation" or "UniqueData".
    const CustomerTemplate bare = ReadOne("");
    EXPECT_EQ(bare.heartStart, 4);
    EXPECT_EQ(bare.customerTutorial, -1);
    EXPECT_EQ(bare.isMutator, -1);
    EXPECT_EQ(bare.personalLevelID, 0);
    EXPECT_TRUE(bare.sequenceFile.empty());
    EXPECT_TRUE(bare.animLines.empty());

    // The optional attributes absent, the flags not exactly "true".
    const CustomerTemplate optional =
        ReadOne("<Attributes heartStart=\"3\" treatReaction=\"1\" itGannibal=\"1\" "
                "itUnique=\"True\"/><UniqueData isVIP=\"TRUE\" isDupe=\" true\"/>");
    EXPECT_FLOAT_EQ(optional.heartRate, 0.0f);
    EXPECT_EQ(optional.heartStart, 3);
    // Flags are compared exactly, in case and in blanks: "1", "True", "TRUE" and " true" are all
    // false. Numbers are read more leniently.
    EXPECT_FALSE(optional.itGannibal);
    EXPECT_FALSE(optional.itUnique);
    EXPECT_EQ(optional.customerTutorial, -1);
    EXPECT_EQ(optional.isMutator, -1);
    EXPECT_FALSE(optional.isVIP);
    EXPECT_FALSE(optional.isDupe);

    // A required value that is missing reads as 0 or as the empty text; the type is kept.
    const CustomerManager::TemplateList missing = Read("<Customer><Attributes/></Customer>");
    // Fatal, because the lines below index the first entry.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0]->id, 0);
    EXPECT_EQ(missing[0]->descriptor, "");
    EXPECT_EQ(missing[0]->heartStart, 0);
    EXPECT_EQ(missing[0]->treatReaction, 0);
}

// The number before the bracket is the first reaction and the one inside it the second. With no
// bracket one number serves for both, so "3" gives 3 and 3, but an opened bracket with nothing in
// it gives 0, so "6(" gives 6 and 0. Signs and blanks are accepted and whatever follows the first
// pair is ignored: "-2(+4)x9" gives -2 and 4.
TEST(CustomersFile, TreatReactionForms)
{
    const struct
    {
        const char* text;
        int first;
        int second;
    } cases[] = {{"3", 3, 3},         {"3(5)", 3, 5},         {"(5)", 0, 5},
                 {"-2(+4)x9", -2, 4}, {" 1 ( 7 ) (8)", 1, 7}, {"6(", 6, 0},
                 {"", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CustomerTemplate customer =
            ReadOne(std::string("<Attributes treatReaction=\"") + c.text + "\"/>");
        EXPECT_EQ(customer.treatReaction, c.first);
        EXPECT_EQ(customer.treatReaction2, c.second);
    }
}

// Where a foreign node stands decides what it does. Before the first customer it is skipped; after
// one it ends the list, so in a, Note, b the type B is not read and the log says so. Comments are
// passed over in either place.
TEST(CustomersFile, AnythingButACustomerOrACommentEndsTheList)
{
    const std::string a = Customer("id=\"1\" descriptor=\"A\"");
    const std::string b = Customer("id=\"2\" descriptor=\"B\"");
    const struct
    {
        const char* name;
        std::string customers;
        std::vector<std::string> read;
        bool logged;
    } cases[] = {
        {"a comment between two", a + "<!-- later -->" + b, {"A", "B"}, false},
        {"another element between two", a + "<Note/>" + b, {"A"}, true},
        {"text between two", a + "text" + b, {"A"}, true},
        // Nothing is left unread: no log line.
        {"a comment at the end", a + b + "<!-- end -->", {"A", "B"}, false},
        {"nodes before the first", "<!-- types --><Note/>" + a + b, {"A", "B"}, false},
        {"no customer at all", "<Note/><!-- none -->", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the read, so the line count below belongs to this
        // case alone.
        TestSupport::CapturedLog log;
        EXPECT_EQ(Descriptors(Read(c.customers)), c.read);
        const std::string text = log.Text();
        if (c.logged) {
            EXPECT_NE(text.find("Customers.xml"), std::string::npos) << text;
            // One line for the whole stop, although both the foreign node and the customer after
            // it stay unread.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        } else {
            EXPECT_EQ(text, "");
        }
    }
}

// The manager's templates with the base customers file and a second one laid out in a fresh
// data root.
class CustomerTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests use relative file names, so they depend on the fresh root being the current
        // folder. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(mRoot.IsCurrent());
        mManager->ClearTemplates();
    }
    void TearDown() override { mManager->ClearTemplates(); }

    // Writes the types in the order given, whatever the parameter's name suggests; the sorting
    // tests pass ids such as 7, 9, 2.
    void WriteCustomers(const std::string& name, const std::vector<std::string>& typesById)
    {
        std::string text = "<Customers>";
        for (const std::string& type : typesById)
            text += type;
        mRoot.Write(name, text + "</Customers>");
    }
    static std::string Type(int id, const std::string& descriptor)
    {
        return Customer("id=\"" + std::to_string(id) + "\" descriptor=\"" + descriptor + "\"");
    }

    // gtest builds a new fixture object for each test, so the root is new every time, while the
    // manager below is the shared instance.
    TestSupport::WorkingDataFolder mRoot;
    CustomerManager* mManager = CustomerManager::Instance();
};

// The stable order matters because a lookup returns the first match. Here 7A, 9B, 2C, 7D, 2E
// becomes C, E, A, D, B: within id 2 and within id 7 the file's order is kept.
TEST_F(CustomerTemplates, SortingIsStableByAscendingId)
{
    WriteCustomers(CustomerManager::kCustomersFile,
                   {Type(7, "A"), Type(9, "B"), Type(2, "C"), Type(7, "D"), Type(2, "E")});
    // A null second name loads the base file alone.
    ASSERT_TRUE(mManager->LoadCustomerTemplates(nullptr));
    EXPECT_EQ(Ids(mManager->mTemplates), (std::vector<int>{2, 2, 7, 7, 9}));
    EXPECT_EQ(Descriptors(mManager->mTemplates),
              (std::vector<std::string>{"C", "E", "A", "D", "B"}));
}

TEST_F(CustomerTemplates, TwoFilesAreSortedTogether)
{
    // A type loaded before goes: the list is emptied first.
    WriteCustomers("Old.xml", {Type(0, "Old")});
    ASSERT_TRUE(mManager->ReadCustomersFile("Old.xml"));
    WriteCustomers(CustomerManager::kCustomersFile, {Type(1, "A"), Type(5, "B"), Type(3, "C")});
    WriteCustomers("Pack/Customers.xml", {Type(4, "P"), Type(2, "Q"), Type(5, "R")});
    // Base types come before those of the second file when ids are equal: both have a 5, and B
    // stands before R.
    ASSERT_TRUE(mManager->LoadCustomerTemplates("Pack/Customers.xml"));
    EXPECT_EQ(Descriptors(mManager->mTemplates),
              (std::vector<std::string>{"A", "Q", "C", "P", "B", "R"}));

    // A second file that cannot be read answers false; the base file's types stay.
    EXPECT_FALSE(mManager->LoadCustomerTemplates("Pack/Missing.xml"));
    // P, Q and R of the previous load are gone, so the list was rebuilt before the second file
    // failed. The base file has the order 1, 5, 3, so sorting takes place despite the failure.
    EXPECT_EQ(Ids(mManager->mTemplates), (std::vector<int>{1, 3, 5}));
    // The inner element is not closed, so the parse fails and id 8 must not reach the list.
    mRoot.Write("Broken.xml", "<Customers><Customer id=\"8\"></Customers>");
    EXPECT_FALSE(mManager->ReadCustomersFile("Broken.xml"));
    EXPECT_EQ(Ids(mManager->mTemplates), (std::vector<int>{1, 3, 5}));
}

TEST_F(CustomerTemplates, LookupsByDescriptorAndById)
{
    WriteCustomers(CustomerManager::kCustomersFile,
                   {Type(3, "Customer_Lily"), Type(1, "Customer_Bruno"), Type(3, "Customer_Lily")});
    ASSERT_TRUE(mManager->LoadCustomerTemplates(nullptr));
    // After sorting, Bruno is at index 0 and the two equal Lily types at 1 and 2; the names tell
    // which of them a lookup found.
    mManager->mTemplates[1]->name = "first";
    mManager->mTemplates[2]->name = "second";
    mManager->mTemplates[1]->animations.images.push_back(std::make_shared<Kite::CustomerStatus>());

    CustomerTemplate found;
    ASSERT_TRUE(mManager->FindTemplateByDescriptor("Customer_Lily", found));
    EXPECT_EQ(found.name, "first");
    // A copy, with the animation records shared.
    found.name = "changed";
    EXPECT_EQ(mManager->mTemplates[1]->name, "first");
    ASSERT_EQ(found.animations.images.size(), 1u);
    // Compares pointers, not contents: a change to a record through the copy would show in the
    // manager's template as well.
    EXPECT_EQ(found.animations.images[0], mManager->mTemplates[1]->animations.images[0]);

    CustomerTemplate untouched;
    untouched.name = "kept";
    // The descriptor has to match in full, with case and blanks, and a failed lookup leaves the
    // output as it was.
    for (const char* other : {"customer_lily", "Customer_Lily ", "Lily", ""})
        EXPECT_FALSE(mManager->FindTemplateByDescriptor(other, untouched)) << other;
    EXPECT_EQ(untouched.name, "kept");

    // The lookup by id yields the list's own object, not a copy, so writing to it changes the
    // template.
    EXPECT_EQ(mManager->FindTemplate(3), mManager->mTemplates[1]);
    EXPECT_EQ(mManager->FindTemplate(1), mManager->mTemplates[0]);
    EXPECT_EQ(mManager->FindTemplate(2), nullptr);
    EXPECT_EQ(mManager->FindTemplate(-1), nullptr);
}

TEST_F(CustomerTemplates, AFileEndedByAnotherElementNamesItselfInTheLog)
{
    mRoot.CopyFixture("shopdata/Customers.xml", "Pack/Customers.xml");
    TestSupport::CapturedLog log;
    ASSERT_TRUE(mManager->ReadCustomersFile("Pack/Customers.xml"));
    EXPECT_EQ(Descriptors(mManager->mTemplates),
              (std::vector<std::string>{"Customer_Seven", "Customer_Two"}));
    const std::string text = log.Text();
    EXPECT_NE(text.find("Pack/Customers.xml"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;

    // Refers into the manager's list, so it is good only until the templates are cleared.
    const CustomerTemplate& seven = *mManager->mTemplates[0];
    EXPECT_FALSE(seven.itUnique);
    EXPECT_TRUE(seven.isVIP);
    EXPECT_EQ(seven.isMutator, 2);
    EXPECT_EQ(seven.treatReaction2, 5);
    const CustomerTemplate& two = *mManager->mTemplates[1];
    EXPECT_EQ(two.treatReaction, 0);
    EXPECT_EQ(two.treatReaction2, 4);
    EXPECT_EQ(two.isMutator, -1);
}

// The type with id -1 is kept in the list, as the size shows, and yet the lookup refuses it. A
// negative id can thus stand for no customer without matching one by chance.
TEST_F(CustomerTemplates, NegativeIdsAreNeverFound)
{
    WriteCustomers(CustomerManager::kCustomersFile, {Type(-1, "Minus")});
    ASSERT_TRUE(mManager->LoadCustomerTemplates(nullptr));
    ASSERT_EQ(mManager->mTemplates.size(), 1u);
    EXPECT_EQ(mManager->FindTemplate(-1), nullptr);
}

} // namespace
