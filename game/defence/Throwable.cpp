#include "game/defence/Throwable.h"

#include "game/tweening/TolTween.h"

void Throwable::Throw(glm::vec3 to) {
    CancelThrow();
    const uint64_t number = ++flightNumber;
    const Engine::Ref<Throwable> self{*this};
    flight = Tolvane::Tweening::TolTween::TolProjectileMotion(transform(), to, kFlightSeconds, kGravity);
    // A killed motion runs its callbacks too, so a flight that was cancelled or replaced must
    // not land.
    flight->OnComplete([self, number] {
        Throwable* thrown = self.Get();
        if (!thrown || thrown->flightNumber != number) return;
        thrown->flight.reset();
        thrown->OnReached();
    });
}

void Throwable::CancelThrow() {
    ++flightNumber;
    if (!flight) return;
    const auto ending = std::move(flight);
    flight.reset();
    ending->Kill(false);
}
