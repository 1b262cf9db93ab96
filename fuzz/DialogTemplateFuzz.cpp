// Feeds arbitrary bytes as a dialog template file: it either loads or gives false with the
// template left as constructed; a loaded template's lists are read whole and its cell
// counts are never negative. Loaded or not, the template is built into a dialog whose owner
// is a plain test screen, and the dialog is drawn into a memory picture: asking for its
// snapshot, the owner's render of it, a step of the zoom and a render of its own; every edit
// field is typed into under the template's limits. The dialog's pictures come from the
// checking loader: no file is read, and a name that leaves the data root stops the run.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzImageLoader.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/FuzzTyping.h"
#include "game/app/ImageManager.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/toolkit/DU3Edit.h"
#include "tests/support/TestScreen.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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

void BuildAndDraw(Kite::DU3DialogTemplate& t, const uint8_t* data, size_t size)
{
    static Kite::KiteAppBase app;
    static TestSupport::TestScreen owner;
    owner.Resize(0, 0, 800, 600);
    // One picture for every run: making and clearing 800 x 600 pixels each time was most of a
    // run's work.
    static Kite::MemoryImage screen(&app);
    static const bool created = (screen.Create(800, 600), true);
    (void)created;
    Kite::Graphics g(&screen);
    Kite::DU3Dialog dialog(1, &owner, false);
    dialog.BuildFromTemplate(t);
    for (int i = 0; i < dialog.GetEditCount(); ++i)
        FuzzSupport::TypeInto(*dialog.GetEdit(i), data, size);
    dialog.Draw(&g);
    owner.Draw(&g);
    dialog.Update();
    dialog.Draw(&g);
    std::unique_ptr<Kite::Image> own(dialog.RenderSnapshot());
    dialog.DetachControls();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "template.xml");
    FuzzSupport::InstallCheckingImageLoader(true);
    // Every input names pictures of its own: the cache is emptied after each run. A run that
    // ends holding the pictures it loaded looks like a leak to the fuzzer, which then runs it
    // a second time and searches memory for the leak.
    struct ClearAfterRun
    {
        ~ClearAfterRun() { Kite::ImageManager::Instance()->ClearImages(); }
    } clear;
    Kite::DU3DialogTemplate t;
    if (!t.Load(path.c_str())) {
        if (t.mWidth != 0 || t.mHeight != 0 || !t.mNoDrag || t.mPyroIndex != -1 ||
            !t.GetButtonTemplates().empty() || TextBytes(t) != 0)
            __builtin_trap();
        BuildAndDraw(t, data, size);
        return 0;
    }
    for (const auto& b : t.GetButtonTemplates())
        if (b.rows < 0 || b.cols < 0)
            __builtin_trap();
    TextBytes(t);
    BuildAndDraw(t, data, size);
    return 0;
}
