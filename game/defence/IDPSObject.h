#pragma once
// Something that deals damage continuously: its nominal damage per second.

class IDPSObject {
public:
    virtual ~IDPSObject() = default;
    virtual float GetDPS() = 0;
};
