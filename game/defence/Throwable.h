#pragma once
// Something the commander throws: it flies along a ballistic arc to a point on the battlefield
// and, when it lands, does what its kind does (OnReached). A new throw, or CancelThrow, ends the
// flight before it: a pooled throwable taken back mid-air must not land later somewhere else.

#include "game/core/TolvaneBehaviour.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Tolvane::Tweening {
class TolProjectileMotion;
}

class Throwable : public Tolvane::Core::TolvaneBehaviour {
public:
    static constexpr float kFlightSeconds = 1.5f;
    static constexpr float kGravity = -9.81f;

    // Flies from where it is to `to` (world) in 1.5 s of game time, then OnReached().
    void Throw(glm::vec3 to);
    // Ends a flight without landing; nothing when none is under way.
    void CancelThrow();
    // Whether a flight is under way.
    bool Flying() const { return static_cast<bool>(flight); }

    // The landing.
    virtual void OnReached() = 0;

private:
    std::shared_ptr<Tolvane::Tweening::TolProjectileMotion> flight;
    uint64_t flightNumber = 0;
};
