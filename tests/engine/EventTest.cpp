/*
 * Checks in which order an event calls its handlers, how they are removed, and what becomes of
 * them when their object is destroyed or the event changes during a raise. Listeners write to one
 * list shared through the fixture, so its content shows who answered, in which order and with
 * which value.
 */
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TestSupport::QuietSettings;

class Listener : public Engine::Component {
public:
    std::vector<int>* heard = nullptr;
    int mark = 0;
    // Joins listener and value in one number: mark 2 hearing 5 gives 205.
    void Hear(int value) { heard->push_back(mark * 100 + value); }
};

// The list is declared before the runtime, so it outlives the listeners that hold a pointer to it.
struct Fixture {
    std::vector<int> heard;
    Engine::Runtime runtime{QuietSettings()};
    Listener& Make(int mark) {
        auto& listener = runtime.CreateGameObject("l").AddComponent<Listener>();
        listener.heard = &heard;
        listener.mark = mark;
        return listener;
    }
};

TEST(Event, HandlersAnswerInOrderAndAreRemovedByTheSameIdentity) {
    Fixture f;
    Engine::Event<int> event;
    auto& a = f.Make(1);
    auto& b = f.Make(2);
    event.Add(a, &Listener::Hear);
    event.Add(b, &Listener::Hear);
    event.Raise(5);
    event.Remove(a, &Listener::Hear);
    event.Raise(6);
    EXPECT_EQ(f.heard, (std::vector<int>{105, 205, 206}));
}

TEST(Event, HandlerOfADestroyedObjectIsSkipped) {
    Fixture f;
    Engine::Event<int> event;
    auto& a = f.Make(1);
    event.Add(a, &Listener::Hear);
    f.runtime.Destroy(a.GetGameObject());
    // Runs a frame so that the destruction is carried out before the raise.
    f.runtime.Frame(TestSupport::kFrame);
    event.Raise(1);
    EXPECT_TRUE(f.heard.empty());
    // The dead handler is no longer counted, not merely passed over.
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, RemovingAddedAtRunTimeKeepsTheWiredHandlers) {
    Fixture f;
    Engine::Event<int> event;
    auto& wired = f.Make(1);
    auto& added = f.Make(2);
    event.AddPersistent(wired, &Listener::Hear);
    event.Add(added, &Listener::Hear);
    // Drops what Add registered and keeps what AddPersistent registered, so only mark 1 answers.
    event.RemoveAddedAtRunTime();
    event.Raise(3);
    EXPECT_EQ(f.heard, (std::vector<int>{103}));
}

TEST(Event, ChangesDuringARaiseTakeEffectForWhatHasNotAnsweredYet) {
    Engine::Event<> event;
    std::vector<int> trace;
    Engine::HandlerId second = 0;
    // Captures second by reference because its id is known only after the next Add; by the time of
    // the raise it is set.
    event.Add([&] {
        trace.push_back(1);
        event.Remove(second);
        event.Add([&] { trace.push_back(3); });
    });
    second = event.Add([&] { trace.push_back(2); });
    event.Raise();
    EXPECT_EQ(trace, (std::vector<int>{1})) << "removed before it answered; added ones wait for the next raise";
    trace.clear();
    event.Raise();
    // This raise adds yet another handler, which again does not answer at once, so 3 appears a
    // single time.
    EXPECT_EQ(trace, (std::vector<int>{1, 3}));
}

// A lambda cannot be compared with another, so the owner and the key 7 together identify it for
// removal.
TEST(Event, KeyedLambdaBoundToAnObjectIsRemovedByItsKey) {
    Fixture f;
    Engine::Event<int> event;
    auto& owner = f.Make(1);
    int sum = 0;
    event.Add(owner, 7, [&](int v) { sum += v; });
    event.Raise(2);
    event.Remove(owner, 7);
    event.Raise(2);
    EXPECT_EQ(sum, 2);
}

}  // namespace
