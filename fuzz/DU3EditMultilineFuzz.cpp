// Types arbitrary keys, characters and clicks into a multi-line game text field with a fixed-
// metric font: after every input the cursor, the selection anchor and the first shown character
// lie within the text, and the limits on characters and pixels hold.
//
// Input: width, height, maximum characters (255: none), maximum pixels (0: none), clipboard
// length and text; then steps of two bytes: an action byte (bit 7 Shift, bit 6 Ctrl, bits 0-1
// the kind: a character, a key of the table, a click, a drawing) and its value.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/WidgetManager.h"
#include "game/toolkit/DU3Edit.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/events/WindowMessages.h"
#include "tests/support/TestFont.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class FuzzClipboard final : public Platform::Clipboard
{
public:
    bool SetText(const std::string& latin1) override
    {
        mText = latin1;
        return true;
    }
    std::string GetText() override { return mText; }
    std::string mText;
};

// Refuses one character so that the paste filter has work to do.
class FuzzListener final : public Kite::EditListener
{
public:
    bool FilterChar(int id, char c) override
    {
        (void)id;
        return c != '#';
    }
};

const int kKeys[] = {Platform::VK_UP,    Platform::VK_DOWN,   Platform::VK_LEFT,
                     Platform::VK_RIGHT, Platform::VK_HOME,   Platform::VK_END,
                     Platform::VK_BACK,  Platform::VK_DELETE, Platform::VK_RETURN};

void Check(Kite::DU3Edit& edit, TestSupport::TestFont& font)
{
    const int length = static_cast<int>(edit.mString.size());
    if (edit.mCursorPos < 0 || edit.mCursorPos > length)
        __builtin_trap();
    if (edit.mHilitePos != -1 && (edit.mHilitePos < 0 || edit.mHilitePos > length))
        __builtin_trap();
    if (edit.mLeftPos < 0 || edit.mLeftPos > length)
        __builtin_trap();
    if (edit.mMaxChars != -1 && length > edit.mMaxChars)
        __builtin_trap();
    if (edit.mMaxPixels > 0 && font.StringWidth(edit.mString) > edit.mMaxPixels)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Kite::KiteAppBase app;
    static FuzzClipboard clipboard;
    static Kite::WidgetManager manager(&app);
    Platform::SetClipboard(&clipboard);
    if (size < 5)
        return 0;

    FuzzListener listener;
    TestSupport::TestFont font;
    Kite::DU3Edit edit(1, &listener);
    edit.SetFont(&font);
    edit.mMultiline = true;
    edit.mLeftAligned = (data[0] & 1) != 0;
    edit.Resize(0, 0, data[0], data[1]);
    edit.mMaxChars = data[2] == 255 ? -1 : data[2];
    edit.mMaxPixels = data[3] * 4;
    size_t at = 5;
    const size_t clipLength = std::min<size_t>(data[4], size - at);
    clipboard.mText.assign(reinterpret_cast<const char*>(data + at), clipLength);
    at += clipLength;
    manager.AddWidget(&edit);

    for (; at + 1 < size; at += 2) {
        const uint8_t action = data[at];
        const uint8_t value = data[at + 1];
        manager.SetKeyDown(Platform::VK_SHIFT, (action & 0x80) != 0);
        manager.SetKeyDown(Platform::VK_CONTROL, (action & 0x40) != 0);
        switch (action & 3) {
        case 0:
            edit.KeyChar(static_cast<char>(value));
            break;
        case 1:
            edit.KeyDown(kKeys[value % (sizeof(kKeys) / sizeof(kKeys[0]))]);
            break;
        case 2:
            edit.MouseButtonDown(value, (value * 7) % 256, 0, 1 + (action >> 2 & 1));
            edit.MouseButtonUp(value, (value * 7) % 256, 0, 1);
            break;
        default: {
            Kite::Graphics g(nullptr);
            edit.Draw(&g);
            break;
        }
        }
        Check(edit, font);
    }
    manager.SetKeyDown(Platform::VK_SHIFT, false);
    manager.SetKeyDown(Platform::VK_CONTROL, false);
    manager.RemoveWidget(&edit);
    return 0;
}
