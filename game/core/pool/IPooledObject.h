#pragma once
// The contract of a pooled component. The pool hands the object out with OnObjectSpawn (after
// placing it) and takes it back when the object raises OnRelease; Release is the object's own way
// to give itself back (deactivate, then raise OnRelease).
//
// The pool's own handler on OnRelease is persistent, so RemoveAddedAtRunTime() on release does
// not cut the object off from its pool. Raising OnRelease twice puts the object in the queue
// twice: nothing checks it.
//
// A TolvaneBehaviour that implements this forwards Activate and Deactivate to the behaviour's
// own (one line each); that single override serves both bases.

#include "engine/core/Event.h"

namespace Tolvane::Core {

class IPooledObject {
public:
    virtual ~IPooledObject() = default;

    // Raised to go back into the pool.
    Engine::Event<> OnRelease;

    // The pool has just placed the object and hands it out: activate and reset.
    virtual void OnObjectSpawn() = 0;
    // Gives the object back to its pool.
    virtual void Release() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace Tolvane::Core
