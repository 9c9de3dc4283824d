/*
 * Adds up what the defence could deal in a given time from two lists, one of shooters with a rate
 * and one of single-use damage. The lists hold plain pointers and own nothing, so an object has to
 * unregister, or Reset has to run, before it is destroyed; CalculateDamage calls through each
 * pointer it finds.
 */
#include "game/defence/TowerDPS.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The object's text form for the log: its name when it is an engine object.
std::string Describe(IDPSObject& object) {
    if (const auto* named = dynamic_cast<const Engine::Object*>(&object)) return named->Name();
    return "IDPSObject";
}

template <class T>
void AddOnce(std::vector<T*>& list, T& object) {
    if (std::find(list.begin(), list.end(), &object) == list.end()) list.push_back(&object);
}

}  // namespace

void TowerDPS::Register(IDPSObject& object) { AddOnce(dpsObjects, object); }

void TowerDPS::Register(IDamageObject& object) { AddOnce(damageObjects, object); }

void TowerDPS::Unregister(IDPSObject& object) {
    const auto it = std::find(dpsObjects.begin(), dpsObjects.end(), &object);
    if (it == dpsObjects.end()) return;
    Engine::Log::Info(*this, "Unregister: " + Describe(object));
    dpsObjects.erase(it);
}

void TowerDPS::Unregister(IDamageObject& object) { std::erase(damageObjects, &object); }

int32_t TowerDPS::CalculateDamage(int seconds) {
    Engine::Log::Info(*this, std::to_string(dpsObjects.size()));
    int32_t total = 0;
    // Each shooter is rounded up by itself before the sum: two with 2.5 dps over 3 seconds give 8
    // + 8 = 16, not 15.
    for (IDPSObject* object : dpsObjects)
        total += static_cast<int32_t>(std::ceil(object->GetDPS() * static_cast<float>(seconds)));
    for (IDamageObject* object : damageObjects) total += object->GetDamage();
    return total;
}

void TowerDPS::Reset() {
    dpsObjects.clear();
    damageObjects.clear();
}
