#pragma once
// The tools counter of the battle screen; the same as the money counter, for the save record's
// tools.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

class ToolField : public Tolvane::Core::TolvaneBehaviour {
public:
    enum class suffixes : int32_t { p = 0, K = 1, M = 2, B = 3, T = 4, Q = 5 };

    // Designer values.
    Engine::Ref<Engine::Text> toolText;
    Tolvane::Core::SaveDataVariable* saveData = nullptr;
    Engine::Ref<Engine::RectTransform> imageTransform;
    const Tolvane::Core::SoundEntity* sound = nullptr;
    Tolvane::Core::SoundManager* soundManager = nullptr;

    // SetTools.
    void Start() override;
    // The label shows numberFormat(Tools), with any "," as ".".
    void SetTools();
    // As MoneyField::BounceMoney.
    void BounceTools();
    bool Animating() const { return animating; }

    static std::string numberFormat(int64_t money);

private:
    bool animating = false;
};
