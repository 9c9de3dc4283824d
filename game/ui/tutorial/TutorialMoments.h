#pragma once
// Runs each tutorial step at its moments. A step is shown only while the game is being played and
// no other step holds it; a moment that comes while another step is shown waits, and is taken up
// again when a step passes. A control returned by its step goes back to its place among its
// siblings (the highlighter gives it back as the last, which would draw it over the panels that
// follow it).
//
//     const size_t buying = moments.Add(soldierStep, [&] { return soldierButtonUsable(); });
//     soldier.onSoldierCanBeBought.Add(moments, 0, [&moments, buying] { moments.Moment(buying); });
//     moments.RememberPlaces();  // once the scene is built
//     // and after a step has passed: moments.AfterPass();

#include "game/core/TolvaneBehaviour.h"
#include "game/core/boot/GameStateVariable.h"
#include "game/ui/tutorial/Tutorial.h"

#include <cstddef>
#include <functional>
#include <vector>

class TutorialMoments final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values, set by content: the state in which steps may show (IN_GAME).
    Tolvane::Core::GameStateVariable* gameState = nullptr;

    // Registers `step`, shown at its moments when `usable` (none: always) says its control can be
    // used now; returns its index for Moment.
    size_t Add(Tutorial& step, std::function<bool()> usable);
    // A moment of step `index`: shown now when due, usable and nothing else holds the game; kept
    // waiting while something does.
    void Moment(size_t index);
    // Remembers where each step's control stands among its siblings; call once the scene is built.
    void RememberPlaces();
    // After a step has passed: its control back in its place, then the moments that waited for it.
    void AfterPass();
    // Whether step `index` has a moment waiting.
    bool Waiting(size_t index) const { return index < entries.size() && entries[index].waiting; }

private:
    struct Entry {
        Engine::Ref<Tutorial> step;
        std::function<bool()> usable;
        bool waiting = false;
        size_t siblingIndex = 0;  // the control's place among its siblings, as built
    };

    static void RestorePlace(const Entry& entry);
    // The control a step's panel sits in (its panel's parent; known before the panel wakes).
    static Engine::Transform* Control(const Entry& entry);
    bool Busy() const;

    std::vector<Entry> entries;
};
