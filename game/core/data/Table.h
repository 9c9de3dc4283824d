#pragma once
// A shared lookup from a tag to a designer-made entry.

#include "engine/assets/Asset.h"
#include "engine/core/ObjectTemplate.h"

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tolvane::Core {

class TableEntity : public Engine::Asset {
public:
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }

protected:
    std::string tag;
};

template <class T>
class Table : public Engine::Asset {
public:
    // Builds the lookup when the asset is loaded.
    void OnEnable() override { Initialize(); }

    // Replaces the lookup with the entries in list order. An entry without a tag, or with a tag
    // already taken, throws std::invalid_argument; the entries before it stay in the lookup.
    virtual void Initialize() {
        table.clear();
        order.clear();
        for (T* entity : entities) {
            if (!entity || entity->Tag().empty()) throw std::invalid_argument("A table entry has no tag.");
            if (table.contains(entity->Tag()))
                throw std::invalid_argument("An item with the same key has already been added. Key: " + entity->Tag());
            table.emplace(entity->Tag(), entity);
            order.push_back(entity);
        }
    }

    // The entry with that tag; throws std::out_of_range when there is none.
    T& operator[](const std::string& key) const {
        const auto it = table.find(key);
        if (it == table.end()) throw std::out_of_range("The given key '" + key + "' was not present in the table.");
        return *it->second;
    }
    // A new list of every entry, in the order they were added.
    std::vector<T*> Values() const { return order; }
    bool ContainsKey(const std::string& key) const { return table.contains(key); }

    // Designer-set, or filled by a subclass before it calls Initialize.
    std::vector<T*> entities;

protected:
    std::unordered_map<std::string, T*> table;
    std::vector<T*> order;
};

// An entry holding one object template.
class ObjectEntity final : public TableEntity {
public:
    const Engine::ObjectTemplate* Template() const { return objectTemplate; }
    void SetTemplate(const Engine::ObjectTemplate* value) { objectTemplate = value; }

private:
    const Engine::ObjectTemplate* objectTemplate = nullptr;
};

class ObjectTable final : public Table<ObjectEntity> {};

}  // namespace Tolvane::Core
