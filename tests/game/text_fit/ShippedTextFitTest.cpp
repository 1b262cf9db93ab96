// Every text that the shipped data places in a box, measured with the game's own fonts and word
// wrap at the design size: the texts and button labels of every dialog template (also those the
// code fills from the data: the save-slot captions, the special upgrades' first-day
// information), the tutorial hints of the shop layouts, the hints the shop floor shows in its
// hint box (a customer's first visit, the first sugar rush) and the buttons of the screens'
// layout files. The files are found by what they hold, so texts added later are measured too. Each
// overflow is named with its file, text id, box and measured size; the whole table is printed.
#include "tests/game/text_fit/PlacedText.h"
#include "tests/support/GameTestApplication.h"

#include "game/app/GameResources.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/PlayerManager.h"
#include "game/app/SlotCaptions.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/UText.h"
#include "game/shopfloor/HintBox.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace TextFit {
namespace {

namespace fs = std::filesystem;

// The money a slot caption is measured with: more than a whole career earns.
constexpr int kSlotMoney = 99999;
const char* const kSpecialTitlePrefix = "ID_TEXT__EQUIPMENT_SPECIAL_";
const char* const kSpecialBodyPrefix = "ID_TEXT__EQUIPMENT_SPECIAL_DESC_";
const char* const kInfoTemplate = "Resources/Dialogs/InfoDialog.xml";
const char* const kSlotTextPrefix = "ID_TEXT__DLG_SLOT";
// The hints the shop floor shows in its hint box that no data file names.
const char* const kFloorHintIds[] = {"ID_TEXT__POWERUP_FIRST_SHUGARRUSH",
                                     "ID_TEXT__POWERUP_FIRST_SHUGARRUSH_RF"};

std::string Attribute(const tinyxml2::XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value != nullptr ? value : "";
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The elements of a kind in a template file, in the order the template reads them.
std::vector<const tinyxml2::XMLElement*> Items(const tinyxml2::XMLElement& root,
                                               const char* container, const char* item)
{
    std::vector<const tinyxml2::XMLElement*> items;
    for (auto* list = root.FirstChildElement(container); list != nullptr;
         list = list->NextSiblingElement(container)) {
        for (auto* e = list->FirstChildElement(item); e != nullptr; e = e->NextSiblingElement(item))
            items.push_back(e);
    }
    return items;
}

// A dialog's texts and button labels as the dialog built from its template holds them.
class DialogTexts
{
public:
    DialogTexts(const std::string& file, const tinyxml2::XMLElement& root) : mFile(file)
    {
        mLoaded = mTemplate.Load(file.c_str());
        if (!mLoaded)
            return;
        mDialog = std::make_unique<Kite::DU3Dialog>(0, nullptr, false);
        mDialog->BuildFromTemplate(mTemplate);
        mTextItems = Items(root, "UTextTemplates", "UText");
        mButtonItems = Items(root, "ButtonTemplates", "Button");
    }

    bool Loaded() const { return mLoaded; }

    // Text element `index` with `text` in place of its own (the template's when empty).
    PlacedText Text(size_t index, const std::string& textId, const std::string* text = nullptr)
    {
        const Kite::UText& element = *mDialog->mTexts.at(index);
        PlacedText placed;
        placed.file = mFile;
        placed.textId = textId;
        placed.text = text != nullptr ? *text : element.mText;
        placed.fontName = Attribute(*mTextItems.at(index), "font");
        placed.font = element.mFont != nullptr ? element.mFont : Kite::FONT_DEFAULT;
        if (element.mWidth != 0 && element.mHeight != 0) {
            placed.placement = Placement::Wrapped;
            placed.box = Kite::Rect(element.mX, element.mY, element.mWidth, element.mHeight);
        } else {
            placed.placement = Placement::Line;
            // A one-line text with a width stays within it; without one, within the dialog.
            const int width = element.mWidth > 0 ? element.mWidth : mTemplate.mWidth - element.mX;
            placed.box = Kite::Rect(element.mX, element.mY, width, mTemplate.mHeight - element.mY);
        }
        placed.outsideHolder = !Inside(placed.box);
        Measure(placed);
        return placed;
    }

    // Button `index`'s label, or `label` in place of it.
    PlacedText Label(size_t index, const std::string& textId, const std::string* label = nullptr)
    {
        Kite::DU3Button& button = *mDialog->mButtons.at(index);
        PlacedText placed;
        placed.file = mFile;
        placed.textId = textId;
        placed.text = label != nullptr ? *label : button.mLabel;
        placed.fontName = Attribute(*mButtonItems.at(index), "font");
        placed.font = button.mFont;
        placed.placement = Placement::Label;
        placed.buttonWidth = button.mWidth;
        placed.buttonHeight = button.mHeight;
        placed.box = DrawnPart(button);
        Measure(placed);
        return placed;
    }

    std::string TextId(size_t index) const { return Attribute(*mTextItems.at(index), "text"); }
    std::string LabelId(size_t index) const { return Attribute(*mButtonItems.at(index), "text"); }
    size_t TextCount() const { return std::min(mTextItems.size(), mDialog->mTexts.size()); }
    size_t LabelCount() const { return std::min(mButtonItems.size(), mDialog->mButtons.size()); }

private:
    // A button with a picture shows only the picture's part of its rectangle.
    static Kite::Rect DrawnPart(Kite::DU3Button& button)
    {
        int width = button.mWidth;
        int height = button.mHeight;
        if (button.mNormalRect.mWidth != 0) {
            width = std::min(width, button.mNormalRect.mWidth);
            height = std::min(height, button.mNormalRect.mHeight);
        } else if (button.mButtonImage != nullptr && !button.mTransparent) {
            width = std::min(width, button.mButtonImage->GetWidth());
            height = std::min(height, button.mButtonImage->GetHeight());
        }
        return Kite::Rect(0, 0, width, height);
    }

    bool Inside(const Kite::Rect& box) const
    {
        return box.mX >= 0 && box.mY >= 0 && box.mX + box.mWidth <= mTemplate.mWidth &&
               box.mY + box.mHeight <= mTemplate.mHeight;
    }

    std::string mFile;
    bool mLoaded = false;
    Kite::DU3DialogTemplate mTemplate;
    std::unique_ptr<Kite::DU3Dialog> mDialog;
    std::vector<const tinyxml2::XMLElement*> mTextItems;
    std::vector<const tinyxml2::XMLElement*> mButtonItems;
};

// Every caption a save slot can show, with each level's name, its last day and a high sum.
std::vector<std::string> SlotCaptions()
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    std::vector<std::string> captions = {players->GetCaption(Kite::kSlotCaptionEmptySlot),
                                         players->GetCaption(Kite::kSlotCaptionGameComplete)};
    const auto days = [](const Kite::Level& level) {
        int count = 0;
        for (int layer = 0; layer < level.GetLayerCount(); ++layer)
            count = std::max(count, level.GetSubLevelCount(layer));
        return count;
    };
    const int locations = static_cast<int>(levels->mCareerLevels.size());
    for (const auto& level : levels->mCareerLevels) {
        const std::string name = levels->GetLevelName(level->GetId(), Kite::kGameModeCareer);
        captions.push_back(
            Kite::FormatSlotCaptionMoney(players->GetCaption(Kite::kSlotCaptionSubLevelComplete),
                                         name, days(*level), kSlotMoney));
        captions.push_back(Kite::FormatSlotCaptionStep(
            players->GetCaption(Kite::kSlotCaptionLocationComplete), name, locations));
    }
    for (const auto& level : levels->mMiniGameLevels) {
        const std::string name = levels->GetLevelName(level->GetId(), Kite::kGameModeMiniGame);
        captions.push_back(Kite::FormatSlotCaptionSubLevel(
            players->GetCaption(Kite::kSlotCaptionStandMiniGame), name, days(*level)));
    }
    for (const auto& level : levels->mPackLevels) {
        const std::string name = levels->GetLevelName(level->GetId(), Kite::kGameModeExpPack);
        captions.push_back(Kite::FormatSlotCaptionMoney(
            players->GetCaption(Kite::kSlotCaptionExpPack), name, days(*level), kSlotMoney));
    }
    return captions;
}

// The text ids of the special upgrades' first-day information, by the scene folder they
// name: title and body, as the texts file lists them.
std::vector<std::pair<std::string, std::string>> SpecialInformation()
{
    std::vector<std::pair<std::string, std::string>> pairs;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(Kite::TextManager::kDefaultTextFile) != tinyxml2::XML_SUCCESS ||
        document.RootElement() == nullptr)
        return pairs;
    for (auto* text = document.RootElement()->FirstChildElement("Text"); text != nullptr;
         text = text->NextSiblingElement("Text")) {
        const std::string id = Attribute(*text, "id");
        if (!StartsWith(id, kSpecialBodyPrefix))
            continue;
        const std::string folder = id.substr(std::string(kSpecialBodyPrefix).size());
        pairs.emplace_back(kSpecialTitlePrefix + folder, id);
    }
    return pairs;
}

class ShippedTextFitTest : public ::testing::Test
{
protected:
    ShippedTextFitTest() : mGame(DULCETTA3_BUILT_DATA_ROOT) {}

    void SetUp() override
    {
        mGame.Init();
        ASSERT_FALSE(mGame.mResourceError);
        // What the loading thread reads at the start: the texts, levels and players.
        mGame.RunLoading();
        ASSERT_FALSE(mGame.mResourceError);
    }

    // A dialog template: its own texts and labels, then what the code writes into it.
    void MeasureTemplate(const std::string& file, const tinyxml2::XMLElement& root)
    {
        DialogTexts dialog(file, root);
        ASSERT_TRUE(dialog.Loaded()) << file;
        for (size_t i = 0; i < dialog.TextCount(); ++i)
            mMeasured.push_back(dialog.Text(i, dialog.TextId(i)));
        const std::vector<std::string> captions = SlotCaptions();
        for (size_t i = 0; i < dialog.LabelCount(); ++i) {
            const std::string id = dialog.LabelId(i);
            mMeasured.push_back(dialog.Label(i, id));
            if (!StartsWith(id, kSlotTextPrefix))
                continue;
            for (const std::string& caption : captions)
                mMeasured.push_back(dialog.Label(i, id + " as a caption", &caption));
        }
        if (file == kInfoTemplate && dialog.TextCount() >= 2) {
            Kite::TextManager* texts = Kite::TextManager::Instance();
            for (const auto& [titleId, bodyId] : SpecialInformation()) {
                const std::string title = texts->GetText(titleId);
                const std::string body = texts->GetText(bodyId);
                mMeasured.push_back(dialog.Text(0, titleId, &title));
                mMeasured.push_back(dialog.Text(1, bodyId, &body));
            }
        }
    }

    // A shop layout's tutorial hints: each text wrapped into its text box in the hints' font,
    // the box inside the hint's window.
    void MeasureHints(const std::string& file, const tinyxml2::XMLElement& info)
    {
        std::string fontName = Attribute(info, "font");
        if (Kite::GetFontByName(fontName) == nullptr)
            fontName = "FONT_GEORGIA16";
        for (auto* hint = info.FirstChildElement(); hint != nullptr;
             hint = hint->NextSiblingElement()) {
            PlacedText placed;
            placed.file = file;
            placed.textId = Attribute(*hint, "text_id");
            placed.text = Kite::TextManager::Instance()->GetText(placed.textId);
            placed.fontName = fontName;
            placed.font = Kite::GetFontByName(fontName);
            placed.placement = Placement::Wrapped;
            placed.box = Kite::Rect(hint->IntAttribute("text_x"), hint->IntAttribute("text_y"),
                                    hint->IntAttribute("text_w"), hint->IntAttribute("text_h"));
            placed.outsideHolder = placed.box.mX < 0 || placed.box.mY < 0 ||
                                   placed.box.mX + placed.box.mWidth > hint->IntAttribute("w") ||
                                   placed.box.mY + placed.box.mHeight > hint->IntAttribute("h");
            Measure(placed);
            mMeasured.push_back(placed);
        }
    }

    // A hint of the shop floor's hint box, wrapped into the text element the box sizes for it.
    void MeasureFloorHint(const std::string& file, const std::string& textId)
    {
        PlacedText placed;
        placed.file = file;
        placed.textId = textId;
        placed.text = Kite::TextManager::Instance()->GetText(textId);
        placed.fontName = "FONT_DIALOG12";
        placed.font = Kite::FONT_DIALOG12;
        placed.placement = Placement::Wrapped;
        const Kite::Rect element = Kite::HintTextRect(placed.text, placed.font);
        placed.box = Kite::Rect(0, 0, element.mWidth, element.mHeight);
        Measure(placed);
        mMeasured.push_back(placed);
    }

    // The first-visit hints of a customers file.
    void MeasureCustomerHints(const std::string& file, const tinyxml2::XMLElement& root)
    {
        for (auto* customer = root.FirstChildElement("Customer"); customer != nullptr;
             customer = customer->NextSiblingElement("Customer")) {
            const auto* attributes = customer->FirstChildElement("Attributes");
            if (attributes != nullptr && !Attribute(*attributes, "tutorialText").empty())
                MeasureFloorHint(file, Attribute(*attributes, "tutorialText"));
        }
    }

    // A screen layout's buttons (placed by "xpos" and "ypos"), each label in its button.
    void MeasureLayoutButtons(const std::string& file, const tinyxml2::XMLElement& element)
    {
        for (auto* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            MeasureLayoutButtons(file, *child);
            if (std::string(child->Name()) != "Button" || child->Attribute("xpos") == nullptr ||
                Attribute(*child, "text").empty())
                continue;
            PlacedText placed;
            placed.file = file;
            placed.textId = Attribute(*child, "text");
            placed.text = Kite::TextManager::Instance()->GetText(placed.textId);
            placed.fontName = Attribute(*child, "font");
            placed.font = Kite::GetFontByName(placed.fontName);
            placed.placement = Placement::Label;
            placed.buttonWidth = child->IntAttribute("width");
            placed.buttonHeight = child->IntAttribute("height");
            placed.box = Kite::Rect(0, 0, placed.buttonWidth, placed.buttonHeight);
            Measure(placed);
            mMeasured.push_back(placed);
        }
    }

    void MeasureFile(const std::string& file)
    {
        tinyxml2::XMLDocument document;
        if (document.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS)
            return;
        const tinyxml2::XMLElement* root = document.RootElement();
        if (root == nullptr)
            return;
        if (root->FirstChildElement("UTextTemplates") || root->FirstChildElement("ButtonTemplates"))
            MeasureTemplate(file, *root);
        if (const auto* info = root->FirstChildElement("TutorialInfo"))
            MeasureHints(file, *info);
        if (root->FirstChildElement("Customer"))
            MeasureCustomerHints(file, *root);
        MeasureLayoutButtons(file, *root);
    }

    TestSupport::GameTestApplication mGame;
    std::vector<PlacedText> mMeasured;
};

TEST_F(ShippedTextFitTest, EveryTextTheDataPlacesInABoxFitsIt)
{
    // The application works in its data root: paths are the data's own.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator("Resources")) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            files.push_back(entry.path().generic_string());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        MeasureFile(file);
        if (HasFatalFailure())
            return;
    }
    for (const char* textId : kFloorHintIds)
        MeasureFloorHint("the shop floor", textId);

    std::printf("%-52s %-44s %9s %9s %s\n", "file", "text", "box", "measured", "fits");
    std::vector<std::string> overflows;
    for (const PlacedText& text : mMeasured) {
        const std::string box =
            std::to_string(text.box.mWidth) + "x" + std::to_string(text.box.mHeight);
        const std::string size = std::to_string(text.width) + "x" + std::to_string(text.height);
        std::printf("%-52s %-44s %9s %9s %s\n", text.file.c_str(), text.textId.c_str(), box.c_str(),
                    size.c_str(), text.Fits() ? "yes" : "NO");
        if (!text.Fits())
            overflows.push_back(Describe(text));
    }
    // Each kind of file was found: a dialog template, a layout's hints, the customers' hints,
    // a screen's buttons.
    for (const char* file :
         {"Resources/Dialogs/PlayerSaveSlotsDialog.xml",
          "Resources/Screens/Sweetville/LayoutTutorial.xml", "Resources/Customers/Customers.xml",
          "Resources/Screens/MainMenu/MainMenu_Design.xml"}) {
        EXPECT_TRUE(std::any_of(mMeasured.begin(), mMeasured.end(),
                                [&](const PlacedText& text) { return text.file == file; }))
            << file << " was not measured";
    }
    std::string report;
    for (const std::string& overflow : overflows)
        report += "\n  " + overflow;
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts overflow their boxes:" << report;
}

TEST_F(ShippedTextFitTest, AnOverflowIsNamedWithItsFileTextBoxAndSize)
{
    const std::string file = DULCETTA3_TEST_FIXTURES "/text_fit/Overflowing.xml";
    MeasureFile(file);
    ASSERT_EQ(mMeasured.size(), 5u);
    const struct
    {
        const char* text;
        bool fits;
    } expected[] = {{"A short line", true},
                    {"Far too many words for a box this small", false},
                    {"A line wider than sixty pixels", false},
                    {"OK", true},
                    {"A label wider than its picture", false}};
    for (size_t i = 0; i < mMeasured.size(); ++i) {
        SCOPED_TRACE(mMeasured[i].text);
        EXPECT_EQ(mMeasured[i].text, expected[i].text);
        EXPECT_EQ(mMeasured[i].Fits(), expected[i].fits) << Describe(mMeasured[i]);
    }
    // The picture, not the wider rectangle, is the label's box.
    EXPECT_EQ(mMeasured[4].box.mWidth, 140);
    const std::string described = Describe(mMeasured[1]);
    EXPECT_NE(described.find(file), std::string::npos) << described;
    EXPECT_NE(described.find("in a box of 100x30"), std::string::npos) << described;
}

} // namespace
} // namespace TextFit
