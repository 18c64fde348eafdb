#pragma once
// The one audio output of the program, opened on first need. When no device can be opened
// the program goes on silently: channels keep their state, nothing is heard, and one
// warning says why.
#include <string>

namespace Platform {

class AudioDevice {
public:
    // Opens the device (once); whether it is open. A failed attempt is not repeated until
    // Close().
    static bool Open();
    static bool IsOpen();
    // Closes the device and forgets a failed attempt. Clips decoded for it stay usable as
    // memory but are not played again until the device is open.
    static void Close();

    // Mixer channel numbers for AudioChannel; each channel has one of its own.
    static int ReserveChannel();
    static void ReleaseChannel(int channel);
};

}  // namespace Platform
