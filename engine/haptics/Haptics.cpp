/*
 * Turns a haptic preset into motor strengths and a length, then sends them to the game controllers
 * and, on Android, to the phone's motor. Play writes the log line before it touches a device, so a
 * preset is logged even where nothing can rumble.
 */
#include "engine/haptics/Haptics.h"

#ifdef __ANDROID__
#include "engine/haptics/PhoneVibrator.h"
#endif

#include <SDL.h>

#include <algorithm>
#include <string>

namespace Engine {
namespace {

struct Pattern {
    // Amplitude relies on this 16-bit range: 65535 / 257 is exactly 255, the phone's strongest
    // setting.
    uint16_t low, high;  // motor strengths, 0 to 65535
    uint32_t milliseconds;
};

Pattern PatternOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact: return {0x2000, 0x4000, 40};
        case HapticPreset::Success: return {0x6000, 0x9000, 120};
        case HapticPreset::Failure: return {0xB000, 0x6000, 260};
    }
    // A value outside the enum gets zero strength and zero length, which PhoneVibrator::Vibrate
    // turns down.
    return {0, 0, 0};
}

// Only a windowed game has SDL's controller subsystem running; headless this finds nothing.
void RumbleControllers(const Pattern& pattern) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* controller = SDL_GameControllerFromPlayerIndex(i))
            SDL_GameControllerRumble(controller, pattern.low, pattern.high, pattern.milliseconds);
    }
}

#ifdef __ANDROID__
// The phone's motor has one strength setting (1 to 255): the stronger of a controller's two.
int Amplitude(const Pattern& pattern) { return std::max(1, std::max(pattern.low, pattern.high) / 257); }
#endif

}  // namespace

const char* ToString(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Failure: return "Failure";
    }
    return "?";
}

void Haptics::Play(Runtime& runtime, HapticPreset preset) {
    runtime.GetLogger().Write(LogLevel::Info, nullptr, std::string("Haptic ") + ToString(preset));
    const Pattern pattern = PatternOf(preset);
    RumbleControllers(pattern);
#ifdef __ANDROID__
    // Success asks for 120 ms at amplitude 143: its stronger motor is 0x9000, or 36864, and 36864
    // / 257 rounds down to 143.
    PhoneVibrator::Of(runtime).Vibrate(pattern.milliseconds, Amplitude(pattern));
#endif
}

}  // namespace Engine
