/*
 * Turns one Field=Value text into a typed value and later copies it into a record. Parse splits
 * the text, looks the field up in the table, and lets the field's kind choose the parser; that
 * parser leaves a reason on failure, which Parse puts behind the field's name. ApplyTo then writes
 * through the field's member pointer, so the type Parse stored has to match the type of that
 * member.
 */
#include "app/tolvane-save/FieldAssignment.h"

#include "game/core/save/format/Quoted.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

namespace {

std::string ValidNames() {
    std::string names;
    for (const SaveDataField& field : SaveDataFields) {
        if (!names.empty()) names += ", ";
        names += field.Name;
    }
    return names;
}

// Strips spaces but not tabs, and returns a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The whole text has to be the number: "12x" stops at the x and is refused, as are "", " 5" and
// "+5". Range is tested first, so 2147483648 gets the message about the range.
std::optional<int32_t> ParseInt32(std::string_view text, std::string& error) {
    int32_t value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status == std::errc::result_out_of_range) {
        error = Quoted(text) + " is outside the 32-bit range (-2147483648 to 2147483647)";
        return std::nullopt;
    }
    if (status != std::errc{} || end != text.data() + text.size() || text.empty()) {
        error = Quoted(text) + " is not a whole number";
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<int32_t>> ParseJsonArray(std::string_view text, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        error = Quoted(text) + " is not a JSON array";
        return std::nullopt;
    }
    std::vector<int32_t> elements;
    for (const auto& element : json) {
        // The library keeps parsed integers of 0 or more as unsigned and negative ones as signed,
        // so each needs its own range test. -5 passes the first, 3000000000 fails the second, and
        // 1.0 is a float and fails both.
        const bool fits = (element.is_number_integer() && !element.is_number_unsigned() &&
                           element.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                           element.get<int64_t>() <= std::numeric_limits<int32_t>::max()) ||
                          (element.is_number_unsigned() &&
                           element.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()));
        if (!fits) {
            error = "the element " + element.dump() + " is not a 32-bit whole number";
            return std::nullopt;
        }
        elements.push_back(element.get<int32_t>());
    }
    return elements;
}

// Blank text is an empty list. Entries are trimmed one by one, so "1, 0,2" gives 1, 0, 2, but an
// empty entry as in "1,,2" or "1," is refused as no number.
std::optional<std::vector<int32_t>> ParseList(std::string_view text, std::string& error) {
    std::vector<int32_t> elements;
    if (Trimmed(text).empty()) return elements;
    for (;;) {
        const size_t comma = text.find(',');
        const auto element = ParseInt32(Trimmed(text.substr(0, comma)), error);
        if (!element) return std::nullopt;
        elements.push_back(*element);
        if (comma == std::string_view::npos) return elements;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::optional<FieldAssignment> FieldAssignment::Parse(std::string_view text, std::string& error) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "expected Field=Value, got " + Quoted(text);
        return std::nullopt;
    }
    const std::string_view name = text.substr(0, equals);
    const std::string_view valueText = text.substr(equals + 1);
    const SaveDataField* field = FindSaveDataField(name);
    if (!field) {
        error = "unknown field " + Quoted(name) + "; the fields are: " + ValidNames();
        return std::nullopt;
    }
    std::string reason;
    std::optional<FieldAssignment> assignment;
    // Each case either fills `assignment` or leaves it empty with `reason` set. Numbers and
    // booleans are matched untrimmed, so a space after the = is refused there.
    switch (field->Kind()) {
    case SaveFieldKind::Int32:
        if (const auto value = ParseInt32(valueText, reason)) assignment = FieldAssignment{*field, *value};
        break;
    case SaveFieldKind::Bool:
        if (valueText == "true" || valueText == "false")
            assignment = FieldAssignment{*field, valueText == "true"};
        else
            reason = Quoted(valueText) + " is neither true nor false";
        break;
    case SaveFieldKind::Int32Array:
        if (Trimmed(valueText) == "null") {
            // An empty optional means no table, which differs from the table without elements that
            // an empty value gives.
            assignment = FieldAssignment{*field, std::optional<std::vector<int32_t>>{}};
        } else {
            const auto elements = Trimmed(valueText).starts_with('[') ? ParseJsonArray(valueText, reason)
                                                                      : ParseList(valueText, reason);
            if (elements) assignment = FieldAssignment{*field, std::optional{*elements}};
        }
        break;
    }
    if (!assignment) error = std::string(name) + ": " + reason;
    return assignment;
}

// The member's own type selects the alternative to read; std::get would throw if the value held
// another, so a field's Kind and Member must agree.
void FieldAssignment::ApplyTo(SaveData& data) const {
    std::visit([&](auto member) { data.*member = std::get<std::remove_reference_t<decltype(data.*member)>>(value); },
               field->Member);
}
