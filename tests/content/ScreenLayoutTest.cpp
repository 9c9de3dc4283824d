// Every screen and moment of the game, on phones from 3:4 to 9:21 with and without a notch and a
// gesture bar: no control or label leaves the safe area, no text overflows its box, nothing a
// player sees and uses overlaps or hides under something else, and every control is as large as
// a fingertip. Each moment is reached once and then looked at on every shape, as a window resized
// while playing would show it.

#include "content/showcase/ShowcaseGame.h"
#include "content/showcase/ShowcaseState.h"

#include "engine/ui/LayoutAudit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Content {
// Test names and failures name a state by its name, not its bytes.
void PrintTo(const ShowcaseState& state, std::ostream* out) { *out << state.name; }
}  // namespace Content

namespace {

std::vector<Content::ScreenShape> Shapes() {
    std::vector<Content::ScreenShape> shapes = Content::GalleryShapes();
    // Besides the gallery's: a small old phone, a current phone at its real pixels with its notch
    // and gesture bar, a 21:9 phone with a camera hole, a large tablet, and a phone's corners in
    // landscape insets on the sides.
    shapes.push_back({"360x640", 360, 640, {}});
    shapes.push_back({"1080x2340-notch", 1080, 2340, {.top = 132.0f, .bottom = 66.0f}});
    shapes.push_back({"1080x2520-hole", 1080, 2520, {.top = 110.0f, .bottom = 48.0f}});
    shapes.push_back({"1536x2048", 1536, 2048, {}});
    shapes.push_back({"600x1300-corners", 600, 1300, {.left = 24.0f, .right = 24.0f, .top = 60.0f, .bottom = 40.0f}});
    return shapes;
}

class ScreenLayout : public ::testing::TestWithParam<Content::ShowcaseState> {};

TEST_P(ScreenLayout, HoldsOnEveryShape) {
    const Content::ShowcaseState& state = GetParam();
    const std::vector<Content::ScreenShape> shapes = Shapes();
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tolvane-layout-" + std::to_string(::getpid()) + "-" + state.name);
    Content::ShowcaseGame game{state, shapes.front(), folder};
    std::string error;
    ASSERT_TRUE(game.Reach(error)) << error;
    for (const Content::ScreenShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        game.SetShape(shape);
        game.RunFor(2.0f / 60.0f);
        const Engine::LayoutAudit audit{game.Runtime()};
        for (const auto& finding : audit.Findings()) ADD_FAILURE() << finding.Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::ValuesIn(Content::ShowcaseStates()),
                         [](const ::testing::TestParamInfo<Content::ShowcaseState>& info) {
                             std::string name;
                             for (const char c : info.param.name) name += c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
