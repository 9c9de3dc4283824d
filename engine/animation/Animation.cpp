/*
 * Play looks a name up among the clips added so far, makes that clip current and poses it at time
 * 0. Update then adds scaled game time and samples it, until a clip that does not loop reaches its
 * length.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <string>

namespace Engine {

void Animation::AddClip(ClipPtr clip) {
    if (!clip) return;
    for (ClipPtr& existing : clips)
        if (existing->name == clip->name) {
            // The clip takes the place of its namesake; current holds its own pointer, so a clip
            // already playing runs on unchanged.
            existing = std::move(clip);
            return;
        }
    clips.push_back(std::move(clip));
}

ClipPtr Animation::GetClip(std::string_view name) const {
    for (const ClipPtr& clip : clips)
        if (clip->name == name) return clip;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    ClipPtr clip = GetClip(name);
    if (!clip) {
        Log::Error(*this, "No clip named " + std::string(name) + " to play");
        return false;
    }
    current = std::move(clip);
    time = 0.0f;
    playing = true;
    current->Sample(GetTransform(), 0.0f);
    return true;
}

void Animation::Stop() { playing = false; }

void Animation::Start() {
    if (!playOnStart.empty() && !playing) Play(playOnStart);
}

void Animation::Update() {
    if (!playing || !current) return;
    time += GetRuntime().GetTime().DeltaTime() * speed;
    current->Sample(GetTransform(), time);
    // Tested after sampling: ClipTime holds the time at length, so the last frame shows the exact
    // end pose.
    if (!current->loop && time >= current->length) playing = false;
}

}  // namespace Engine
