#pragma once

namespace Kite {

// The kinds of the demo stream's records. A record's timing header holds the updates since the
// previous record (4 bits), its form (1 bit: 1 short, 0 long) and its kind (1 bit in the short
// form, 5 in the long form).

// Short form.
constexpr int DEMO_MOUSE_MOVE = 0;   // dx, dy: 6 bits signed each
constexpr int DEMO_MOUSE_BUTTON = 1; // down: 1 bit; click code: 3 bits signed

// Long form.
constexpr int DEMO_MOUSE_POSITION = 0;   // x, y: 12 bits each
constexpr int DEMO_ACTIVATE = 1;         // active: 1 bit
constexpr int DEMO_MINIMIZE = 2;         // minimised: one byte
constexpr int DEMO_KEY_DOWN = 3;         // virtual key: 8 bits
constexpr int DEMO_KEY_UP = 4;           // virtual key: 8 bits
constexpr int DEMO_KEY_CHAR = 5;         // wide: 1 bit; character: 8 or 16 bits
constexpr int DEMO_CLOSE = 6;            // nothing
constexpr int DEMO_MOUSE_ENTER = 7;      // nothing
constexpr int DEMO_MOUSE_LEAVE = 8;      // nothing
constexpr int DEMO_LOADING_COMPLETE = 9; // nothing
constexpr int DEMO_REGISTRY_READ = 11;   // ok: 1 bit; when ok: type, length, the bytes
constexpr int DEMO_REGISTRY_WRITE = 12;  // ok: 1 bit
constexpr int DEMO_HTTP_RESULT = 17;     // transfer id, result byte, content string
constexpr int DEMO_BUFFER = 18;          // byte count, the bytes
constexpr int DEMO_MOUSE_WHEEL = 21;     // notches: 8 bits signed
constexpr int DEMO_DISPLAY_MODE = 23;    // windowed: byte; refresh rate in Hz: byte
constexpr int DEMO_IDLE = 31;            // nothing: fills gaps of more than 15 updates

// The demo file's magic number and the version written.
constexpr unsigned kDemoFileMagic = 0x42BEEF78u;
constexpr int kDemoFileVersion = 2;

} // namespace Kite
