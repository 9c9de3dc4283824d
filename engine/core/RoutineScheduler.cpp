/*
 * Keeps an entry for every started routine and drives its innermost coroutine from wait to wait.
 * Start runs the first part at once and ResumeDue goes on with those whose wait is over; both go
 * through Resume, which also logs an escaped exception. Ending takes two steps: Finish marks the
 * entry and drops its id, and Collect destroys the coroutine frame later, when no routine is
 * running.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    // With the ids gone first, a Stop called from a destructor below finds nothing and returns.
    byId.clear();
    entries.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++lastId;
    entry->owner = owner;
    entry->state = std::make_shared<RoutineState>();
    entry->state->scheduler = this;
    entry->state->leaf = routine.handle;
    routine.handle.promise().state = entry->state;
    entry->routine = std::move(routine);

    // Entries live on the heap, so this reference survives when the routine starts others and the
    // list grows.
    Entry& started = *entry;
    byId.emplace(started.id, &started);
    owner.routineIds.push_back(started.id);
    entries.push_back(std::move(entry));
    Resume(started);
    return started.state->done || started.state->stopped ? RoutineHandle{} : RoutineHandle{started.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    const auto it = byId.find(handle.id);
    if (it == byId.end()) return;
    Finish(*it->second);
}

void RoutineScheduler::StopAllOf(Component& owner) {
    // Finish erases ids from the owner's list, so the loop needs a copy.
    const auto ids = owner.routineIds;
    for (const uint64_t id : ids) Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const auto it = byId.find(handle.id);
    return it != byId.end() && !it->second->state->done && !it->second->state->stopped;
}

size_t RoutineScheduler::Count() const { return byId.size(); }

bool RoutineScheduler::Due(const RoutineState& state) const {
    const Time& time = runtime.GetTime();
    if (state.suspendedInFrame == time.FrameCount()) return false;
    switch (state.wait) {
        case RoutineState::Wait::None: return true;
        case RoutineState::Wait::NextFrame: return true;
        case RoutineState::Wait::GameSeconds: return time.TimeSinceStart() >= state.resumeAt;
        case RoutineState::Wait::RealSeconds: return time.UnscaledTime() >= state.resumeAt;
        case RoutineState::Wait::Condition: return state.condition && state.condition();
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass ran their first part already and wait for a later frame.
    const size_t count = entries.size();
    // By index, because a resumed routine may append entries and reallocate the list.
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        if (entry.state->done || entry.state->stopped) continue;
        Component* owner = entry.owner.Get();
        if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
            Finish(entry);
            continue;
        }
        if (Due(*entry.state)) Resume(entry);
    }
    Collect();
}

void RoutineScheduler::Resume(Entry& entry) {
    RoutineState& state = *entry.state;
    // Cleared beforehand, because the routine sets both anew when it reaches its next wait.
    state.wait = RoutineState::Wait::None;
    state.condition = nullptr;
    ++running;
    // Parent and child may hand over to each other within this one call; it returns when the stack
    // waits or ends.
    state.leaf.resume();
    --running;
    if (state.failure) {
        try {
            std::rethrow_exception(state.failure);
        } catch (const std::exception& failure) {
            if (Component* owner = entry.owner.Get())
                Log::Error(*owner, std::string("A routine ended with an error: ") + failure.what());
        } catch (...) {
            if (Component* owner = entry.owner.Get()) Log::Error(*owner, "A routine ended with an unknown error");
        }
        state.failure = nullptr;
        state.done = true;
    }
    if (state.done || state.stopped) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.state->stopped = true;
    if (Component* owner = entry.owner.Get()) std::erase(owner->routineIds, entry.id);
    byId.erase(entry.id);
}

void RoutineScheduler::Collect() {
    // A routine that stops itself is still executing its frame, so freeing it is left to a later
    // call.
    if (running > 0) return;
    // Destroying a frame may run destructors that stop other routines; loop until stable.
    std::vector<std::unique_ptr<Entry>> ended;
    std::erase_if(entries, [&](std::unique_ptr<Entry>& entry) {
        if (!entry->state->stopped) return false;
        ended.push_back(std::move(entry));
        return true;
    });
    ended.clear();
}

}  // namespace Engine
