#pragma once
// The browser build's stand-in for OpenAL Soft's extension header: Emscripten's OpenAL (on Web
// Audio) has no alext.h. It pauses and resumes its device (ALC_SOFT_pause_device, under its own
// names) and has no loopback device: it reports no ALC_SOFT_loopback, so the loopback functions
// here are never reached and only answer that there is none.

#include <AL/al.h>
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501

extern "C" {
void emscripten_alcDevicePauseSOFT(ALCdevice* device);
void emscripten_alcDeviceResumeSOFT(ALCdevice* device);
}

inline void alcDevicePauseSOFT(ALCdevice* device) { emscripten_alcDevicePauseSOFT(device); }
inline void alcDeviceResumeSOFT(ALCdevice* device) { emscripten_alcDeviceResumeSOFT(device); }

inline ALCdevice* alcLoopbackOpenDeviceSOFT(const ALCchar*) { return nullptr; }
inline ALCboolean alcIsRenderFormatSupportedSOFT(ALCdevice*, ALCsizei, ALCenum, ALCenum) { return ALC_FALSE; }
inline void alcRenderSamplesSOFT(ALCdevice*, ALCvoid*, ALCsizei) {}
