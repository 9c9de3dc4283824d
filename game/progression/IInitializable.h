#pragma once
// The contract of the components that set themselves to the campaign's current position when
// asked (the light, the spotlight, the time lapse, the day bar): a level load or a designer event
// calls Initialize, and they read what they need from their shared assets.

class IInitializable {
public:
    virtual ~IInitializable() = default;
    // Brings the component to the current state of the campaign at once.
    virtual void Initialize() = 0;
};
