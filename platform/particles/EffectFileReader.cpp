/*
 * Turns the XML text of an effect file into an EffectDesc, giving up on the whole file at the
 * first required value that is absent or the first known value that is malformed or out of range.
 * Read gathers the bytes and passes them to the public Parse, which runs ParseText; that walks the
 * Emitter elements and has ReadEmitter fill one description for each through the small typed
 * helpers. The helpers report problems through Fail, so a description that is returned has passed
 * its checks.
 */
#include "platform/particles/EffectFileReader.h"

#include "platform/particles/CPyroException.h"
#include "platform/particles/PyroInterfaces.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

namespace PyroParticles {

namespace {

// Because this never returns, callers may use a pointer right after testing it for null. For Life,
// "value" and "missing" the text reads: effect file: <Life> attribute "value": missing.
[[noreturn]] void Fail(const char* element, const char* attribute, const std::string& problem)
{
    std::string message = "effect file: <";
    message += element;
    message += ">";
    if (attribute != nullptr) {
        message += " attribute \"";
        message += attribute;
        message += "\"";
    }
    message += ": " + problem;
    throw CPyroException(message);
}

// Takes the first child of that name; further ones are ignored. The reference points into the
// document and is valid only as long as that lives.
const tinyxml2::XMLElement& Child(const tinyxml2::XMLElement& parent, const char* name)
{
    const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
    if (child == nullptr)
        Fail(name, nullptr, std::string("missing in <") + parent.Name() + ">");
    return *child;
}

// The whole attribute text as a number of type T, finite and within [low, high]; `fallback`
// when the attribute is absent and optional.
template <typename T>
T Parse(const tinyxml2::XMLElement& element, const char* name, T low, T high,
        const T* fallback = nullptr)
{
    const char* text = element.Attribute(name);
    if (text == nullptr) {
        // The fallback is returned as it is, without the range check below.
        if (fallback != nullptr)
            return *fallback;
        Fail(element.Name(), name, "missing");
    }
    const char* end = text + std::strlen(text);
    T value{};
    const auto [stop, error] = std::from_chars(text, end, value);
    // The stop test refuses trailing text, so "12px" fails although 12 was read. Leading blanks
    // and a plus sign fail too, since from_chars skips neither, and so does a number too large for
    // T.
    if (error != std::errc() || stop != end || stop == text)
        Fail(element.Name(), name, std::string("not a number: \"") + text + "\"");
    // For floating types from_chars accepts "inf" and "nan". A NaN has to be caught here, because
    // both comparisons of the range check are false for it and would let it through.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            Fail(element.Name(), name, "not finite");
    }
    if (value < low || value > high)
        Fail(element.Name(), name,
             "outside " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

double Number(const tinyxml2::XMLElement& element, const char* name, double low, double high)
{
    return Parse(element, name, low, high);
}

// Only absence gives 0; an attribute that is present but empty or malformed still fails.
double Optional(const tinyxml2::XMLElement& element, const char* name, double low, double high)
{
    const double zero = 0;
    return Parse(element, name, low, high, &zero);
}

int Whole(const tinyxml2::XMLElement& element, const char* name, int low, int high)
{
    return Parse(element, name, low, high);
}

// Exactly eight hex digits, AARRGGBB.
uint32_t Colour(const tinyxml2::XMLElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    if (text == nullptr)
        Fail(element.Name(), name, "missing");
    const char* end = text + std::strlen(text);
    uint32_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value, 16);
    // The length test is needed because from_chars would also accept a short text such as "FF". A
    // "0x" prefix fails, as reading stops at the x.
    if (end - text != 8 || error != std::errc() || stop != end)
        Fail(element.Name(), name, std::string("not an AARRGGBB colour: \"") + text + "\"");
    return value;
}

EmitterDesc ReadEmitter(const tinyxml2::XMLElement& emitter)
{
    EmitterDesc desc;
    const char* name = emitter.Attribute("name");
    if (name == nullptr || *name == '\0')
        Fail("Emitter", "name", "missing");
    // Copied into the description, as the attribute text belongs to the document, which is gone
    // when ParseText returns.
    desc.mName = name;

    const char* blend = emitter.Attribute("blend");
    if (blend == nullptr)
        Fail("Emitter", "blend", "missing");
    if (std::strcmp(blend, "additive") == 0)
        desc.mAdditive = true;
    else if (std::strcmp(blend, "normal") == 0)
        desc.mAdditive = false;
    else
        Fail("Emitter", "blend", std::string("unknown blend \"") + blend + "\"");
    desc.mRate = Number(emitter, "rate", 0, 10000);
    desc.mMaxParticles = Whole(emitter, "maxParticles", 1, 4096);

    const tinyxml2::XMLElement& life = Child(emitter, "Life");
    desc.mLife = Number(life, "value", 0, 60);
    // The range check includes its limits, so 0 passes it and needs a test of its own.
    if (desc.mLife <= 0)
        Fail("Life", "value", "must be above 0");
    desc.mLifeVariation = Optional(life, "variation", 0, 60);

    const tinyxml2::XMLElement& speed = Child(emitter, "Speed");
    desc.mSpeed = Number(speed, "value", -10000, 10000);
    desc.mSpeedVariation = Optional(speed, "variation", 0, 10000);

    const tinyxml2::XMLElement& direction = Child(emitter, "Direction");
    desc.mDirection = Number(direction, "value", -360, 360);
    desc.mSpread = Optional(direction, "spread", 0, 360);

    // The one child element that may be left out; both components then stay 0.
    if (const tinyxml2::XMLElement* gravity = emitter.FirstChildElement("Gravity")) {
        desc.mGravityX = Optional(*gravity, "x", -10000, 10000);
        desc.mGravityY = Optional(*gravity, "y", -10000, 10000);
    }

    const tinyxml2::XMLElement& size = Child(emitter, "Size");
    desc.mSizeBirth = Number(size, "birth", 0, 1024);
    desc.mSizeDeath = Number(size, "death", 0, 1024);

    const tinyxml2::XMLElement& colour = Child(emitter, "Color");
    desc.mColorBirth = Colour(colour, "birth");
    desc.mColorDeath = Colour(colour, "death");

    const tinyxml2::XMLElement& texture = Child(emitter, "Texture");
    const char* shape = texture.Attribute("shape");
    if (shape == nullptr)
        Fail("Texture", "shape", "missing");
    if (std::strcmp(shape, "dot") == 0)
        desc.mShape = TextureShape::Dot;
    else if (std::strcmp(shape, "star") == 0)
        desc.mShape = TextureShape::Star;
    else if (std::strcmp(shape, "ring") == 0)
        desc.mShape = TextureShape::Ring;
    else
        Fail("Texture", "shape", std::string("unknown shape \"") + shape + "\"");
    desc.mTextureSize = Whole(texture, "size", 1, 256);
    return desc;
}

EffectDesc ParseText(const std::string& text)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        Fail("PyroEffect", nullptr, std::string("malformed XML: ") + document.ErrorName());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "PyroEffect") != 0)
        Fail("PyroEffect", nullptr, "not the root element");
    EffectDesc effect;
    // Children with other names are skipped. The emitters keep their file order, which is also the
    // index order of ParticleFile::GetEmitter.
    for (const tinyxml2::XMLElement* emitter = root->FirstChildElement("Emitter");
         emitter != nullptr; emitter = emitter->NextSiblingElement("Emitter"))
        effect.mEmitters.push_back(ReadEmitter(*emitter));
    if (effect.mEmitters.empty())
        Fail("Emitter", nullptr, "none in the file");
    return effect;
}

} // namespace

EffectDesc EffectFileReader::Parse(const std::string& text)
{
    try {
        return ParseText(text);
    } catch (const std::bad_alloc&) {
        throw CPyroException("effect file: out of memory");
    }
}

EffectDesc EffectFileReader::Read(IPyroFileIO& reader)
{
    std::string text;
    try {
        char chunk[4096];
        // Short reads are fine: the loop keeps asking until the reader answers 0 or less.
        for (;;) {
            const int got = reader.Read(chunk, static_cast<int>(sizeof chunk));
            if (got <= 0)
                break;
            // Tested before the count is used as a length, since append would otherwise read past
            // the end of the chunk.
            if (got > static_cast<int>(sizeof chunk))
                throw CPyroException("effect file: the reader answered more bytes than asked");
            // Tested before appending, so the text never grows past the limit. A file of exactly
            // 65536 bytes is accepted, one byte more is not.
            if (text.size() + static_cast<size_t>(got) > kMaxFileSize)
                throw CPyroException("effect file: larger than 64 KiB");
            text.append(chunk, static_cast<size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        throw CPyroException("effect file: out of memory");
    }
    return Parse(text);
}

} // namespace PyroParticles
