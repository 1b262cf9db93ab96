// Feeds arbitrary bytes as a dialog template file: it either loads or gives false with the
// template left as constructed; a loaded template's lists are read whole and its cell
// counts are never negative.
#include "fuzz/FuzzInputFile.h"
#include "game/toolkit/DU3DialogTemplate.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

size_t TextBytes(Kite::DU3DialogTemplate& t)
{
    size_t bytes = t.GetBackground().size();
    for (const std::string& piece : t.mFrame)
        bytes += piece.size();
    for (const auto& b : t.GetButtonTemplates())
        bytes += b.text.size() + b.overImage.size() + b.pressedImage.size() + b.font.size();
    for (const auto& h : t.GetHyperlinkTemplates())
        bytes += h.text.size() + h.link.size() + h.font.size();
    for (const auto& e : t.GetEditTemplates())
        bytes += e.image.size() + e.font.size() + e.defaultText.size();
    for (const auto& i : t.GetImageTemplates())
        bytes += i.image.size();
    for (const auto& u : t.GetTextTemplates())
        bytes += u.text.size() + u.font.size();
    for (const auto& s : t.GetSliderTemplates())
        bytes += s.track.size() + s.thumb.size();
    for (const auto& c : t.GetCheckboxTemplates())
        bytes += c.text.size() + c.font.size() + c.checkedImage.size() + c.uncheckedImage.size();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "template.xml");
    Kite::DU3DialogTemplate t;
    if (!t.Load(path.c_str())) {
        if (t.mWidth != 0 || t.mHeight != 0 || !t.mNoDrag || t.mPyroIndex != -1 ||
            !t.GetButtonTemplates().empty() || TextBytes(t) != 0)
            __builtin_trap();
        return 0;
    }
    for (const auto& b : t.GetButtonTemplates())
        if (b.rows < 0 || b.cols < 0)
            __builtin_trap();
    TextBytes(t);
    return 0;
}
