// What the picture kits answer: every call gives a 16-bit result, 0 for
// success (a load gives the display type it chose, 0 or more), a negative
// code for a failure. Both kits share one numbering; the PCX toolkit's
// codes -1, -2, -3, -5, -6 and -7 are the ones its callers look for.
#pragma once
#include <cstdint>

namespace kelvor::platform {

using KitResult = std::int16_t;

namespace kit_result {
constexpr KitResult kOk = 0;
constexpr KitResult kFileNotOpened = -1;     // the picture file does not open (missing, refused name)
constexpr KitResult kBadArgument = -2;       // a value out of range, a buffer too small
constexpr KitResult kReadError = -3;         // the file cannot be read: shorter than its header, or its body cut
constexpr KitResult kNoMemory = -4;          // no room left for the buffer in that kind of memory
constexpr KitResult kNotPcx = -5;            // first byte not 10, a layout or size the format does not have
constexpr KitResult kBadDisplayType = -6;    // a display type the kit's table does not have
constexpr KitResult kBadMode = -7;           // a mode other than 0 or 1, or the screen not in the type's mode
constexpr KitResult kNoHardware = -8;        // the adapter has no such display type
constexpr KitResult kNoExpandedMemory = -9;  // expanded memory asked for, none present
constexpr KitResult kNoDiskMemory = -10;     // disk memory asked for, not installed
constexpr KitResult kBadBuffer = -11;        // a buffer header that names no buffer of the kit
constexpr KitResult kDiskError = -12;        // a swap file cannot be made, written or read
constexpr KitResult kNoDisplayType = -13;    // a mode set, a show or a clear before any display type was set
constexpr KitResult kBadEffect = -2000;      // an effect code other than 0 to 11
constexpr KitResult kBadGrain = -2001;       // a grain value other than 1 to 1024
constexpr KitResult kBadDelay = -2002;       // a delay other than 0 to 5000
constexpr KitResult kBadDirection = -2003;   // a direction other than 0, 1, 2, 4 or 8
}  // namespace kit_result

}  // namespace kelvor::platform
