#pragma once
// Runs the routines of a runtime: starts them, resumes those whose wait is over once per frame,
// and stops them by handle or with their owner.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class Runtime;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Runtime& runtime) : runtime(runtime) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` at once up to its first wait; it belongs to `owner` from then on.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    // Routines started and not yet ended.
    size_t Count() const;

    // The routine phase of the frame.
    void ResumeDue();
    // Frees the frames of ended routines; never called while a routine runs.
    void Collect();

    Runtime& GetRuntime() const { return runtime; }

private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        Routine routine;
        std::shared_ptr<RoutineState> state;
    };
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    bool Due(const RoutineState& state) const;

    Runtime& runtime;
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<uint64_t, Entry*> byId;
    uint64_t lastId = 0;
    int running = 0;
};

}  // namespace Engine
