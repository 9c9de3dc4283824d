#pragma once
// The battlefield's fog for the four times of day. The fog distances are offsets from the camera's
// distance, so the fog keeps its place on the ground as the camera moves in and out; the colour and
// the offsets come from designer tables with one entry per time of day (morning, noon, evening,
// night). The offsets in force live in this asset and carry over scene loads until Init sets them.

#include "game/core/data/VariableReference.h"

#include "engine/assets/Asset.h"
#include "engine/core/Routine.h"
#include "engine/ui/Color.h"

#include <glm/vec2.hpp>

#include <vector>

class ZoneManager;

class FogController final : public Engine::Asset {
public:
    // --- designer values -----------------------------------------------------------------------
    Tolvane::Core::FloatReference cameraDistance;  // m, the camera's current distance
    std::vector<Engine::Color> fogColors;          // one per time of day
    std::vector<glm::vec2> fogDistanceOffsets;     // per time: x start offset, y end offset (m)
    ZoneManager* zoneManager = nullptr;
    Tolvane::Core::FloatReference duration;        // seconds of a fog transition

    float currentStartDistanceOffset = 0.0f;
    float currentEndDistanceOffset = 0.0f;

    // Linear fog in the colour and offsets of the current time of day, (WaveLevel - 1) mod 4, at
    // once. The distances follow at the next OnDistanceChanged.
    void Init();
    // Fog start and end = camera distance + the offsets in force.
    void OnDistanceChanged();
    // Moves colour and offsets to the coming time of day, WaveLevel mod 4, over `duration` of game
    // time; the distances follow the camera every frame until all three tweens are done.
    void SetFogToTime();
    // True while a transition runs.
    bool Transitioning() const { return transitioning; }

private:
    // Logs and returns false when a table lacks the entry `index`.
    bool HasEntry(size_t index) const;
    Engine::Routine FollowDistanceRoutine();

    bool colorDone = true;
    bool startDone = true;
    bool endDone = true;
    bool transitioning = false;
};
