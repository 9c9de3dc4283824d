/*
 * Turns the saved wave count into day, zone and day within the zone by walking running totals of
 * the zone lengths. Initialize must set Day before SetZone and SetNormalizedDay, which compare
 * their totals with it. The methods that write the wave count leave these derived fields alone.
 */
#include "game/progression/ZoneManager.h"

#include "game/core/save/SettingsKeys.h"

#include "engine/core/Runtime.h"

void ZoneManager::Initialize() {
    SetNumberOfDays();
    SetDay();
    SetZone();
    SetNormalizedDay();
}

void ZoneManager::SetNumberOfDays() {
    int32_t total = 0;
    for (const int32_t length : zoneLengths) total += length;
    NumberOfDays = total;
}

// Waves 17 to 20 all give day 5, as the integer division drops the rest.
void ZoneManager::SetDay() { Day = (WaveLevel() - 1) / 4 + 1; }

// With lengths 3 and 4, day 5 is not reached by the total 3 but by 7, so Zone is 2.
void ZoneManager::SetZone() {
    int32_t total = 0;
    for (size_t i = 0; i < zoneLengths.size(); ++i) {
        total += zoneLengths[i];
        if (total >= Day) {
            Zone = static_cast<int32_t>(i) + 1;
            return;
        }
    }
}

void ZoneManager::SetNormalizedDay() {
    int32_t total = 0;
    for (const int32_t length : zoneLengths) {
        const int32_t before = total;
        total += length;
        if (total >= Day) {
            NormalizedDay = Day - before;
            return;
        }
    }
}

bool ZoneManager::IsLastDayOfZone() const {
    int32_t total = 0;
    for (const int32_t length : zoneLengths) {
        total += length;
        if (total == Day) return true;
        if (total > Day) return false;
    }
    return false;
}

bool ZoneManager::IsLastDayOfGame() const {
    int32_t total = 0;
    for (const int32_t length : zoneLengths) total += length;
    return Day == total;
}

void ZoneManager::IncrementWaveLevel() {
    auto& record = saveData->Data();
    record.WaveLevel += 1;
    GetRuntime().Settings().SetInt(Tolvane::Core::SettingsKeys::WaveLevel, record.WaveLevel);
}

// Day 5 gives wave 17, even from wave 21, because an increment does not recompute Day.
void ZoneManager::ResetWaveLevelToDay() { saveData->Data().WaveLevel = Day * 4 - 3; }

void ZoneManager::ResetGame() { saveData->SetValue(SaveData{}); }
