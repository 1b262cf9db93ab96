#include "game/app/CustomerAnimationSet.h"
#include "game/customers/CustomerManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <string>

namespace {

using Kite::CustomerAnimationSet;
using Kite::CustomerManager;
using Kite::CustomerStatus;

// The set read from the text, appended to `set`.
void Read(const std::string& xml, CustomerAnimationSet& set)
{
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(xml.c_str(), xml.size()), tinyxml2::XML_SUCCESS) << xml;
    CustomerAnimationSet::ReadAnimationDocument(document, set);
}

// The one record of a file with one "Image" element made of these attributes and children.
CustomerStatus ReadOne(const std::string& attributes, const std::string& children = "")
{
    CustomerAnimationSet set;
    Read("<Anim><Customer guid=\"g\"><Image " + attributes + ">" + children +
             "</Image></Customer></Anim>",
         set);
    EXPECT_EQ(set.images.size(), 1u);
    return set.images.empty() ? CustomerStatus() : *set.images.front();
}

std::string Repeated(const std::string& entry, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "," + entry;
    return text;
}

TEST(AnimationFile, ImageAttributesAndTheirDefaults)
{
    const CustomerStatus bare = ReadOne("");
    EXPECT_EQ(bare.id, "");
    EXPECT_EQ(bare.cols, 1);
    EXPECT_EQ(bare.rows, 1);
    EXPECT_EQ(bare.xdec, 0);
    EXPECT_EQ(bare.ydec, 0);
    EXPECT_EQ(bare.img, "");
    EXPECT_EQ(bare.attribute, 0);
    EXPECT_FLOAT_EQ(bare.scale, 1.0f);
    // No child element: the object keeps its own frame time, and no layer is forced.
    EXPECT_EQ(bare.frames, "");
    EXPECT_EQ(bare.time, 0);
    EXPECT_EQ(bare.pause, 0);
    EXPECT_TRUE(bare.pause_draw);
    EXPECT_EQ(bare.points, "");
    EXPECT_EQ(bare.force_layer, -1);
    EXPECT_EQ(bare.soundId, "");

    // Numbers are read like the C library: leading blanks and a sign, up to the first
    // character that is not part of the number; cell counts are not checked.
    const CustomerStatus full =
        ReadOne("id=\"ID_IDLE\" cols=\" 4x\" rows=\"-2\" xdec=\"+12\" ydec=\"-7.9\" "
                "img=\"Images/People/girl\" scale=\"0.75kg\"");
    EXPECT_EQ(full.id, "ID_IDLE");
    EXPECT_EQ(full.cols, 4);
    EXPECT_EQ(full.rows, -2);
    EXPECT_EQ(full.xdec, 12);
    EXPECT_EQ(full.ydec, -7);
    EXPECT_EQ(full.img, "Images/People/girl");
    EXPECT_FLOAT_EQ(full.scale, 0.75f);
}

TEST(AnimationFile, AttributeKeywordsMatchExactly)
{
    const struct
    {
        const char* keyword;
        int flags;
    } cases[] = {
        {"MinimizeNumSubdivisions", 1},
        {"64By64Subdivisions", 2},
        {"A4R4G4B4", 4},
        {"A8R8G8B8", 8},
        {"a8r8g8b8", 0},
        {"a4r4g4b4", 0},
        {"A8R8G8B8 ", 0},
        {"8", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadOne(std::string("attribute=\"") + c.keyword + "\"").attribute, c.flags)
            << c.keyword;
}

TEST(AnimationFile, SequenceWaitHoldsTheLastEntry)
{
    const struct
    {
        const char* sequence;
        std::string frames;
    } cases[] = {
        {"<Sequence frames=\"3\" wait=\"2\"/>", "3" + Repeated("3", 24)},
        {"<Sequence frames=\"0,1,2\" wait=\"1\"/>", "0,1,2" + Repeated("2", 12)},
        // The text after the last comma is the entry repeated, whatever it holds.
        {"<Sequence frames=\"0,1, 5\" wait=\"1\"/>", "0,1, 5" + Repeated(" 5", 12)},
        {"<Sequence frames=\"0,1\" wait=\"0\"/>", "0,1"},
        {"<Sequence frames=\"0,1\" wait=\"-3\"/>", "0,1"},
        {"<Sequence frames=\"0,1\" wait=\"soon\"/>", "0,1"},
        // Without frames the element is ignored, its wait included.
        {"<Sequence wait=\"2\"/>", ""},
        // Only the first element of a name counts.
        {"<Sequence frames=\"4\"/><Sequence frames=\"5\" wait=\"1\"/>", "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadOne("", c.sequence).frames, c.frames) << c.sequence;
}

TEST(AnimationFile, AHugeWaitIsCutWithALogLine)
{
    TestSupport::CapturedLog log;
    // 2147483647 x 12 does not fit an int; the held frames stop at a million.
    const CustomerStatus record = ReadOne("", "<Sequence frames=\"7\" wait=\"2147483647\"/>");
    EXPECT_EQ(record.frames.size(), 1u + 2u * 1000000u);
    EXPECT_EQ(record.frames.substr(0, 5), "7,7,7");
    EXPECT_NE(log.Text().find("wait"), std::string::npos);

    // A long entry is held for fewer frames, so that the list stays within 8 MiB of text.
    const std::string entry(99, '1');
    const CustomerStatus longEntry =
        ReadOne("", "<Sequence frames=\"0," + entry + "\" wait=\"100000\"/>");
    EXPECT_EQ(longEntry.frames.size(), 2u + entry.size() + 100u * (8u * 1024u * 1024u / 100u));
}

TEST(AnimationFile, TimingPauseDrawAndTheOtherChildren)
{
    const struct
    {
        const char* timing;
        bool pauseDraw;
    } pauseDraws[] = {
        {"<Timing framestart=\"0\" frameend=\"0\" time=\"1\" pause_draw=\"0\"/>", false},
        {"<Timing framestart=\"0\" frameend=\"0\" time=\"1\" pause_draw=\"2\"/>", true},
        {"<Timing framestart=\"0\" frameend=\"0\" time=\"1\"/>", true},
        // Read as a number: "true" has none, so it reads 0.
        {"<Timing framestart=\"0\" frameend=\"0\" time=\"1\" pause_draw=\"true\"/>", false},
    };
    for (const auto& c : pauseDraws)
        EXPECT_EQ(ReadOne("", c.timing).pause_draw, c.pauseDraw) << c.timing;

    // The children in any order.
    const CustomerStatus record =
        ReadOne("", "<Sound id=\"SND_BELL\"/><Layers force_layer=\"3\"/>"
                    "<Moving points=\"(10,20)(30,40)\" time=\"40\" step=\"5\"/>"
                    "<Timing framestart=\"1\" frameend=\"9\" time=\"25\" pause=\"-1\"/>"
                    "<Sequence frames=\"0,2,1\"/>");
    EXPECT_EQ(record.soundId, "SND_BELL");
    EXPECT_EQ(record.force_layer, 3);
    EXPECT_EQ(record.points, "(10,20)(30,40)");
    EXPECT_EQ(record.moveTime, 40);
    EXPECT_EQ(record.moveStep, 5);
    EXPECT_EQ(record.framestart, 1);
    EXPECT_EQ(record.frameend, 9);
    EXPECT_EQ(record.time, 25);
    EXPECT_EQ(record.pause, -1);
    EXPECT_EQ(record.frames, "0,2,1");
}

TEST(AnimationFile, MissingRequiredAttributesReadAsZero)
{
    CustomerAnimationSet set;
    set.guid = "before";
    Read("<Anim><Customer><Image id=\"A\"><Timing pause=\"4\"/><Moving/></Image>"
         "<Image id=\"B\"><Timing/><Layers/><Sound/></Image></Customer></Anim>",
         set);
    EXPECT_EQ(set.guid, "");
    ASSERT_EQ(set.images.size(), 2u);
    const CustomerStatus& a = *set.images[0];
    EXPECT_EQ(a.framestart, 0);
    EXPECT_EQ(a.frameend, 0);
    EXPECT_EQ(a.time, 0);
    EXPECT_EQ(a.pause, 4);
    EXPECT_EQ(a.points, "");
    EXPECT_EQ(a.moveTime, 0);
    EXPECT_EQ(a.moveStep, 0);
    const CustomerStatus& b = *set.images[1];
    EXPECT_EQ(b.force_layer, -1);
    EXPECT_EQ(b.soundId, "");
    EXPECT_TRUE(b.pause_draw);
}

TEST(AnimationFile, EveryCustomerElementAppendsAndTheLastGuidWins)
{
    CustomerAnimationSet set;
    Read("<Whatever><Customer guid=\"one\"><Image id=\"A\"/><Image id=\"B\"/></Customer>"
         "<Other><Image id=\"X\"/></Other><Customer guid=\"two\"><Image id=\"C\"/>"
         "<Sequence frames=\"1\"/></Customer><Customer guid=\"three\"/></Whatever>",
         set);
    EXPECT_EQ(set.guid, "three");
    ASSERT_EQ(set.images.size(), 3u);
    EXPECT_EQ(set.images[0]->id, "A");
    EXPECT_EQ(set.images[1]->id, "B");
    EXPECT_EQ(set.images[2]->id, "C");

    // The set is never cleared: a second file extends it.
    Read("<R><Customer guid=\"four\"><Image id=\"A\" cols=\"2\"/></Customer></R>", set);
    EXPECT_EQ(set.guid, "four");
    ASSERT_EQ(set.images.size(), 4u);
    // The lookup answers the first record of an id.
    ASSERT_NE(set.FindImage("A"), nullptr);
    EXPECT_EQ(set.FindImage("A"), set.images[0].get());
    EXPECT_EQ(set.FindImage("a"), nullptr);
}

TEST(AnimationFile, AFileThatCannotBeReadLeavesTheSetAsItWas)
{
    TestSupport::TempFolder folder;
    {
        std::ofstream(folder.File("broken.xml")) << "<Anim><Customer guid=\"x\"><Image id=\"A\">";
        std::ofstream(folder.File("good.xml"))
            << "<Anim><Customer guid=\"good\"><Image id=\"A\" cols=\"3\"/></Customer></Anim>";
        std::ofstream(folder.File("empty.xml")) << "";
    }
    CustomerAnimationSet set;
    set.guid = "kept";
    set.images.push_back(std::make_shared<CustomerStatus>());
    for (const char* name : {"missing.xml", "broken.xml", "empty.xml"}) {
        CustomerAnimationSet::LoadAnimationFile(folder.File(name).c_str(), set);
        EXPECT_EQ(set.guid, "kept") << name;
        EXPECT_EQ(set.images.size(), 1u) << name;
    }
    CustomerAnimationSet::LoadAnimationFile(nullptr, set);
    EXPECT_EQ(set.images.size(), 1u);

    CustomerAnimationSet::LoadAnimationFile(folder.File("good.xml").c_str(), set);
    EXPECT_EQ(set.guid, "good");
    ASSERT_EQ(set.images.size(), 2u);
    EXPECT_EQ(set.images[1]->cols, 3);
}

} // namespace
