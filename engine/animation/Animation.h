#pragma once
// A clip player: holds named clips and plays one at a time on its object's transform tree,
// in game time times `speed`. A clip that does not loop stops at its end and keeps its last pose.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

#include <string_view>
#include <vector>

namespace Engine {

class Animation final : public Component {
public:
    float speed = 1.0f;
    // Played when the component starts, if set.
    std::string playOnStart;

    void AddClip(ClipPtr clip);
    ClipPtr GetClip(std::string_view name) const;
    // Plays the named clip from its start; false (and an error line) when there is none.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsPlaying(std::string_view name) const { return playing && current && current->name == name; }
    // The clip playing or last played; empty when none.
    std::string_view CurrentClipName() const { return current ? std::string_view{current->name} : std::string_view{}; }
    float Time() const { return time; }

    void Start() override;
    void Update() override;

private:
    std::vector<ClipPtr> clips;
    ClipPtr current;
    float time = 0.0f;
    bool playing = false;
};

}  // namespace Engine
