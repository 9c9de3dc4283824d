/*
 * Records component callbacks and scene notifications in one list, so that their relative order
 * can be compared as plain strings. Both scenes in the build list create an object named after the
 * scene and carrying the recording component, and the runtime's loaded handler writes to the same
 * journal. Tests load the first scene, request another, and then step frames by hand, since a
 * requested load takes effect inside a later Frame call and not in the request itself.
 */
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Runtime;
using TestSupport::QuietSettings;

class Recorder : public Engine::Component {
public:
    // Static because AddComponent creates the recorder without arguments. It holds one journal for
    // the whole process, so only one Fixture may be alive at a time.
    static inline std::vector<std::string>* journal = nullptr;
    void Awake() override { Note(".Awake"); }
    void OnEnable() override { Note(".OnEnable"); }
    void Start() override { Note(".Start"); }
    void OnDestroy() override { Note(".OnDestroy"); }

private:
    void Note(const char* what) {
        // The object name comes first, so the scene "boot" yields "boot.Awake". With no journal
        // installed, callbacks are dropped.
        if (journal) journal->push_back(GetGameObject().Name() + what);
    }
};

struct Fixture {
    std::vector<std::string> journal;
    // Declared after journal, so it is destroyed first, and the loaded handler never outlives the
    // vector it writes to.
    Runtime runtime{QuietSettings()};
    Fixture() {
        Recorder::journal = &journal;
        auto scene = [](const char* name) {
            // The builder keeps only the pointer to the name, so callers must pass strings that
            // live as long as the runtime, such as literals.
            return Engine::SceneDefinition{name, [name](Runtime& r, Engine::Scene&) {
                                               r.CreateGameObject(name).AddComponent<Recorder>();
                                           }};
        };
        // The position in this list is the build index: boot is 0 and level is 1.
        runtime.SetBuildList({scene("boot"), scene("level")});
        runtime.OnSceneLoaded.Add([this](Engine::Scene& s, Engine::LoadSceneMode) {
            journal.push_back("loaded " + s.Name() + " #" + std::to_string(s.BuildIndex()));
        });
    }
    // Runs before the members are destroyed, so callbacks raised while the runtime shuts down find
    // no journal.
    ~Fixture() { Recorder::journal = nullptr; }
};

TEST(Scene, LoadedNotificationComesAfterAwakeAndEnableAndBeforeStart) {
    Fixture f;
    f.runtime.LoadFirstScene();
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"boot.Awake", "boot.OnEnable", "loaded boot #0", "boot.Start"}));
}

TEST(Scene, SynchronousLoadReplacesTheSceneAtTheEndOfTheFrame) {
    Fixture f;
    f.runtime.LoadFirstScene();
    f.journal.clear();
    f.runtime.LoadScene(1);
    // The request alone leaves the old scene active.
    EXPECT_EQ(f.runtime.ActiveScene().BuildIndex(), 0);
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(f.runtime.ActiveScene().BuildIndex(), 1);
    // Boot gets its first frame here, so its Start still runs before it is replaced. There is no
    // "level.Start" because that belongs to the next frame.
    EXPECT_EQ(f.journal,
              (std::vector<std::string>{"boot.Start", "boot.OnDestroy", "level.Awake", "level.OnEnable", "loaded level #1"}));
}

TEST(Scene, AsynchronousLoadCompletesOnALaterFrame) {
    Fixture f;
    f.runtime.LoadFirstScene();
    const auto operation = f.runtime.LoadSceneAsync(1);
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(f.runtime.ActiveScene().BuildIndex(), 0);
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(f.runtime.ActiveScene().BuildIndex(), 1);
}

TEST(Scene, ObjectsMarkedToSurviveOutliveTheLoad) {
    Fixture f;
    f.runtime.LoadFirstScene();
    auto& keeper = f.runtime.CreateGameObject("keeper");
    // Only the parent is marked below, so the child survives through the hierarchy.
    auto& child = f.runtime.CreateGameObject("child", &keeper.GetTransform());
    f.runtime.DontDestroyOnLoad(keeper);
    Engine::Ref<Engine::GameObject> keeperRef{keeper}, childRef{child};
    f.runtime.LoadScene(1);
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(&keeper.GetScene(), &f.runtime.PersistentScene());
}

TEST(Scene, IndexOutsideTheBuildIsRefused) {
    Fixture f;
    // Two scenes make 0 and 1 the valid indexes. The call itself throws, with no frame needed.
    EXPECT_THROW(f.runtime.LoadScene(2), std::out_of_range);
    EXPECT_THROW(f.runtime.LoadSceneAsync(-1), std::out_of_range);
}

}  // namespace
