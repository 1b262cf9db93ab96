#pragma once

#include "framework/widgets/EditWidget.h"
#include "platform/events/WindowMessages.h"

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

// Types into `edit` as a player would: the last bytes of the input as characters (at most 16,
// the clipboard's control characters left out, since the fuzzer has no clipboard of its own),
// then a character at the start, the end, Backspace, Delete and an undo. The field's limits
// from the fuzzed file apply to every key.
inline void TypeInto(Kite::EditWidget& edit, const uint8_t* data, size_t size)
{
    const size_t count = size < 16 ? size : 16;
    for (size_t i = size - count; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        edit.KeyChar(c == 3 || c == 0x16 || c == 0x18 ? 'x' : c);
    }
    edit.KeyDown(Platform::VK_HOME);
    edit.KeyChar('T');
    edit.KeyDown(Platform::VK_END);
    edit.KeyChar('s');
    edit.KeyDown(Platform::VK_BACK);
    edit.KeyChar(8);
    edit.KeyDown(Platform::VK_LEFT);
    edit.KeyDown(Platform::VK_DELETE);
    edit.KeyChar(0x1A);
}

} // namespace FuzzSupport
