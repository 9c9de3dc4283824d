#pragma once
// One "Field=Value" argument of `tolvane-save set`, checked against the field's kind before any
// file is touched: 32-bit whole numbers, true or false, and for the soldier table a comma-separated
// list, a JSON array or null.

#include "game/core/save/SaveData.h"
#include "game/core/save/SaveDataFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class FieldAssignment {
public:
    // The assignment `text` stands for; nothing, with `error` set to the reason, when the field is
    // unknown or the value does not fit its kind.
    static std::optional<FieldAssignment> Parse(std::string_view text, std::string& error);

    // Sets the field in `data`.
    void ApplyTo(SaveData& data) const;
    // The name of the field it sets.
    std::string_view FieldName() const { return field->Name; }

private:
    using Value = std::variant<int32_t, bool, std::optional<std::vector<int32_t>>>;
    FieldAssignment(const SaveDataField& field, Value value) : field(&field), value(std::move(value)) {}

    const SaveDataField* field;
    Value value;
};
