#pragma once
// The money counter of the battle screen: a label with the short number of the save record's
// money, and an icon that bounces (with a coin sound) when told to. SetMoney runs once before the
// first frame; afterwards scene events call SetMoney and BounceMoney.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

class MoneyField : public Tolvane::Core::TolvaneBehaviour {
public:
    // The printed suffixes: value i stands for a factor of 1000^i; p prints as nothing.
    enum class suffixes : int32_t { p = 0, K = 1, M = 2, B = 3, T = 4, Q = 5 };

    // Designer values.
    Engine::Ref<Engine::Text> moneyText;
    Tolvane::Core::SaveDataVariable* saveData = nullptr;
    Engine::Ref<Engine::RectTransform> imageTransform;  // the icon that bounces
    const Tolvane::Core::SoundEntity* sound = nullptr;
    Tolvane::Core::SoundManager* soundManager = nullptr;

    // SetMoney.
    void Start() override;
    // The label shows numberFormat(Money), with any "," as ".".
    void SetMoney();
    // Unless a bounce runs: the sound, and the icon scaled to 1.2 and back twice over 0.05 s each
    // way (platform tweens).
    void BounceMoney();
    bool Animating() const { return animating; }

    // The short number format (see NumberFormat.h): 1500 -> "1.5K".
    static std::string numberFormat(int64_t money);

private:
    bool animating = false;
};
