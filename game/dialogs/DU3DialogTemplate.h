#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kite {

class ButtonListener;
class DU3Button;
class MemoryImage;

// One button of a dialog template. The text is already translated when the file is read;
// the e-card pages, which show their labels as written, take the text as the file gives it.
struct DU3ButtonTemplate
{
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    std::string writtenText;
    std::string overImage;
    std::string pressedImage;
    std::string font;
    bool shadow = false;
    int sRed = 0, sGreen = 0, sBlue = 0;
    int fontRed = 255, fontGreen = 255, fontBlue = 255;
    int hFontRed = 255, hFontGreen = 255, hFontBlue = 255;
    int rows = 1;
    int cols = 1;
    // Stored as read; the builders do not apply it.
    float frameRate = 12.0f;
    bool transparent = false;
};

// A hyperlink; its text is kept as written, never translated.
struct DU3HyperlinkTemplate
{
    int id = 0;
    std::string text;
    std::string link;
    std::string font;
    int x = 0;
    int y = 0;
    int fontRed = 0, fontGreen = 0, fontBlue = 0;
    int hFontRed = 0, hFontGreen = 0, hFontBlue = 0;
};

struct DU3EditTemplate
{
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string image;
    std::string font;
    // Translated, and as the file gives it (what the e-card pages show).
    std::string defaultText;
    std::string writtenDefaultText;
    int fontRed = 0, fontGreen = 0, fontBlue = 0;
    int hFontRed = 0, hFontGreen = 0, hFontBlue = 0;
    int hiliteRed = 0, hiliteGreen = 0, hiliteBlue = 0;
    int maxChars = 0;
    int maxPixels = 0;
    bool transparent = false;
    bool alwaysFocus = false;
};

struct DU3ImageTemplate
{
    std::string image;
    int x = 0;
    int y = 0;
    // Cleared as soon as a width or a height is given.
    bool useImageSize = true;
    int width = 0;
    int height = 0;
    bool mirror = false;
    bool center = false;
};

// A "UText" element: a static text, one line or wrapped in its width.
struct DU3TextTemplate
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int red = 0, green = 0, blue = 0;
    std::string text;
    std::string font;
    bool shadow = false;
    int sRed = 0, sGreen = 0, sBlue = 0;
    bool center = false;
};

struct DU3SliderTemplate
{
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool horizontal = true;
    std::string track;
    std::string thumb;
};

struct DU3CheckboxTemplate
{
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool checked = false;
    std::string text;
    std::string font;
    std::string uncheckedImage;
    std::string checkedImage;
};

struct DU3LineTemplate
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int width = 1;
    int red = 0, green = 0, blue = 0;
    int alpha = 255;
};

// The layout of one dialog, read from an XML file under "Resources/Dialogs/": its rectangle,
// background, stretched frame, particle effect and element lists. A template makes nothing
// visible itself; the dialog base builds a dialog from it.
class DU3DialogTemplate
{
public:
    // The frame pieces in the order of `mFrame`.
    enum FramePiece
    {
        kLeftTop,
        kCenterTop,
        kRightTop,
        kLeftBottom,
        kCenterBottom,
        kRightBottom,
        kRight,
        kLeft,
        kFramePieceCount
    };

    virtual ~DU3DialogTemplate() = default;

    // Reads the file through the pack layer. A file that cannot be opened or is not
    // well-formed XML gives false and leaves the template as constructed.
    virtual bool Load(const char* path);

    virtual std::vector<DU3ButtonTemplate>& GetButtonTemplates() { return mButtons; }
    virtual std::vector<DU3EditTemplate>& GetEditTemplates() { return mEdits; }
    virtual std::vector<DU3ImageTemplate>& GetImageTemplates() { return mImages; }
    virtual std::vector<DU3TextTemplate>& GetTextTemplates() { return mTexts; }
    virtual std::vector<DU3SliderTemplate>& GetSliderTemplates() { return mSliders; }
    virtual std::vector<DU3CheckboxTemplate>& GetCheckboxTemplates() { return mCheckboxes; }
    virtual std::vector<DU3LineTemplate>& GetLineTemplates() { return mLines; }
    virtual const std::string& GetBackground() { return mBackground; }
    virtual std::vector<DU3HyperlinkTemplate>& GetHyperlinkTemplates() { return mHyperlinks; }

    // Appends one new button per button template, in order, reporting to `listener`: its
    // rectangle, translated label, font, the over image as its normal image and the pressed
    // image (with the template's cell grid) as its over and pressed image, shadow, hand cursor,
    // transparent flag and label colours.
    virtual void BuildButtons(std::vector<std::shared_ptr<DU3Button>>* out,
                              ButtonListener* listener);

    // Appends, per image template in order, the image manager's image of its name (loaded
    // when needed; null when it cannot be had).
    virtual void LoadImages(std::vector<MemoryImage*>* out);

    // Read directly by the dialog builder.
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mNoDrag = true;
    std::string mBackground;
    std::string mFrame[kFramePieceCount];
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    int mPyroIndex = -1;

private:
    std::vector<DU3ButtonTemplate> mButtons;
    std::vector<DU3EditTemplate> mEdits;
    std::vector<DU3ImageTemplate> mImages;
    std::vector<DU3TextTemplate> mTexts;
    std::vector<DU3SliderTemplate> mSliders;
    std::vector<DU3CheckboxTemplate> mCheckboxes;
    std::vector<DU3LineTemplate> mLines;
    std::vector<DU3HyperlinkTemplate> mHyperlinks;
};

// The image manager's image of a template's image name: an id of a loaded image list, or else
// the image file's path in the data root (registered under that path). Null for an empty name
// and for an image that cannot be had.
MemoryImage* LoadTemplateImage(const std::string& name);

} // namespace Kite
