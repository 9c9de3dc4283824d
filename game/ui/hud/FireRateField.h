#pragma once
// The fire-rate readout, "x1.75": the fire-rate upgrade's factor (1 + 3 x level / limit) times
// the speed-up and boost multipliers, with two decimals.

#include "game/core/TolvaneBehaviour.h"

#include <string>

namespace Engine {
class Text;
}
namespace Tolvane::Core {
class FloatVariable;
}
class FireRateUpgradeEntity;

class FireRateField final : public Tolvane::Core::TolvaneBehaviour {
public:
    FireRateUpgradeEntity* fireRateUpgrade = nullptr;
    Engine::Text* fireRateText = nullptr;
    Tolvane::Core::FloatVariable* shootFrequencyMultiplier = nullptr;
    Tolvane::Core::FloatVariable* boostMultiplier = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void UpdateField();
    // The text for a level, a limit and the two multipliers.
    static std::string Format(int level, int limit, float shootFrequency, float boost);

private:
    void OnMultiplierChanged(float, float) { UpdateField(); }
};
