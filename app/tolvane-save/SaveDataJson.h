#pragma once
// SaveData as JSON for people to read: one key per field in declared order, numbers and booleans
// as they are, the soldier table as an array or null.

#include "game/core/save/SaveData.h"

#include <nlohmann/json.hpp>

class SaveDataJson {
public:
    static nlohmann::ordered_json From(const SaveData& data);
};
