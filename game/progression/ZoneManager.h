#pragma once
// The player's place in the campaign. Everything is derived from the saved global wave count:
// four waves (morning, noon, evening, night) make a day, and the designer's zone lengths group
// days into zones. Day, Zone and NormalizedDay are recomputed by Initialize, at boot and at every
// level load, not when the wave count changes.

#include "game/core/save/SaveDataVariable.h"

#include "engine/assets/Asset.h"

#include <cstdint>
#include <vector>

class ZoneManager final : public Engine::Asset {
public:
    Tolvane::Core::SaveDataVariable* saveData = nullptr;
    // Days of each zone, in campaign order.
    std::vector<int32_t> zoneLengths;

    int32_t Day = 0;            // day of the whole campaign, from 1
    int32_t Zone = 0;           // from 1
    int32_t NormalizedDay = 0;  // day within the zone, from 1
    int32_t NumberOfDays = 0;   // sum of the zone lengths

    // The global wave count, from 1.
    int32_t WaveLevel() const { return saveData->Value().WaveLevel; }
    // Days of the current zone; meaningful once Initialize has set Zone.
    int32_t ZoneLength() const { return zoneLengths.at(static_cast<size_t>(Zone - 1)); }
    // The fourth wave of every day.
    bool IsNight() const { return (WaveLevel() & 3) == 0; }

    // Recomputes NumberOfDays, Day, Zone and NormalizedDay, in that order.
    void Initialize();
    void SetNumberOfDays();
    // The first zone whose running total of days reaches Day; unchanged when none does.
    void SetZone();
    bool IsLastDayOfZone() const;
    bool IsLastDayOfGame() const;

    // One wave on; the new count is stored in the settings store at once.
    void IncrementWaveLevel();
    // Back to the morning wave of the current day; the settings store follows at the next save.
    void ResetWaveLevelToDay();
    // A fresh record, through the variable (its change event is raised).
    void ResetGame();

private:
    void SetDay();
    void SetNormalizedDay();
};
