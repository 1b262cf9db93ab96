/*
 * Reads a dialog's XML description into plain records and turns those records into buttons and
 * images on request. Load fills the records, each starting from its defaults and changed only by
 * the attributes present, and copies every string, so nothing refers to the XML document
 * afterwards. BuildButtons then makes live buttons from the button records, while the dialog
 * builder walks the other lists and creates its elements itself. Image names stay plain strings
 * until LoadTemplateImage resolves them, first among the registered images and then as a file in
 * the data root. Load therefore has to run before BuildButtons or LoadImages, which otherwise find
 * empty lists.
 */
#include "game/dialogs/DU3DialogTemplate.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <cstring>

namespace Kite {
namespace {

// The readers below change their target only when the attribute is present, so a record
// keeps its default for every absent one.

void ReadInt(const tinyxml2::XMLElement* element, const char* name, int* out)
{
    XmlReadIntIfPresent(element, name, *out);
}

void ReadString(const tinyxml2::XMLElement* element, const char* name, std::string* out)
{
    // Attribute answers null only when the attribute is absent. One that is present but empty
    // still replaces the default with an empty string.
    if (const char* value = element->Attribute(name))
        *out = value;
}

// A text id, stored as the text manager's text for it (an unknown id stands for itself).
void ReadTranslated(const tinyxml2::XMLElement* element, const char* name, std::string* out)
{
    if (const char* value = element->Attribute(name))
        *out = TextManager::Instance()->GetText(value);
}

// A text id kept both translated and as written.
void ReadTranslatedAndWritten(const tinyxml2::XMLElement* element, const char* name,
                              std::string* translated, std::string* written)
{
    ReadTranslated(element, name, translated);
    ReadString(element, name, written);
}

// True only for the exact lower-case "true"; an absent attribute leaves the default.
void ReadBool(const tinyxml2::XMLElement* element, const char* name, bool* out)
{
    // A present attribute always decides: "True", "1" and "yes" all give false, even where the
    // record's default is true.
    if (const char* value = element->Attribute(name))
        *out = std::strcmp(value, "true") == 0;
}

// Flags that only the exact "false" clears.
void ReadClearedByFalse(const tinyxml2::XMLElement* element, const char* name, bool* out)
{
    // This reader never sets a flag. With a default of true, "0" or "False" leaves it true, and
    // only "false" turns it off.
    const char* value = element->Attribute(name);
    if (value && std::strcmp(value, "false") == 0)
        *out = false;
}

// The channels are independent: an element giving only the red one keeps the default green and
// blue. Values are not limited to 0..255 here.
void ReadColour(const tinyxml2::XMLElement* element, const char* red, const char* green,
                const char* blue, int* r, int* g, int* b)
{
    ReadInt(element, red, r);
    ReadInt(element, green, g);
    ReadInt(element, blue, b);
}

void ReadRect(const tinyxml2::XMLElement* element, int* x, int* y, int* width, int* height)
{
    XmlGetCoordinate(element, "x", x);
    XmlGetCoordinate(element, "y", y);
    XmlGetCoordinate(element, "width", width);
    XmlGetCoordinate(element, "height", height);
}

// Cell counts of an animated button image: a negative count becomes 1, 0 stays 0.
void ReadCellCount(const tinyxml2::XMLElement* element, const char* name, int* out)
{
    ReadInt(element, name, out);
    // The test also covers a default left by an absent attribute. A count of -3 becomes 1.
    if (*out < 0)
        *out = 1;
}

DU3ButtonTemplate ReadButton(const tinyxml2::XMLElement* e)
{
    DU3ButtonTemplate t;
    ReadInt(e, "id", &t.id);
    ReadRect(e, &t.x, &t.y, &t.width, &t.height);
    ReadTranslatedAndWritten(e, "text", &t.text, &t.writtenText);
    ReadString(e, "overImage", &t.overImage);
    ReadString(e, "pressedImage", &t.pressedImage);
    ReadString(e, "font", &t.font);
    ReadCellCount(e, "rows", &t.rows);
    ReadCellCount(e, "cols", &t.cols);
    // This reader returns its value instead of writing through a pointer, so the current default
    // is passed in as the fallback.
    t.frameRate = XmlReadFloat(e, "frameRate", t.frameRate);
    ReadBool(e, "transparent", &t.transparent);
    ReadBool(e, "shadow", &t.shadow);
    // The shadow flag must be read first, because the shadow colour is looked at only when it is
    // on. Otherwise the record keeps its default shadow colour, even if the element names one.
    if (t.shadow)
        ReadColour(e, "sRed", "sGreen", "sBlue", &t.sRed, &t.sGreen, &t.sBlue);
    ReadColour(e, "fontRed", "fontGreen", "fontBlue", &t.fontRed, &t.fontGreen, &t.fontBlue);
    ReadColour(e, "hFontRed", "hFontGreen", "hFontBlue", &t.hFontRed, &t.hFontGreen, &t.hFontBlue);
    return t;
}

// Unlike a button's text, the hyperlink's text is stored as written and not translated here. No
// width or height is read either, only the position.
DU3HyperlinkTemplate ReadHyperlink(const tinyxml2::XMLElement* e)
{
    DU3HyperlinkTemplate t;
    ReadInt(e, "id", &t.id);
    XmlGetCoordinate(e, "x", &t.x);
    XmlGetCoordinate(e, "y", &t.y);
    ReadString(e, "font", &t.font);
    ReadString(e, "text", &t.text);
    ReadString(e, "link", &t.link);
    ReadColour(e, "fontRed", "fontGreen", "fontBlue", &t.fontRed, &t.fontGreen, &t.fontBlue);
    ReadColour(e, "hFontRed", "hFontGreen", "hFontBlue", &t.hFontRed, &t.hFontGreen, &t.hFontBlue);
    return t;
}

DU3EditTemplate ReadEdit(const tinyxml2::XMLElement* e)
{
    DU3EditTemplate t;
    ReadInt(e, "id", &t.id);
    ReadRect(e, &t.x, &t.y, &t.width, &t.height);
    ReadString(e, "font", &t.font);
    ReadString(e, "image", &t.image);
    ReadTranslatedAndWritten(e, "defaultText", &t.defaultText, &t.writtenDefaultText);
    ReadColour(e, "fontRed", "fontGreen", "fontBlue", &t.fontRed, &t.fontGreen, &t.fontBlue);
    ReadColour(e, "hFontRed", "hFontGreen", "hFontBlue", &t.hFontRed, &t.hFontGreen, &t.hFontBlue);
    ReadColour(e, "hiliteRed", "hiliteGreen", "hiliteBlue", &t.hiliteRed, &t.hiliteGreen,
               &t.hiliteBlue);
    ReadInt(e, "maxChars", &t.maxChars);
    ReadInt(e, "maxPixels", &t.maxPixels);
    ReadBool(e, "transparent", &t.transparent);
    ReadBool(e, "alwaysFocus", &t.alwaysFocus);
    return t;
}

DU3ImageTemplate ReadImage(const tinyxml2::XMLElement* e)
{
    DU3ImageTemplate t;
    XmlGetCoordinate(e, "x", &t.x);
    XmlGetCoordinate(e, "y", &t.y);
    ReadString(e, "image", &t.image);
    // One of the two attributes is enough to clear useImageSize; the one left out then keeps the
    // record's default.
    if (e->Attribute("width") || e->Attribute("height"))
        t.useImageSize = false;
    XmlGetCoordinate(e, "width", &t.width);
    XmlGetCoordinate(e, "height", &t.height);
    ReadBool(e, "mirror", &t.mirror);
    ReadBool(e, "center", &t.center);
    return t;
}

// Only the translated text is kept, whereas buttons and edit fields also keep it as written.
DU3TextTemplate ReadText(const tinyxml2::XMLElement* e)
{
    DU3TextTemplate t;
    ReadRect(e, &t.x, &t.y, &t.width, &t.height);
    ReadColour(e, "red", "green", "blue", &t.red, &t.green, &t.blue);
    ReadTranslated(e, "text", &t.text);
    ReadString(e, "font", &t.font);
    ReadBool(e, "center", &t.center);
    ReadBool(e, "shadow", &t.shadow);
    if (t.shadow)
        ReadColour(e, "sRed", "sGreen", "sBlue", &t.sRed, &t.sGreen, &t.sBlue);
    return t;
}

DU3SliderTemplate ReadSlider(const tinyxml2::XMLElement* e)
{
    DU3SliderTemplate t;
    ReadInt(e, "id", &t.id);
    ReadRect(e, &t.x, &t.y, &t.width, &t.height);
    // Templates must use this very spelling, horisontal; any other is ignored and the slider keeps
    // its default direction.
    ReadClearedByFalse(e, "horisontal", &t.horizontal);
    ReadString(e, "track", &t.track);
    ReadString(e, "thumb", &t.thumb);
    return t;
}

DU3CheckboxTemplate ReadCheckbox(const tinyxml2::XMLElement* e)
{
    DU3CheckboxTemplate t;
    ReadInt(e, "id", &t.id);
    ReadRect(e, &t.x, &t.y, &t.width, &t.height);
    ReadString(e, "font", &t.font);
    ReadTranslated(e, "text", &t.text);
    ReadString(e, "checkedImage", &t.checkedImage);
    ReadString(e, "uncheckedImage", &t.uncheckedImage);
    ReadBool(e, "checked", &t.checked);
    return t;
}

DU3LineTemplate ReadLine(const tinyxml2::XMLElement* e)
{
    DU3LineTemplate t;
    XmlGetCoordinate(e, "x0", &t.x0);
    XmlGetCoordinate(e, "y0", &t.y0);
    XmlGetCoordinate(e, "x1", &t.x1);
    XmlGetCoordinate(e, "y1", &t.y1);
    XmlGetCoordinate(e, "width", &t.width);
    ReadColour(e, "red", "green", "blue", &t.red, &t.green, &t.blue);
    ReadInt(e, "alpha", &t.alpha);
    return t;
}

// Every container of that name under the root, in document order, and in each every item of
// that name; other children are ignored.
template <typename Record, typename Reader>
void ReadList(const tinyxml2::XMLElement* root, const char* container, const char* item,
              Reader read, std::vector<Record>* out)
{
    // Records are appended, so several containers of one name add up: one with two items followed
    // by one with three gives five records. A missing container simply adds none.
    for (const tinyxml2::XMLElement* list = root->FirstChildElement(container); list;
         list = list->NextSiblingElement(container))
        for (const tinyxml2::XMLElement* e = list->FirstChildElement(item); e;
             e = e->NextSiblingElement(item))
            out->push_back(read(e));
}

} // namespace

// False means that the path was null or the document could not be loaded, and the template is then
// unchanged. The lists are not emptied first, so loading a second file into the same object adds
// its records to the earlier ones.
bool DU3DialogTemplate::Load(const char* path)
{
    tinyxml2::XMLDocument document;
    if (!path || !XmlLoadDocument(&document, path))
        return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    // A document that loads but holds no element counts as success and leaves the template at its
    // defaults.
    if (!root)
        return true;

    ReadRect(root, &mX, &mY, &mWidth, &mHeight);
    ReadString(root, "background", &mBackground);
    ReadClearedByFalse(root, "noDrag", &mNoDrag);
    ReadInt(root, "pyroIndex", &mPyroIndex);

    // Only the first Segments element is read. Without one, the frame names and the frame colour
    // keep their previous values.
    if (const tinyxml2::XMLElement* segments = root->FirstChildElement("Segments")) {
        static const char* const kPieceNames[kFramePieceCount] = {
            "left_top",      "center_top",   "right_top", "left_bottom",
            "center_bottom", "right_bottom", "right",     "left"};
        // The position of a name in the table decides which slot of mFrame it fills, and
        // BuildFromTemplate picks the slots by FramePiece. The table and that enumeration can only
        // be reordered together.
        for (int i = 0; i < kFramePieceCount; ++i)
            ReadString(segments, kPieceNames[i], &mFrame[i]);
        ReadColour(segments, "red", "green", "blue", &mRed, &mGreen, &mBlue);
    }

    ReadList(root, "ButtonTemplates", "Button", ReadButton, &mButtons);
    ReadList(root, "HyperlinkTemplates", "Hyperlink", ReadHyperlink, &mHyperlinks);
    ReadList(root, "EditTemplates", "Edit", ReadEdit, &mEdits);
    ReadList(root, "ImageTemplates", "Image", ReadImage, &mImages);
    ReadList(root, "UTextTemplates", "UText", ReadText, &mTexts);
    ReadList(root, "SliderTemplates", "Slider", ReadSlider, &mSliders);
    // The container is looked up under exactly this spelling, ChecboxesTemplates, so template
    // files have to use it too.
    ReadList(root, "ChecboxesTemplates", "Checkbox", ReadCheckbox, &mCheckboxes);
    ReadList(root, "Lines", "Line", ReadLine, &mLines);
    return true;
}

// Each call makes a new set of buttons and appends it to the caller's list, keeping none in the
// template. Attaching them and setting the hover observer is left to the caller, as
// BuildFromTemplate does.
void DU3DialogTemplate::BuildButtons(std::vector<std::shared_ptr<DU3Button>>* out,
                                     ButtonListener* listener)
{
    for (const DU3ButtonTemplate& source : mButtons) {
        auto button = std::make_shared<DU3Button>(source.id, listener);
        button->Resize(source.x, source.y, source.width, source.height);
        button->mLabel = TextManager::Instance()->GetText(source.text);
        if (!source.font.empty())
            button->SetFont(GetFontByName(source.font));
        // The picture named overImage becomes the button's mButtonImage, while the one named
        // pressedImage serves both as mOverImage and as mDownImage.
        button->mButtonImage = LoadTemplateImage(source.overImage);
        if (MemoryImage* pressed = LoadTemplateImage(source.pressedImage)) {
            // The cell counts are stored in the image object itself, not in the button. Without a
            // pressed image they are not used, and the hover and down pictures stay as the button
            // was constructed.
            pressed->mRows = source.rows;
            pressed->mColumns = source.cols;
            button->mOverImage = pressed;
            button->mDownImage = pressed;
        }
        if (source.shadow) {
            button->mLabelShadow = true;
            button->mShadowColor = Color(source.sRed, source.sGreen, source.sBlue, 255);
        }
        button->mShowHandCursorOnHover = true;
        button->mTransparent = source.transparent;
        button->SetColor(0, Color(source.fontRed, source.fontGreen, source.fontBlue, 255));
        button->SetColor(1, Color(source.hFontRed, source.hFontGreen, source.hFontBlue, 255));
        out->push_back(std::move(button));
    }
}

// A picture that cannot be loaded is appended as null, so entry i of the added ones always belongs
// to image record i.
void DU3DialogTemplate::LoadImages(std::vector<MemoryImage*>* out)
{
    for (const DU3ImageTemplate& image : mImages)
        out->push_back(LoadTemplateImage(image.image));
}

// Null is an ordinary answer, given for an empty name, a path that leaves the data root or a
// failed load. Callers must test for it before they use the image's fields.
MemoryImage* LoadTemplateImage(const std::string& name)
{
    if (name.empty())
        return nullptr;
    ImageManager* images = ImageManager::Instance();
    if (MemoryImage* image = images->GetImage(name))
        return image;
    // A name no image list registered is the image file's path in the data root, and never
    // a path out of it.
    if (!StaysInDataRoot(name))
        return nullptr;
    return images->LoadImage(name, name, false);
}

} // namespace Kite
