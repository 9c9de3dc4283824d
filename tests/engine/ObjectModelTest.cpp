/*
 * Runs a real Runtime frame by frame and checks the object model: the order of lifecycle calls,
 * activation down a hierarchy, sleeping, delayed destruction, searches by type, and transform
 * poses. The lifecycle tests attach small components that append to a vector owned by the test,
 * then compare it with the exact expected sequence. A component holds just a bare pointer to that
 * vector, so it is declared before the Runtime and thus destroyed after it. Activation calls back
 * at once, but Start and destruction wait for a frame, so tests step a frame before checking
 * those. Transform tests need no frame, because poses follow as soon as they are read.
 */
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Runtime;
using TestSupport::QuietSettings;

// Writes every lifecycle call into a shared journal.
class Journaling : public Engine::Component {
public:
    // While this is null, calls go unrecorded. A test that adds the component directly sets it
    // after AddComponent returns, so Awake and OnEnable are missing from its expected lists.
    std::vector<std::string>* journal = nullptr;
    // Prefix of the entries. A test with several recorded components gives each its own label, or
    // their entries could not be told apart.
    std::string label = "c";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Builds entries such as "c.Awake" from the label and the call's name, the form in which the
    // expected lists are written.
    void Note(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

// Journal set before Awake: a template builder wires it, as content does.
Engine::ObjectTemplate& JournalingTemplate(Runtime& runtime, std::vector<std::string>& journal,
                                           bool active = true) {
    auto& objectTemplate = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Journaling");
    // The flag is captured by value because the parameter is gone once this function returns,
    // while the template keeps the builder. The journal is captured by reference, so the caller's
    // vector must live as long as the template can still build.
    objectTemplate.SetBuilder([&journal, active](GameObject& root) {
        // Here the pointer is set in time: Awake has not yet run when AddComponent returns inside
        // a builder, unlike on an object that is already active.
        root.AddComponent<Journaling>().journal = &journal;
        // With false, the new object gets neither Awake nor OnEnable from Instantiate; both wait
        // for its first SetActive(true).
        root.SetActive(active);
    });
    return objectTemplate;
}

TEST(ObjectModel, LifecycleRunsInTheOrderTheGameExpects) {
    std::vector<std::string> journal;  // outlives the runtime, whose end disables everything
    Runtime runtime{QuietSettings()};
    // Awake and OnEnable have run by the time Instantiate returns. Start is left to the next
    // frame.
    GameObject& object = runtime.Instantiate(JournalingTemplate(runtime, journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));

    journal.clear();
    runtime.Frame(0.02f);  // exactly one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}))
        << "no FixedUpdate before Start";
    journal.clear();
    // The component has started by now, so this frame's fixed step reaches it, ahead of Update.
    runtime.Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.FixedUpdate", "c.Update", "c.LateUpdate"}));

    journal.clear();
    // Both calls take effect inside SetActive, with no frame in between. They also leave the
    // object active, as the destruction part below needs.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"})) << "Awake and Start only once";

    journal.clear();
    runtime.Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // Too short for another fixed step, so no FixedUpdate is expected. The doomed object still
    // gets its full Update and LateUpdate, and OnDisable comes before OnDestroy.
    runtime.Frame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST(ObjectModel, InactiveTemplateWakesOnFirstActivation) {
    std::vector<std::string> journal;  // outlives the runtime, whose end disables everything
    Runtime runtime{QuietSettings()};
    GameObject& object = runtime.Instantiate(JournalingTemplate(runtime, journal, false));
    // A frame passes over the inactive object without even calling Start.
    runtime.Frame(0.01f);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    journal.clear();
    // Destroyed before it ever started. Since removal comes at the end of the frame, Start, Update
    // and LateUpdate still run first.
    runtime.Destroy(object);
    runtime.Frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST(ObjectModel, NeverActivatedObjectGetsNoOnDestroy) {
    std::vector<std::string> journal;  // outlives the runtime, whose end disables everything
    Runtime runtime{QuietSettings()};
    GameObject& object = runtime.Instantiate(JournalingTemplate(runtime, journal, false));
    // OnDestroy is the counterpart of Awake: an object that never woke is removed without either,
    // and without OnDisable.
    runtime.Destroy(object);
    runtime.Frame(0.01f);
    EXPECT_TRUE(journal.empty());
}

TEST(ObjectModel, DeactivatingAParentDisablesItsChildrenAndReactivationRestoresThem) {
    std::vector<std::string> journal;  // outlives the runtime, whose end disables everything
    Runtime runtime{QuietSettings()};
    GameObject& parent = runtime.CreateGameObject("parent");
    GameObject& child = runtime.CreateGameObject("child", &parent.GetTransform());
    auto& component = child.AddComponent<Journaling>();
    component.journal = &journal;
    EXPECT_TRUE(journal.empty()) << "Awake and OnEnable ran inside AddComponent, before the journal was set";

    // The child is switched off through its parent: it gets OnDisable, while its own flag stays
    // true. ActiveInHierarchy needs that flag and the parent's state together.
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child is already off through its parent, so clearing its own flag causes no second
    // OnDisable. It does decide what happens when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"})) << "a child inactive itself stays asleep";
    // Now both the child and its parent are active, so OnEnable runs at last, without another
    // Awake.
    child.SetActive(true);
    EXPECT_EQ(journal.back(), "c.OnEnable");
}

// Switches a later component off in one frame's Update and on again in the next.
class Switcher final : public Engine::Component {
public:
    // Must be set before the first Update, since calling an empty std::function throws.
    std::function<void(bool)> turn;
    // Starts true and is flipped before use, so the first Update passes false, the second true,
    // and so on in turn.
    bool on = true;
    void Update() override {
        on = !on;
        turn(on);
    }
};

// Only a LateUpdate: its Update and FixedUpdate are the base's.
class LateOnly final : public Engine::Component {
public:
    // Must be set before the first LateUpdate; unlike Journaling, there is no null check here.
    std::vector<std::string>* journal = nullptr;
    void LateUpdate() override { journal->push_back("late"); }
};

TEST(ObjectModel, AComponentTurnedOnByAnEarlierOneUpdatesInTheSameFrame) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; they get
        // the target as an argument.
        void (*turn)(Journaling& target, bool on);
    };
    const Case cases[] = {
        {"component enabled", [](Journaling& target, bool on) { target.SetEnabled(on); }},
        {"object activated", [](Journaling& target, bool on) { target.GetGameObject().SetActive(on); }},
        {"parent activated",
         [](Journaling& target, bool on) { target.GetTransform().Parent()->GetGameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        Runtime runtime{QuietSettings()};
        // Creation order decides the outcome: components update in the order they were made, so
        // the switcher acts before the target's turn in the same frame.
        auto& switcher = runtime.CreateGameObject("switcher").AddComponent<Switcher>();
        // Made between the switcher and the target, so "late" must come before "c.LateUpdate"
        // whenever the target is on.
        auto& late = runtime.CreateGameObject("late").AddComponent<LateOnly>();
        late.journal = &journal;
        GameObject& parent = runtime.CreateGameObject("parent");
        // Placed under a parent so that the third case can switch it from above. Its Awake and
        // OnEnable pass before the journal is set on the next line.
        auto& target = runtime.CreateGameObject("target", &parent.GetTransform()).AddComponent<Journaling>();
        target.journal = &journal;
        switcher.turn = [&target, &c](bool on) { c.turn(target, on); };
        runtime.Frame(0.01f);  // everything starts; the switcher turns the target off before its first Update
        // Start runs for the waiting components before the first Update of the frame. That is why
        // c.Start is recorded although the target is off before its own Update comes.
        EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "c.OnDisable", "late"}));
        // A second round shows that being switched off and on repeatedly does not cost the target
        // its place. The frame length matters too: two frames of 0.01 s make one fixed step, which
        // falls due in the frames where the target is still off at the start, so no FixedUpdate
        // appears.
        for (int round = 0; round < 2; ++round) {
            journal.clear();
            runtime.Frame(0.01f);  // on again: the target comes after the switcher, so it updates now
            EXPECT_EQ(journal, (std::vector<std::string>{"c.OnEnable", "c.Update", "late", "c.LateUpdate"}));
            journal.clear();
            runtime.Frame(0.01f);
            EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "late"}));
        }
    }
}

// Sleeps after every second Update, through all three phases.
class Sleeper final : public Engine::Component {
public:
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    void Update() override {
        // Counts first, then tests: the component goes to sleep in its 2nd, 4th and 6th Update.
        // Sleep takes hold at once, so LateUpdate of that same frame is already skipped.
        if (++updates % 2 == 0) Sleep();
    }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
    using Component::Wake;
};

TEST(ObjectModel, ASleepingComponentSkipsEveryPhaseUntilWokenEnabledOrActivated) {
    Runtime runtime{QuietSettings()};
    GameObject& object = runtime.CreateGameObject("sleeper");
    auto& sleeper = object.AddComponent<Sleeper>();
    // Takes the three counters together, so one comparison covers Update, LateUpdate and
    // FixedUpdate.
    const auto counts = [&sleeper] {
        return std::vector<int>{sleeper.updates, sleeper.lateUpdates, sleeper.fixedUpdates};
    };
    // Four frames, but Update runs in the first two only. LateUpdate runs in the first, as the
    // second Update has put the component to sleep by then.
    TestSupport::RunFrames(runtime, 4, 0.02f);
    EXPECT_EQ(sleeper.updates, 2);
    EXPECT_EQ(sleeper.lateUpdates, 1) << "asleep from within its second Update";
    // Without at least one fixed update so far, the comparison below would prove nothing about
    // that phase.
    ASSERT_GT(sleeper.fixedUpdates, 0);
    const std::vector<int> asleep = counts();
    TestSupport::RunFrames(runtime, 3, 0.02f);
    EXPECT_EQ(counts(), asleep);

    const struct {
        const char* name;
        std::function<void()> wake;
    } wakes[] = {
        {"woken", [&sleeper] { sleeper.Wake(); }},
        {"enabled again", [&sleeper] { sleeper.SetEnabled(false), sleeper.SetEnabled(true); }},
        {"activated again", [&object] { object.SetActive(false), object.SetActive(true); }},
    };
    // The cases share one sleeper and build on each other: each begins with it asleep at an even
    // count and leaves it so again.
    for (const auto& w : wakes) {
        SCOPED_TRACE(w.name);
        // From 2, for example, waking gives updates 3 and 4, and the fourth puts it back to sleep.
        // The remaining two frames add nothing, hence the expected rise of 2.
        const int updates = sleeper.updates;
        w.wake();
        TestSupport::RunFrames(runtime, 4, 0.02f);
        EXPECT_EQ(sleeper.updates, updates + 2) << "runs again, until it sleeps again";
    }
}

TEST(ObjectModel, ComponentsLeftAfterManyAreDestroyedStillRunInCreationOrder) {
    std::vector<std::string> journal;
    Runtime runtime{QuietSettings()};
    // Plain pointers that do not notice destruction. After the frame that removes the objects,
    // just the survivors' entries, such as number 57, may still be used.
    std::vector<GameObject*> objects;
    for (int i = 0; i < 150; ++i) {
        GameObject& object = runtime.CreateGameObject("o");
        auto& component = object.AddComponent<Journaling>();
        component.label = std::to_string(i);
        component.journal = &journal;
        objects.push_back(&object);
    }
    // Lets the components start, so that later a Start entry can come from the newest one alone.
    runtime.Frame(0.01f);
    // Spares 7, 57 and 107, the numbers that leave 7 when divided by 50, and destroys the other
    // 147. The gaps thus lie before, between and after the survivors.
    for (int i = 0; i < 150; ++i)
        if (i % 50 != 7) runtime.Destroy(*objects[static_cast<size_t>(i)]);
    // Switched off while the others are removed, so its place has to be kept for it although it
    // does not run at that time.
    objects[57]->SetActive(false);
    runtime.Frame(0.01f);
    journal.clear();
    // Records 57.OnEnable at once, before the frame. In the frame itself 57 must run between 7 and
    // 107, not behind the newest component.
    objects[57]->SetActive(true);
    GameObject& late = runtime.CreateGameObject("late");
    auto& newest = late.AddComponent<Journaling>();
    newest.label = "new";
    newest.journal = &journal;
    runtime.Frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"57.OnEnable", "new.Start", "7.Update", "57.Update", "107.Update",
                                                 "new.Update", "7.LateUpdate", "57.LateUpdate", "107.LateUpdate",
                                                 "new.LateUpdate"}));
}

TEST(ObjectModel, DestroyedObjectsReadAsEmptyReferences) {
    Runtime runtime{QuietSettings()};
    GameObject& parent = runtime.CreateGameObject("parent");
    GameObject& child = runtime.CreateGameObject("child", &parent.GetTransform());
    // References are taken to the child and its transform as well, though the parent alone is
    // destroyed, to see that removal reaches down to both.
    Engine::Ref<GameObject> parentRef{parent}, childRef{child};
    Engine::Ref<Engine::Transform> childTransform{child.GetTransform()};
    runtime.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    // From here on the plain references parent and child are dangling; the Ref objects are what
    // may still be asked.
    runtime.Frame(0.01f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(childTransform);
}

TEST(ObjectModel, DestroyingOneComponentKeepsTheObject) {
    std::vector<std::string> journal;  // outlives the runtime, whose end disables everything
    Runtime runtime{QuietSettings()};
    GameObject& object = runtime.CreateGameObject("o");
    auto& component = object.AddComponent<Journaling>();
    component.journal = &journal;
    Engine::Ref<Journaling> ref{component};
    // This destroys the component, not its object. It waits for the end of the frame like an
    // object does, so the component still starts and updates once.
    runtime.Destroy(component);
    runtime.Frame(0.01f);
    EXPECT_FALSE(ref);
    // The object stays usable after the removal; a search on it now finds nothing and gives null.
    EXPECT_EQ(object.GetComponent<Journaling>(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST(ObjectModel, FindObjectsOfTypeSeesInactiveOnlyWhenAskedInCreationOrder) {
    Runtime runtime{QuietSettings()};
    GameObject& a = runtime.CreateGameObject("a");
    auto& first = a.AddComponent<Journaling>();
    GameObject& b = runtime.CreateGameObject("b");
    auto& second = b.AddComponent<Journaling>();
    b.SetActive(false);
    // No frame has run yet: components can be found before their Start. Inactive ones are left out
    // unless true is passed.
    EXPECT_EQ(runtime.FindObjectsOfType<Journaling>(), (std::vector<Journaling*>{&first}));
    EXPECT_EQ(runtime.FindObjectsOfType<Journaling>(true), (std::vector<Journaling*>{&first, &second}));
}

// Interfaces a component may implement besides its base, so that their subobjects sit at an
// offset from the component's start: a search must hand out the interface's own address.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Greeting() const = 0;
};
class Counter {
public:
    virtual ~Counter() = default;
    virtual int Count() const = 0;
};
// Has two bases, so converting a pointer to Greeter may change the address. Reinterpreting the
// component's pointer would call through the wrong table.
class GreetingComponent : public Engine::Component, public Greeter {
public:
    std::string word = "hello";
    std::string Greeting() const override { return word; }
};
// Reaches Greeter through its base class and adds Counter itself, so a search has to look at
// inherited interfaces as well as direct ones.
class CountingGreeter final : public GreetingComponent, public Counter {
public:
    int Count() const override { return 3; }
};
// Matches neither interface. It is added first in the search test, so a search has to pass over it
// to find its answer.
class Silent final : public Engine::Component {};

TEST(ObjectModel, ComponentSearchesFindBasesAndInterfacesOfEveryType) {
    Runtime runtime{QuietSettings()};
    GameObject& plain = runtime.CreateGameObject("plain");
    plain.AddComponent<Silent>();
    auto& greeting = plain.AddComponent<GreetingComponent>();
    GameObject& both = runtime.CreateGameObject("both");
    both.AddComponent<Silent>();
    auto& counting = both.AddComponent<CountingGreeter>();
    counting.word = "hi";

    // Asked more than once: the second answer comes from what the first search learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Asserted, not just expected: the next line dereferences the result.
        ASSERT_NE(plain.GetComponent<Greeter>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Greeter>()->Greeting(), "hello");
        EXPECT_EQ(plain.GetComponent<Greeter>(), static_cast<Greeter*>(&greeting));
        // Failed searches are repeated as well, so a remembered "not found" has to be as right as
        // a remembered find.
        EXPECT_EQ(plain.GetComponent<Counter>(), nullptr);
        // A search goes from a type to its bases, not to types derived from it: a
        // GreetingComponent is no CountingGreeter.
        EXPECT_EQ(plain.GetComponent<CountingGreeter>(), nullptr);
        EXPECT_EQ(plain.GetComponent<GreetingComponent>(), &greeting);

        ASSERT_NE(both.GetComponent<Counter>(), nullptr);
        EXPECT_EQ(both.GetComponent<Counter>()->Count(), 3);
        EXPECT_EQ(both.GetComponent<Greeter>()->Greeting(), "hi");
        EXPECT_EQ(both.GetComponent<GreetingComponent>(), &counting);
        // Index 1, not 0, although Silent was the first component added: a new object already
        // holds one component.
        EXPECT_EQ(both.GetComponent<Silent>(), both.Components()[1].get());

        std::vector<Greeter*> greeters;
        // GetComponents appends to the vector and does not clear it, so the two calls collect into
        // one list in the order they are made.
        both.GetComponents<Greeter>(greeters);
        plain.GetComponents<Greeter>(greeters);
        EXPECT_EQ(greeters, (std::vector<Greeter*>{&counting, &greeting}));
        // Searching the whole runtime follows creation order, so the component on "plain" comes
        // first, the reverse of the list above.
        EXPECT_EQ(runtime.FindObjectsOfType<GreetingComponent>(),
                  (std::vector<GreetingComponent*>{&greeting, &counting}));
        EXPECT_EQ(runtime.FindObjectOfType<Counter>(), static_cast<Counter*>(&counting));
    }
    // A weak reference to an interface finds the object behind it.
    Engine::Ref<Counter> counter{both.GetComponent<Counter>()};
    // Destroyed through its concrete type while the Ref holds the interface: both must agree that
    // it is the same object. The searches above must not bring it back from what they learnt
    // either.
    runtime.Destroy(counting);
    runtime.Frame(0.01f);
    EXPECT_FALSE(counter);
    EXPECT_EQ(both.GetComponent<Greeter>(), nullptr);
}

TEST(ObjectModel, ParentingKeepsWorldPlacementUnlessAskedNotTo) {
    Runtime runtime{QuietSettings()};
    GameObject& parent = runtime.CreateGameObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    GameObject& child = runtime.CreateGameObject("child");
    child.GetTransform().SetPosition({10, 0, 5});

    // Keeping the world pose is the default, so the local position has to be worked out anew. The
    // child lies 5 along world +Z from the parent, which is the parent's own -X, giving local (-5,
    // 0, 0).
    child.GetTransform().SetParent(&parent.GetTransform());
    const glm::vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    // +Z of the parent points to world +X after a quarter turn about Y.
    const glm::vec3 local = child.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, -5, 1e-4);
    EXPECT_NEAR(local.z, 0, 1e-4);

    GameObject& other = runtime.CreateGameObject("other");
    other.GetTransform().SetLocalPosition({0, 0, 2});
    // With false the local values stay and the world pose changes: local (0, 0, 2) becomes a world
    // offset of (2, 0, 0), and with the parent at x = 10 that makes 12.
    other.GetTransform().SetParent(&parent.GetTransform(), false);
    const glm::vec3 otherWorld = other.GetTransform().Position();
    EXPECT_NEAR(otherWorld.x, 12, 1e-4);
    EXPECT_NEAR(otherWorld.z, 0, 1e-4);
}

namespace {
// The world pose worked out afresh from the local values, without what a transform keeps.
glm::vec3 FreshPosition(const Engine::Transform& t) {
    // For a transform without a parent, local and world position are the same. Otherwise the
    // parent's TransformPoint accounts for everything above.
    return t.Parent() ? t.Parent()->TransformPoint(t.LocalPosition()) : t.LocalPosition();
}
// Multiplies local rotations up to the top level, with the parent on the left: for the leaf that
// is top * middle * leaf. Scale plays no part in it.
glm::quat FreshRotation(const Engine::Transform& t) {
    return t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

struct PoseChange {
    const char* what;
    // Gets the three transforms above the leaf, never the leaf itself, so what the leaf reports
    // has to change through its ancestors.
    std::function<void(Engine::Transform& top, Engine::Transform& middle, Engine::Transform& other)> change;
};
}  // namespace

TEST(ObjectModel, AKeptWorldPoseIsNeverReadAfterAChangeAboveOrAtTheTransform) {
    const PoseChange changes[] = {
        {"the top moves", [](auto& top, auto&, auto&) { top.SetPosition({1, 2, 3}); }},
        {"the top turns", [](auto& top, auto&, auto&) { top.SetEulerAngles({0, 30, 0}); }},
        {"the top turns by Rotate", [](auto& top, auto&, auto&) { top.Rotate({10, 0, 0}); }},
        {"the top looks elsewhere", [](auto& top, auto&, auto&) { top.LookAt({-5, 0, 1}); }},
        {"the top grows", [](auto& top, auto&, auto&) { top.SetLocalScale({2, 1, 3}); }},
        {"the middle moves", [](auto&, auto& middle, auto&) { middle.SetLocalPosition({0, 4, 0}); }},
        {"the middle moves in the world", [](auto&, auto& middle, auto&) { middle.SetPosition({7, 0, 0}); }},
        {"the middle turns", [](auto&, auto& middle, auto&) { middle.SetLocalEulerAngles({0, 0, 45}); }},
        {"the middle moves to another parent", [](auto&, auto& middle, auto& other) { middle.SetParent(&other); }},
        {"the middle moves to another parent, keeping its local pose",
         [](auto&, auto& middle, auto& other) { middle.SetParent(&other, false); }},
        {"the middle goes to the top level", [](auto&, auto& middle, auto&) { middle.SetParent(nullptr, false); }},
        {"the top goes under another, keeping its local pose",
         [](auto& top, auto&, auto& other) { top.SetParent(&other, false); }},
        {"the middle takes the first place among its siblings", [](auto&, auto& middle, auto&) { middle.SetSiblingIndex(0); }},
    };
    // With the middle read too, a change also meets a transform already stale under a fresh one.
    for (const bool readMiddle : {false, true}) for (const PoseChange& c : changes) {
        // A fresh scene for each case and each value of readMiddle, since the changes would
        // otherwise pile up and hide one another.
        Runtime runtime{QuietSettings()};
        // Moved, turned and scaled away from the defaults, so that going under it without keeping
        // the world pose really alters what lies below.
        Engine::Transform& other = runtime.CreateGameObject("other").GetTransform();
        other.SetPosition({-3, 0, 8});
        other.SetEulerAngles({0, -70, 0});
        other.SetLocalScale({0.5f, 0.5f, 0.5f});
        Engine::Transform& top = runtime.CreateGameObject("top").GetTransform();
        top.SetPosition({10, 0, 0});
        top.SetEulerAngles({0, 90, 0});
        Engine::Transform& middle = runtime.CreateGameObject("middle", &top).GetTransform();
        middle.SetLocalPosition({0, 0, 2});
        middle.SetLocalEulerAngles({20, 0, 0});
        Engine::Transform& leaf = runtime.CreateGameObject("leaf", &middle).GetTransform();
        leaf.SetLocalPosition({1, 1, 1});

        // Read first, so that there is something kept to go stale.
        if (readMiddle) (void)middle.Position();
        (void)leaf.Position();
        (void)leaf.Rotation();
        // Makes the leaf stale again while the middle stays fresh. A later change above must still
        // mark the middle, even though the leaf below it is stale already.
        if (readMiddle) leaf.SetLocalPosition({1, 1, 2});
        c.change(top, middle, other);
        for (const Engine::Transform* t : {&middle, &leaf}) {
            // Compared exactly, without a tolerance: a kept pose has to equal the recomputed one
            // to the last bit, so both must do the same arithmetic in the same order.
            EXPECT_EQ(t->Position(), FreshPosition(*t)) << c.what << ": " << t->GetGameObject().Name();
            EXPECT_EQ(t->Rotation(), FreshRotation(*t)) << c.what << ": " << t->GetGameObject().Name();
        }
        // A second change after the stale values were read again.
        other.SetPosition({0, 5, 0});
        // Depending on the case the leaf now hangs under top, under other or under neither, so
        // both are moved. Reading the leaf above made its pose fresh again, and this change has to
        // be noticed as well.
        top.SetLocalPosition({0, 0, -4});
        EXPECT_EQ(leaf.Position(), FreshPosition(leaf)) << c.what << ", then more";
        EXPECT_EQ(leaf.Rotation(), FreshRotation(leaf)) << c.what << ", then more";
    }
}

TEST(ObjectModel, EulerAnglesSetAgainChangeNothingUnlessTheTransformChangedBetween) {
    Runtime runtime{QuietSettings()};
    Engine::Transform& parent = runtime.CreateGameObject("parent").GetTransform();
    parent.SetEulerAngles({0, 40, 0});
    Engine::Transform& joint = runtime.CreateGameObject("joint", &parent).GetTransform();
    const glm::vec3 angles{15, 0, 0};
    // Normalized because the comparisons below are exact and expect the joint to hold a normalized
    // rotation.
    const glm::quat posed = glm::normalize(Engine::Rotation::FromEuler(angles));
    joint.SetLocalEulerAngles(angles);
    // The version grows when the transform changes, so an equal number afterwards shows that the
    // repeated call was skipped, not merely that it gave the same pose.
    const uint64_t version = joint.Version();
    joint.SetLocalEulerAngles(angles);
    EXPECT_EQ(joint.Version(), version) << "the same angles again are no change";
    EXPECT_EQ(joint.LocalRotation(), posed);

    // Ways to turn the joint without going through SetLocalEulerAngles. The last one takes it from
    // its parent, so it has to stay last or the cases after it would run without one.
    const std::pair<const char*, std::function<void()>> between[] = {
        {"a local rotation", [&] { joint.SetLocalRotation(Engine::Rotation::FromEuler({0, 0, 30})); }},
        {"a world rotation", [&] { joint.SetRotation(Engine::Rotation::FromEuler({0, 90, 0})); }},
        {"a turn", [&] { joint.Rotate({0, 5, 0}); }},
        {"a look", [&] { joint.LookAt({3, 2, 1}); }},
        {"a new parent keeping the world pose", [&] { joint.SetParent(nullptr); }},
    };
    for (const auto& [what, change] : between) {
        joint.SetLocalEulerAngles(angles);
        change();
        // The same angles as two calls before, but the rotation has changed since. Skipping this
        // call because the angles look familiar would leave the joint in the wrong pose.
        joint.SetLocalEulerAngles(angles);
        EXPECT_EQ(joint.LocalRotation(), posed) << "after " << what;
        EXPECT_EQ(joint.Rotation(), FreshRotation(joint)) << "after " << what;
    }
}

TEST(ObjectModel, ASiblingMovesToItsPlaceAndPastTheEndToTheLast) {
    Runtime runtime{QuietSettings()};
    GameObject& parent = runtime.CreateGameObject("parent");
    // Stays in creation order whatever happens to the siblings, so children[2] is "c" throughout.
    std::vector<Engine::Transform*> children;
    for (const char* name : {"a", "b", "c"})
        children.push_back(&runtime.CreateGameObject(name, &parent.GetTransform()).GetTransform());
    const auto order = [&] {
        std::string names;
        for (const Engine::Transform* child : parent.GetTransform().Children()) names += child->GetGameObject().Name();
        return names;
    };
    children[2]->SetSiblingIndex(0);
    EXPECT_EQ(order(), "cab");
    // An index past the end is cut to the last place, here 2 of three children, which restores the
    // original order.
    children[2]->SetSiblingIndex(99);
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(children[2]->SiblingIndex(), 2u);
    parent.GetTransform().SetSiblingIndex(3);  // a top-level transform stays as it is
    EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
}

struct EulerCase {
    glm::vec3 degrees;
    // Where +Z should point after the turn.
    glm::vec3 forward;
};

TEST(ObjectModel, EulerAnglesApplyZThenXThenY) {
    const EulerCase cases[] = {
        {{0, 90, 0}, {1, 0, 0}},      // a positive turn about Y takes +Z to +X
        {{90, 0, 0}, {0, -1, 0}},     // a positive turn about X tilts +Z down
        {{0, 0, 90}, {0, 0, 1}},      // a roll leaves forward alone
        {{45, 90, 0}, {0.7071f, -0.7071f, 0}},
    };
    for (const auto& c : cases) {
        const glm::quat q = Engine::Rotation::FromEuler(c.degrees);
        // For {45, 90, 0} the X turn comes first and takes +Z to (0, -0.7071, 0.7071); the Y turn
        // then swings the Z part to +X. In the reverse order the result would be (1, 0, 0), so
        // this case tells the two apart.
        const glm::vec3 forward = q * glm::vec3{0, 0, 1};
        EXPECT_NEAR(forward.x, c.forward.x, 1e-4);
        EXPECT_NEAR(forward.y, c.forward.y, 1e-4);
        EXPECT_NEAR(forward.z, c.forward.z, 1e-4);
        // At 90 degrees about X many pairs of Y and Z angles describe the same rotation; the round
        // trip expects the one with both at zero. The tolerance is in degrees and wider than for
        // the directions.
        const glm::vec3 back = Engine::Rotation::ToEuler(q);
        EXPECT_NEAR(back.x, c.degrees.x, 1e-2);
        EXPECT_NEAR(back.y, c.degrees.y, 1e-2);
        EXPECT_NEAR(back.z, c.degrees.z, 1e-2);
    }
    // A roll turns about +Z itself, so the forward check cannot show its direction. Turning +X to
    // +Y does.
    const glm::vec3 roll = Engine::Rotation::FromEuler({0, 0, 90}) * glm::vec3{1, 0, 0};
    EXPECT_NEAR(roll.y, 1, 1e-4);
}

TEST(ObjectModel, LookRotationPointsForwardAtTheTarget) {
    // Length 5 before normalizing, so (0.6, 0, -0.8): a level direction, for which up must stay
    // straight up.
    const glm::vec3 direction = glm::normalize(glm::vec3{3, 0, -4});
    const glm::quat q = Engine::Rotation::LookRotation(direction);
    const glm::vec3 forward = q * glm::vec3{0, 0, 1};
    const glm::vec3 up = q * glm::vec3{0, 1, 0};
    // Two unit vectors have a dot product of 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(forward, direction), 1, 1e-5);
    EXPECT_NEAR(up.y, 1, 1e-5);
}

}  // namespace
