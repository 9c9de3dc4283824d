/*
 * Walks the field table and copies each member into JSON through its member pointer, so a field
 * added to the table appears without a change here.
 */
#include "app/tolvane-save/SaveDataJson.h"

#include "game/core/save/SaveDataFields.h"

nlohmann::ordered_json SaveDataJson::From(const SaveData& data) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const SaveDataField& field : SaveDataFields) {
        // Indexing creates the key at once, holding null, in table order.
        auto& value = json[std::string(field.Name)];
        std::visit(
            [&](auto member) {
                const auto& held = data.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::optional<std::vector<int32_t>>>) {
                    if (held) value = *held;  // absent stays null
                } else {
                    value = held;
                }
            },
            field.Member);
    }
    return json;
}
