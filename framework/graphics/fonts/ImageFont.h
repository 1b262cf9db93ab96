#pragma once

// This folder holds the fonts: image fonts, system fonts and their descriptor data. Their base
// and the word wrap lie in the folder above, with the drawing context that draws and measures
// text through them.

#include "framework/graphics/Font.h"
#include "framework/graphics/fonts/ActiveFontLayer.h"

#include <list>
#include <mutex>
#include <string>
#include <vector>

namespace Kite {

class FontData;
class Image;
class FontHost;

// The lock of every image-font drawing call: the queue of glyph blits and its order buckets
// are shared by all image fonts. Recursive, and made on first use.
std::recursive_mutex& gFontRenderLock();

// A bitmap font: glyphs cut from the layer images of a font descriptor, shared with every copy
// of the font. The point size and the tags the font carries choose the layers that draw; a
// layer drawn at another size than its own is rescaled once, when the layers are chosen.
class ImageFont : public Font
{
public:
    // The number of glyph blits one drawing call can queue.
    static constexpr int kRenderCommandPoolSize = 4096;

    // From a descriptor file; a descriptor that fails (its errors shown by the application)
    // gives a font that measures 0 and draws nothing.
    ImageFont(FontHost* app, const std::string& descriptorPath);
    // From an image strip (not owned) and a width file.
    ImageFont(Image* image, const std::string& widthFilePath);
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int StringWidth(const std::string& text) override;
    int CharWidth(char c) override;
    // The advance of c after previous (0: none), the largest over the active layers.
    int KernedCharWidth(char c, char previous) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const Rect& clip) override;
    Font* Duplicate() override;

    virtual void SelectActiveLayers();
    // Draws with the baseline at y. The clip argument is not consulted (the context's clip
    // applies). `drawnAreas` receives one rectangle per glyph blit, `width` the advance.
    virtual void DrawStringAndMeasure(Graphics* g, int x, int y, const std::string& text,
                                      const Color& color, const Rect& clip,
                                      std::list<Rect>* drawnAreas, int* width);
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    virtual void AddTag(const std::string& tag);
    virtual void RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag);
    // The text of a descriptor define ("" when there is none).
    virtual std::string GetDefine(const std::string& name);
    // Chooses the layers again when the size, scale or tags changed since.
    virtual void Prepare();

    FontData* mFontData;
    int mPointSize = 0;
    std::vector<std::string> mTagVector; // upper case
    bool mActiveListValid = false;
    std::list<ActiveFontLayer> mActiveLayerList;
    double mScale = 1.0;
    bool mForceScaledImagesWhite = false;

private:
    void AdoptFontData();
    void BuildScaledLayer(ActiveFontLayer& active, double targetSize, double referenceSize);
};

} // namespace Kite
