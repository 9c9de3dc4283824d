#pragma once
// The player's on/off choices (sound, haptics) in the settings store, so that they hold in the
// next run: on until the player turns them off.

#include "engine/platform/SettingsStore.h"

namespace Tolvane::Core::StoredSwitch {

// The choice stored under `key`; on when none was stored.
inline bool Read(const Engine::SettingsStore& store, const char* key) { return store.GetInt(key, 1) != 0; }

inline void Write(Engine::SettingsStore& store, const char* key, bool on) { store.SetInt(key, on ? 1 : 0); }

}  // namespace Tolvane::Core::StoredSwitch
