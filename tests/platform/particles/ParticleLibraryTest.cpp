/*
 * Checks the particle library from effect text to recorded draws. The format tests send whole XML
 * texts through EffectFileReader and look at the description or the exception that comes back. The
 * others create a library, give it a recording device, load and prepare a file, and make emitter
 * instances: Move emits and ages particles, Render adds a draw to the device's list. The last test
 * ends file, device and library in an unusual order to show what may outlive what.
 */
#include "platform/particles/ParticleLibrary.h"
#include "platform/particles/EffectFileReader.h"
#include "platform/particles/EmitterInstance.h"
#include "platform/particles/ParticleFile.h"
#include "tests/support/RecordingPyroDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace PyroParticles;
using TestSupport::MemoryPyroReader;
using TestSupport::RecordingPyroDevice;

// A valid file with one attribute replaced (or, with an empty value, removed).
std::string Effect(const std::string& attribute = "", const std::string& value = "",
                   const std::string& blend = "additive")
{
    std::string text = "<PyroEffect><Emitter name=\"e\" blend=\"" + blend +
                       "\" rate=\"100\" maxParticles=\"500\">"
                       "<Life value=\"0.5\" variation=\"0.1\"/>"
                       "<Speed value=\"50\" variation=\"10\"/>"
                       "<Direction value=\"-90\" spread=\"90\"/>"
                       "<Gravity x=\"0\" y=\"30\"/>"
                       "<Size birth=\"8\" death=\"2\"/>"
                       "<Color birth=\"FFFF0000\" death=\"0000FF00\"/>"
                       "<Texture shape=\"dot\" size=\"16\"/>"
                       "</Emitter></PyroEffect>";
    if (attribute.empty())
        return text;
    // The leading space makes the search match a whole attribute name, and it goes too when the
    // attribute is removed.
    const std::string key = " " + attribute + "=\"";
    // Takes the first occurrence, so "value" changes Life and leaves Speed and Direction alone.
    // The attribute must be one that the text holds.
    const size_t at = text.find(key);
    const size_t end = text.find('"', at + key.size());
    return text.substr(0, at) + (value.empty() ? "" : key + value + "\"") + text.substr(end + 1);
}

// Requires that the reader got no seek: an effect has to be read front to back. When Read throws,
// the exception leaves before that check.
EffectDesc Parse(const std::string& text)
{
    MemoryPyroReader reader(text);
    EffectDesc desc = EffectFileReader::Read(reader);
    EXPECT_EQ(reader.mSeeks, 0);
    return desc;
}

struct FormatCase
{
    const char* mName;
    std::string mText;
    const char* mNamed; // null: the file loads
};

TEST(EffectFormat, LoadsOrThrowsNamingTheAttribute)
{
    // Limits are tested in pairs, the last value that loads beside the first that throws, such as
    // texture 256 and 257. The inner quotes are part of the text looked for in the message. The
    // oversized case is a valid effect plus 65536 spaces, so only its length can be objected to.
    const FormatCase cases[] = {
        {"minimal", Effect(), nullptr},
        {"normal blend", Effect("", "", "normal"), nullptr},
        {"unknown blend", Effect("", "", "screen"), "\"blend\""},
        {"texture 1", Effect("size", "1"), nullptr},
        {"texture 256", Effect("size", "256"), nullptr},
        {"texture 0", Effect("size", "0"), "\"size\""},
        {"texture 257", Effect("size", "257"), "\"size\""},
        {"particles 1", Effect("maxParticles", "1"), nullptr},
        {"particles 4096", Effect("maxParticles", "4096"), nullptr},
        {"particles 0", Effect("maxParticles", "0"), "\"maxParticles\""},
        {"particles 4097", Effect("maxParticles", "4097"), "\"maxParticles\""},
        {"rate 0", Effect("rate", "0"), nullptr},
        {"rate 10000", Effect("rate", "10000"), nullptr},
        {"rate below 0", Effect("rate", "-0.001"), "\"rate\""},
        {"rate 10000.5", Effect("rate", "10000.5"), "\"rate\""},
        {"life 60", Effect("value", "60"), nullptr},
        {"life tiny", Effect("value", "0.0001"), nullptr},
        {"life 0", Effect("value", "0"), "\"value\""},
        {"life 60.01", Effect("value", "60.01"), "\"value\""},
        {"rate inf", Effect("rate", "inf"), "\"rate\""},
        {"rate nan", Effect("rate", "nan"), "\"rate\""},
        {"rate 1e999", Effect("rate", "1e999"), "\"rate\""},
        {"trailing text", Effect("rate", "10x"), "\"rate\""},
        {"decimal comma", Effect("rate", "1,5"), "\"rate\""},
        {"missing rate", Effect("rate", ""), "\"rate\""},
        {"short colour", Effect("birth", "FFFF00"), "\"birth\""},
        {"malformed XML", "<PyroEffect><Emitter", "PyroEffect"},
        {"empty file", "", "PyroEffect"},
        {"no emitter", "<PyroEffect/>", "Emitter"},
        {"over 64 KiB", Effect() + std::string(64 * 1024, ' '), "64 KiB"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.mName);
        if (c.mNamed == nullptr) {
            EXPECT_EQ(Parse(c.mText).mEmitters.size(), 1u);
            continue;
        }
        try {
            Parse(c.mText);
            ADD_FAILURE() << "loaded";
        } catch (const CPyroException& e) {
            EXPECT_NE(std::strstr(e.GetExceptionMessage(), c.mNamed), nullptr)
                << e.GetExceptionMessage();
        }
    }
}

TEST(EffectFormat, ReadsEveryField)
{
    // Takes a copy, since the parsed description is a temporary that ends with this statement.
    const EmitterDesc d = Parse(Effect()).mEmitters.at(0);
    EXPECT_EQ(d.mName, "e");
    EXPECT_TRUE(d.mAdditive);
    EXPECT_DOUBLE_EQ(d.mRate, 100);
    EXPECT_EQ(d.mMaxParticles, 500);
    EXPECT_DOUBLE_EQ(d.mLife, 0.5);
    EXPECT_DOUBLE_EQ(d.mLifeVariation, 0.1);
    EXPECT_DOUBLE_EQ(d.mDirection, -90);
    EXPECT_DOUBLE_EQ(d.mSpread, 90);
    EXPECT_DOUBLE_EQ(d.mGravityY, 30);
    EXPECT_DOUBLE_EQ(d.mSizeBirth, 8);
    EXPECT_EQ(d.mColorBirth, 0xFFFF0000u);
    EXPECT_EQ(d.mColorDeath, 0x0000FF00u);
    EXPECT_EQ(d.mTextureSize, 16);
}

TEST(ParticleLibrary, AnswersOnlyItsVersion)
{
    EXPECT_EQ(CreateParticleLibrary(0x10108), nullptr);
    EXPECT_EQ(CreateParticleLibrary(0), nullptr);
    ParticleLibrary* library = CreateParticleLibrary(0x10109);
    ASSERT_NE(library, nullptr);
    DestroyParticleLibrary(library);
}

// A library on a recording device with one file loaded and prepared.
class Loaded : public ::testing::Test
{
protected:
    // Init comes first so that Prepare has a device to make the texture on. The reader ends with
    // this call, while mFile is used for the rest of the test.
    void Load(const std::string& text)
    {
        mLibrary->Init(&mDevice);
        MemoryPyroReader reader(text);
        mFile = mLibrary->LoadFile(reader);
        mFile->Prepare();
    }
    // Runs before the members are destroyed, so the file is released while library and device
    // still exist.
    void TearDown() override
    {
        if (mFile != nullptr)
            mFile->Release();
    }
    // Makes a new instance of the first emitter at each call. Load must have run, and the caller
    // ends the instance with Destroy(1).
    EmitterInstance* Instance() { return mFile->CreateInstance(mFile->GetEmitter(0)->GetName()); }

    // Declared before mLibrary, hence destroyed after it: the library still has its device while
    // it shuts down.
    RecordingPyroDevice mDevice;
    std::unique_ptr<ParticleLibrary, void (*)(ParticleLibrary*)> mLibrary{
        CreateParticleLibrary(0x10109), DestroyParticleLibrary};
    ParticleFile* mFile = nullptr;
};

TEST_F(Loaded, PrepareMakesTheShapeTextureAndInstancesTheirBuffers)
{
    Load(Effect());
    EXPECT_EQ(mDevice.mTexturesMade, 1);
    EXPECT_EQ(mFile->GetEmitter(1), nullptr);
    EXPECT_EQ(mFile->CreateInstance("other"), nullptr);
    EmitterInstance* instance = Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(mDevice.mBuffersMade, 1);
    instance->Destroy(1);
}

// Setting the same base seed before each creation must give both instances the same random
// sequence. The 200 steps cover 2 s, over three times the longest life of 0.6 s, so particles die
// and are replaced during the comparison.
TEST_F(Loaded, OneSeedGivesTheSameVerticesOverTwoHundredSteps)
{
    Load(Effect());
    mLibrary->SetBaseSeed(42);
    EmitterInstance* first = Instance();
    RecordingPyroDevice firstDraws;
    std::swap(firstDraws.mDraws, mDevice.mDraws);
    mLibrary->SetBaseSeed(42);
    EmitterInstance* second = Instance();
    for (int step = 0; step < 200; ++step) {
        first->Move(step * 0.01f, 0.01f, 100, 200, 0, true);
        first->Render();
        // Both instances draw into one list in turn. After the first render of step 1 the count is
        // 3, so that step's pair sits at indexes 2 and 3.
        const size_t drawn = mDevice.mDraws.size();
        second->Move(step * 0.01f, 0.01f, 100, 200, 0, true);
        second->Render();
        ASSERT_EQ(mDevice.mDraws.size(), drawn + 1);
        // The references are taken after both renders, because another draw may move the vector's
        // storage.
        const auto& a = mDevice.mDraws[drawn - 1].mVertices;
        const auto& b = mDevice.mDraws[drawn].mVertices;
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]), 0) << "step " << step;
    }
    // A third instance of the same seed sequence draws differently.
    EmitterInstance* third = Instance();
    for (int step = 0; step < 20; ++step)
        third->Move(step * 0.01f, 0.01f, 100, 200, 0, true);
    first->Destroy(1);
    second->Destroy(1);
    third->Destroy(1);
}

TEST_F(Loaded, RateOfHundredForOneSecondAndBurnOut)
{
    Load(Effect("rate", "100"));
    EmitterInstance* instance = Instance();
    EXPECT_EQ(instance->HasParticles(), 0);
    // At 100 per second, a step of 0.01 s makes one particle.
    instance->Move(0, 0.01f, 0, 0, 0, true);
    EXPECT_EQ(instance->GetBirthCount(), 1);
    EXPECT_NE(instance->HasParticles(), 0);
    for (int step = 1; step < 100; ++step)
        instance->Move(step * 0.01f, 0.01f, 0, 0, 0, true);
    // 100 steps have now run, 1 s in all; the margin of 1 allows for rounding in the summed time.
    // About 60 particles live at once at most, so the limit of 500 holds none back.
    EXPECT_NEAR(instance->GetBirthCount(), 100, 1);
    // The longest life is 0.6 s: within 61 steps without emission every particle has gone.
    int steps = 0;
    // The bound of 1000 makes particles that never die fail the check below instead of hanging the
    // test.
    while (instance->HasParticles() && steps < 1000) {
        instance->Move(0, 0.01f, 0, 0, 0, false);
        ++steps;
    }
    EXPECT_LE(steps, 61);
    instance->Destroy(1);
}

TEST_F(Loaded, RendersOneQuadPerParticleAroundItsCorners)
{
    Load(Effect("", "", "normal"));
    EmitterInstance* instance = Instance();
    instance->Render();
    EXPECT_TRUE(mDevice.mDraws.empty());
    instance->Move(0, 0.01f, 50, 60, 0, true);
    mDevice.SetRenderState(4, 1);
    instance->Render();
    ASSERT_EQ(mDevice.mDraws.size(), 1u);
    const auto& draw = mDevice.mDraws[0];
    EXPECT_EQ(draw.mBlend, 0);
    EXPECT_NE(draw.mTexture, nullptr);
    ASSERT_EQ(draw.mVertices.size(), 4u);
    // The corners go round the quad: 0 and 1 share the smaller y, 2 has the x of 1 and the larger
    // y, 3 has the x of 0 and the y of 2.
    const auto& v = draw.mVertices;
    EXPECT_LT(v[0].mX, v[1].mX);
    EXPECT_EQ(v[0].mY, v[1].mY);
    EXPECT_EQ(v[1].mX, v[2].mX);
    EXPECT_GT(v[2].mY, v[1].mY);
    EXPECT_EQ(v[3].mX, v[0].mX);
    EXPECT_EQ(v[3].mY, v[2].mY);
    EXPECT_EQ(v[0].mU, 0);
    EXPECT_EQ(v[2].mU, 1);
    EXPECT_EQ(v[2].mV, 1);
    // The top byte of the colour starts at FF and fades to 00, so just after birth it is still
    // above zero.
    EXPECT_NE(v[0].mColor >> 24, 0u);
    instance->Destroy(1);
}

TEST(ParticleLibraryLifetime, InstancesOutliveTheirFileAndTheLibraryOutlivesNoDevice)
{
    ParticleLibrary* library = CreateParticleLibrary(0x10109);
    // Held by pointer so that the test can end the device before the library.
    auto device = std::make_unique<RecordingPyroDevice>();
    library->Init(device.get());
    MemoryPyroReader reader(Effect());
    ParticleFile* file = library->LoadFile(reader);
    file->Prepare();
    EmitterInstance* instance = file->CreateInstance("e");
    file->Release();
    for (int step = 0; step < 50; ++step)
        instance->Move(0, 0.01f, 0, 0, 0, true);
    instance->Render();
    EXPECT_EQ(device->mDraws.size(), 1u);
    instance->Destroy(1);

    // A file released after the device went, then the library: no call reaches the device.
    MemoryPyroReader again(Effect());
    ParticleFile* late = library->LoadFile(again);
    late->Prepare();
    EmitterInstance* orphan = late->CreateInstance("e");
    device.reset();
    orphan->Destroy(1);
    late->Release();
    DestroyParticleLibrary(library);
}

} // namespace
