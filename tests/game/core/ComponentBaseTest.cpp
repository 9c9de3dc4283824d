/*
 * Checks the small helpers that other game code builds on: index search and shuffling of lists,
 * stretching of rectangles, the common behaviour base class and the runner for routines. The list
 * tests call plain functions on local vectors and need no runtime, while the others each build a
 * quiet runtime and add components to it. Random results are drawn from seeded generators, so a
 * run can be repeated exactly.
 */
#include "game/core/ListExtensions.h"
#include "game/core/RectExtensions.h"
#include "game/core/RoutineRunner.h"
#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Log.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using namespace Tolvane::Core;
using TestSupport::QuietSettings;

// Both `start` and `end` are inclusive, and the expected values are indices into the whole list,
// not offsets from `start`.
struct IndexCase {
    std::vector<int32_t> list;
    int start, end;
    int expectedMin, expectedMax;
};

TEST(ListExtensions, IndexOfMinAndMaxPreferTheLowestIndexOnTies) {
    // In the last row only indices 1 to 3 count: the minimum is -9 at index 2, and 5 stands at
    // both 1 and 3, so the maximum is the lower index, 1.
    const IndexCase cases[] = {
        {{3, 1, 1, 2}, 0, 3, 1, 0},
        {{5, 7, 7}, 0, 2, 0, 1},
        {{9, 8, 4, 2}, 2, 2, 2, 2},   // a one-element range compares nothing
        {{4, 4, 4}, 0, 2, 0, 0},
        {{-3, 5, -9, 5}, 1, 3, 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListExtensions::IndexOfMin(&c.list, c.start, c.end), c.expectedMin);
        EXPECT_EQ(ListExtensions::IndexOfMax(&c.list, c.start, c.end), c.expectedMax);
    }
}

TEST(ListExtensions, AbsentOrEmptyListsAreRefusedNamingTheList) {
    const std::vector<int32_t> empty;
    try {
        ListExtensions::IndexOfMin(&empty, 0, 0);
        FAIL();
    } catch (const std::invalid_argument& failure) {
        EXPECT_NE(std::string(failure.what()).find("List is empty."), std::string::npos);
        EXPECT_NE(std::string(failure.what()).find("self"), std::string::npos);
    }
    EXPECT_THROW(ListExtensions::IndexOfMax(nullptr, 0, 0), std::invalid_argument);
    const std::vector<int32_t> three{1, 2, 3};
    // The end is inclusive, so 3 is already one past the last index of a three-element list.
    EXPECT_THROW(ListExtensions::IndexOfMin(&three, 0, 3), std::out_of_range) << "beyond the list's own bounds";
}

TEST(ListExtensions, ShuffleOfTwoSwapsAboutHalfTheTime) {
    Engine::Random random{5};
    int swapped = 0;
    constexpr int kRuns = 4000;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> pair{1, 2};
        ListExtensions::Shuffle(pair, random);
        swapped += pair[0] == 2;
    }
    // Over 4000 fair runs the share of swaps has a standard deviation of about 0.008, so the
    // tolerance of 0.04 is roughly five of them. A shuffle that always or never swapped would give
    // 1 or 0.
    EXPECT_NEAR(swapped / double(kRuns), 0.5, 0.04);
    // Lists of one and of no elements must pass through without an index out of range.
    std::vector<int> one{7}, none;
    ListExtensions::Shuffle(one, random);
    ListExtensions::Shuffle(none, random);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListExtensions, ShuffleKeepsEveryElement) {
    Engine::Random random{9};
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    ListExtensions::Shuffle(list, random);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(RectExtensions, StretchFillsTheParent) {
    Engine::Runtime runtime{QuietSettings()};
    auto& rect = runtime.CreateGameObject("panel").AddComponent<Engine::RectTransform>();
    rect.offsetMin = {10, 20};
    rect.offsetMax = {-30, -40};
    RectExtensions::Stretch(rect);
    EXPECT_EQ(rect.anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rect.anchorMax, glm::vec2(1, 1));
    EXPECT_EQ(rect.offsetMin, glm::vec2(0, 0));
    EXPECT_EQ(rect.offsetMax, glm::vec2(0, 0));
    // Insets are given as positive distances from the parent's edge, but offsetMax points outwards
    // from the upper right anchor, so 12 from the right is stored as -12.
    RectExtensions::SetRight(rect, 12);
    RectExtensions::SetTop(rect, 8);
    EXPECT_EQ(rect.offsetMax, glm::vec2(-12, -8));
}

class Probe : public TolvaneBehaviour {};

TEST(TolvaneBehaviour, LogsOnlyWhenAskedAndCachesItsTransform) {
    Engine::Runtime runtime{QuietSettings()};
    Engine::LogCapture log{runtime};
    auto& probe = runtime.CreateGameObject("probe").AddComponent<Probe>();
    // The second argument switches the line off, so only "Throw" reaches the log.
    probe.Log("SetHealth", false);
    probe.Log("Throw");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].message, "Throw");
    EXPECT_EQ(log.Lines()[0].contextObject, &probe);
    EXPECT_EQ(&probe.transform(), &probe.GetTransform());
}

TEST(TolvaneBehaviour, DeactivateAndActivateSwitchTheObject) {
    Engine::Runtime runtime{QuietSettings()};
    auto& probe = runtime.CreateGameObject("probe").AddComponent<Probe>();
    probe.Deactivate();
    EXPECT_FALSE(probe.GetGameObject().ActiveSelf());
    probe.Activate();
    EXPECT_TRUE(probe.GetGameObject().ActiveSelf());
}

TEST(RoutineRunner, TwoStartsBeforeAnyRunnerMakeExactlyOneThatSurvivesSceneLoads) {
    Engine::Runtime runtime{QuietSettings()};
    runtime.SetBuildList({{"a", nullptr}, {"b", nullptr}});
    runtime.LoadFirstScene();
    int ticks = 0;
    // The counter is a parameter and not a capture, so the coroutine's own frame keeps the
    // reference and nothing depends on the lambda object living on.
    auto ticking = [](int& ticks) -> Engine::Routine {
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    };
    RoutineRunner::StartRoutine(runtime, ticking(ticks));
    RoutineRunner::StartRoutine(runtime, ticking(ticks));
    EXPECT_EQ(runtime.FindObjectsOfType<RoutineRunner>().size(), 1u);
    runtime.LoadScene(1);
    TestSupport::RunFrames(runtime, 3);
    // Each of the two routines ticks once as it is started, then once in each of the three frames
    // after the scene load: 2 + 6 = 8. A runner lost with the old scene would leave the count at
    // 2.
    EXPECT_EQ(ticks, 2 + 2 * 3);
    ASSERT_NE(RoutineRunner::Instance(runtime), nullptr);
    EXPECT_EQ(RoutineRunner::Instance(runtime)->GetGameObject().Name(), "RoutineRunner");
}

}  // namespace
