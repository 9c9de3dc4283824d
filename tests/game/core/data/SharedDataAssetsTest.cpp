/*
 * Checks the shared data assets that game objects meet through: variables and references to them,
 * runtime sets, events with their listeners, and tables keyed by tag. Each test builds its own
 * quiet runtime and creates its assets there, so handlers and values do not carry over from one
 * test to the next. The event and table tests use a fixture whose helper wires up one listener or
 * entry per call. They then raise the event or look up tags and compare the answers and their
 * order.
 */
#include "game/core/data/GameEvent.h"
#include "game/core/data/GameEventListener.h"
#include "game/core/data/RuntimeSet.h"
#include "game/core/data/Table.h"
#include "game/core/data/Variable.h"
#include "game/core/data/VariableReference.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace Tolvane::Core;
using TestSupport::QuietSettings;

TEST(Variable, EveryAssignmentRaisesTheChangeEventEvenOfAnEqualValue) {
    Engine::Runtime runtime{QuietSettings()};
    auto& variable = runtime.Assets().Create<IntVariable>("Variables/Count");
    // Set before the handler is added, so the list below starts with the two SetValue calls. The
    // first pair {4, 4} also shows that the initial value had become the current one.
    variable.SetInitialValue(4);
    std::vector<std::pair<int, int>> changes;
    variable.OnValueChanged.Add([&](int old, int now) { changes.emplace_back(old, now); });
    variable.SetValue(4);
    variable.SetValue(9);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{4, 4}, {4, 9}}));
    EXPECT_EQ(static_cast<int>(variable), 9);
}

TEST(VariableReference, ConstantIsWrittenSilentlyAndAVariableThroughItsEvent) {
    Engine::Runtime runtime{QuietSettings()};
    auto& variable = runtime.Assets().Create<FloatVariable>("Variables/Speed");
    int events = 0;
    variable.OnValueChanged.Add([&](float, float) { ++events; });

    // UseConstant is left at its default here, so the write of 2.5 stays inside the reference: the
    // variable keeps 0 and its event count stays 0.
    FloatReference reference;
    reference.Variable = &variable;  // present but not used while UseConstant is on
    reference.SetValue(2.5f);
    EXPECT_EQ(reference.Value(), 2.5f);
    EXPECT_EQ(variable.Value(), 0.0f);
    EXPECT_EQ(events, 0);

    reference.UseConstant = false;
    reference.SetValue(7.0f);
    EXPECT_EQ(variable.Value(), 7.0f);
    EXPECT_EQ(reference.Value(), 7.0f);
    EXPECT_EQ(events, 1);
}

TEST(RuntimeSet, AddsOnceAndRaisesOnlyForRealChanges) {
    Engine::Runtime runtime{QuietSettings()};
    auto& set = runtime.Assets().Create<RuntimeSet<int>>("Sets/Numbers");
    int changes = 0;
    set.OnChange.Add([&] { ++changes; });
    set.Add(1);
    set.Add(2);
    // Adding 1 again and removing the absent 3 must both stay silent. A raise from either would
    // push the count past the 2 that the first two adds gave.
    set.Add(1);
    set.Remove(3);
    EXPECT_EQ(set.Items, (std::vector<int>{1, 2}));
    EXPECT_EQ(changes, 2);
    set.Remove(1);
    EXPECT_EQ(set.Items, (std::vector<int>{2}));
    EXPECT_EQ(changes, 3);
}

// Members are built in declaration order, so runtime must stand before event, whose initializer
// creates the asset in it. The answers list comes first and is therefore destroyed last, after the
// runtime whose handlers write to it.
struct EventFixture {
    std::vector<char> answers;
    Engine::Runtime runtime{QuietSettings()};
    GameEvent& event = runtime.Assets().Create<GameEvent>("Events/Signal");

    // The response captures this, so a fixture must stay where it was built once a listener
    // exists.
    GameEventListener& Listener(char name) {
        auto& listener = runtime.CreateGameObject(std::string(1, name)).AddComponent<GameEventListener>();
        listener.Event = &event;
        listener.OnEnable();  // registered after its event was set, as the scene's wiring does
        listener.Response.Add([this, name] { answers.push_back(name); });
        return listener;
    }
};

TEST(GameEvent, TheListenerRegisteredLastAnswersFirst) {
    EventFixture f;
    f.Listener('A');
    f.Listener('B');
    f.event.Raise();
    EXPECT_EQ(f.answers, (std::vector<char>{'B', 'A'}));
}

TEST(GameEvent, AListenerDeactivatedInsideItsResponseDoesNotStopTheOthers) {
    EventFixture f;
    f.Listener('A');
    auto& b = f.Listener('B');
    f.Listener('C');
    // Runs after the handler that records 'B', while Raise is still going through the listeners.
    // 'A' is still to come at that moment, so losing B must not make the event skip it. The second
    // Raise shows that the inactive listener no longer answers.
    b.Response.Add([&b] { b.GetGameObject().SetActive(false); });
    f.event.Raise();
    EXPECT_EQ(f.answers, (std::vector<char>{'C', 'B', 'A'}));
    f.answers.clear();
    f.event.Raise();
    EXPECT_EQ(f.answers, (std::vector<char>{'C', 'A'}));
}

TEST(GameEvent, ATwiceRegisteredListenerAnswersTwiceAndUnknownOnesAreIgnored) {
    EventFixture f;
    auto& a = f.Listener('A');
    // Listener() has already registered this one through OnEnable, so this is its second
    // registration. Both entries are kept, hence two answers from one Raise and a list of size 2.
    f.event.RegisterListener(a);
    f.event.Raise();
    EXPECT_EQ(f.answers, (std::vector<char>{'A', 'A'}));
    auto& stranger = f.runtime.CreateGameObject("x").AddComponent<GameEventListener>();
    f.event.UnregisterListener(stranger);
    EXPECT_EQ(f.event.Listeners().size(), 2u);
}

class Entry final : public TableEntity {};
class EntryTable final : public Table<Entry> {};

struct TableFixture {
    Engine::Runtime runtime{QuietSettings()};
    EntryTable& table = runtime.Assets().Create<EntryTable>("Tables/Entries");
    // The path takes its number from the asset count, which grows with each entry, so two entries
    // with the same tag still get different paths. Pushing only fills the list; the tests call
    // EnableAll or Initialize afterwards, before they look up tags.
    Entry& Make(const std::string& tag) {
        auto& entry = runtime.Assets().Create<Entry>("Entries/" + std::to_string(runtime.Assets().Count()));
        entry.SetTag(tag);
        table.entities.push_back(&entry);
        return entry;
    }
};

TEST(Table, LooksEntriesUpByTagAndListsThemInOrder) {
    TableFixture f;
    Entry& shot = f.Make("shot");
    Entry& coin = f.Make("coin");
    f.runtime.Assets().EnableAll();
    EXPECT_EQ(&f.table["coin"], &coin);
    EXPECT_TRUE(f.table.ContainsKey("shot"));
    EXPECT_FALSE(f.table.ContainsKey("boom"));
    EXPECT_THROW(f.table["boom"], std::out_of_range);

    auto values = f.table.Values();
    EXPECT_EQ(values, (std::vector<Entry*>{&shot, &coin}));
    values.clear();
    EXPECT_EQ(f.table.Values().size(), 2u) << "Values is a new list each time";
}

TEST(Table, ADuplicateTagFailsAtThatEntryAndKeepsTheOnesBefore) {
    TableFixture f;
    f.Make("a");
    f.Make("b");
    f.Make("a");
    f.Make("c");
    // Entries are taken in list order: "a" and "b" go in, the second "a" throws, and "c" is not
    // reached. The exception does not undo the first two, so the table stays partly filled.
    EXPECT_THROW(f.table.Initialize(), std::invalid_argument);
    EXPECT_TRUE(f.table.ContainsKey("a"));
    EXPECT_TRUE(f.table.ContainsKey("b"));
    EXPECT_FALSE(f.table.ContainsKey("c"));
}

TEST(Table, AnEntryWithoutATagFails) {
    TableFixture f;
    f.Make("");
    EXPECT_THROW(f.table.Initialize(), std::invalid_argument);
}

}  // namespace
