/*
 * Owns the SDL audio output and the table of reserved channel numbers, both in one state object
 * that every call shares. Open() tries once and remembers a failure, so later calls return false
 * without trying again until Close() clears it. Numbers can be reserved before the device is open,
 * because the mixer is brought up to the table's size both on opening and on each reservation.
 * Close() leaves the reservations in place.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"

namespace Platform {
namespace {

constexpr int MinimumMixerChannels = 8;

struct DeviceState {
    bool open = false;
    bool failed = false;
    std::vector<bool> channelsInUse;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

void AllocateMixerChannels() {
    const int wanted =
        std::max<int>(MinimumMixerChannels, static_cast<int>(State().channelsInUse.size()));
    // The argument -1 only asks for the current count. The mixer is grown but not shrunk, since
    // shrinking would stop the channels cut off.
    if (State().open && Mix_AllocateChannels(-1) < wanted) Mix_AllocateChannels(wanted);
}

}  // namespace

bool AudioDevice::Open() {
    DeviceState& state = State();
    if (state.open || state.failed) return state.open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state.failed = true;
        Log::Warning(std::string("No audio device, playing silently: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        state.failed = true;
        Log::Warning(std::string("No audio device, playing silently: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state.open = true;
    AllocateMixerChannels();
    return true;
}

bool AudioDevice::IsOpen() {
    return State().open;
}

void AudioDevice::Close() {
    DeviceState& state = State();
    if (state.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state.open = false;
    state.failed = false;
}

int AudioDevice::ReserveChannel() {
    auto& used = State().channelsInUse;
    auto free = std::find(used.begin(), used.end(), false);
    // The lowest free number is reused: with 0 and 2 taken this gives 1. With none free it equals
    // the table's size, the index push_back() is about to fill.
    int channel = static_cast<int>(free - used.begin());
    if (free == used.end()) {
        used.push_back(true);
    } else {
        *free = true;
    }
    AllocateMixerChannels();
    return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
    auto& used = State().channelsInUse;
    if (channel < 0 || channel >= static_cast<int>(used.size())) return;
    // Halted before the number is freed, so its next owner does not start with the old sound.
    if (State().open) Mix_HaltChannel(channel);
    used[static_cast<std::size_t>(channel)] = false;
}

}  // namespace Platform
