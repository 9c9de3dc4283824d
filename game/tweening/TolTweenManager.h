#pragma once
// Advances every live game tween once per frame, during the Updates. One manager per runtime,
// made on first use on a new scene object "TolTweenManager" in the active scene; it does not
// survive scene loads. A tween created after its scene is gone makes a new manager with an empty
// list, so the tweens of the old scene are dropped without final effect or callbacks.
//
// Walk order: by index from the first entry while the index is below the list's current length.
// A tween made during the walk is advanced in the same frame; a tween that completes removes
// itself, so the one after it moves into its place and is not advanced in that frame.

#include "game/tweening/TolCore.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

#include <memory>
#include <vector>

namespace Tolvane::Tweening {

class TolTweenManager : public Engine::Component {
public:
    // The manager, created (with a fresh, empty list) if there is none or it has been destroyed.
    static TolTweenManager& Instance(Engine::Runtime& runtime);
    // The live tweens in order of registration (shared by the managers of one runtime).
    static const std::vector<std::shared_ptr<TolCore>>& Tweens(Engine::Runtime& runtime);

    // Appends `tween`; one already in the list is refused with the line "TolTween add Error".
    void Add(const std::shared_ptr<TolCore>& tween);
    // Removes `tween`; one not in the list is reported with the line "TolTween remove Error".
    void Remove(const TolCore& tween);

    void Update() override;
};

}  // namespace Tolvane::Tweening
