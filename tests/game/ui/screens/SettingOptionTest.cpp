/*
 * Checks an on/off switch that is bound to a boolean setting. The fixture builds the switch from a
 * template and records the events it raises as well as the values written to the setting. Creation
 * must bring knob, colour and event in line with the stored value without writing it, and each
 * toggle must change all of them together. No frames are run, so the results have to be in place
 * as soon as a call returns.
 */
#include "game/ui/screens/SettingOption.h"

#include "UiTestSupport.h"

#include "game/core/data/Variable.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tolvane::Core::BoolVariable;

// One fixture serves one switch. The pointers stay null until Make has run the template's builder.
struct SwitchFixture {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    BoolVariable& setting = runtime.Assets().Create<BoolVariable>("Settings/SoundOn");
    Engine::GameObject& root = UiTestSupport::RootCanvas(runtime);
    std::vector<std::string> events;
    // Kept apart from events: these are changes of the setting itself, while events holds what the
    // switch announces.
    std::vector<bool> written;
    Engine::Image* back = nullptr;
    Engine::RectTransform* knob = nullptr;

    // Creates the switch for a setting that starts at the given value. The initial value is set
    // before EnableAll, and the listener is added before the switch exists, so any write during
    // creation would be recorded.
    SettingOption& Make(bool initial) {
        setting.SetInitialValue(initial);
        runtime.Assets().EnableAll();
        setting.OnValueChanged.Add([this](bool, bool value) { written.push_back(value); });
        auto& prefab = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Switch" + std::to_string(initial));
        SettingOption* made = nullptr;
        // The builder holds references to locals of Make, so the template may only be instantiated
        // before Make returns. It also adds the event handlers, early enough to catch the event
        // raised at creation.
        prefab.SetBuilder([&](Engine::GameObject& object) {
            // With a back 140 wide and a knob 50 wide, the knob's centre can move (140 - 50) / 2 =
            // 45 to either side, which is where the tests expect +45 for on and -45 for off.
            object.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {}, {140.0f, 60.0f});
            back = &object.AddComponent<Engine::Image>();
            auto& canvas = object.AddComponent<Engine::Canvas>();
            Engine::GameObject& knobObject = UiTestSupport::Rect(runtime, "Knob", &object.GetTransform(), {}, {50, 50});
            knob = knobObject.GetComponent<Engine::RectTransform>();
            auto& option = object.AddComponent<SettingOption>();
            option.canvas = canvas;
            option.variable.UseConstant = false;
            option.variable.Variable = &setting;
            option.toggleBack = *back;
            option.toggle = *knob;
            option.activeColor = {0.2f, 0.8f, 0.3f, 1.0f};
            option.disabledColor = {0.5f, 0.5f, 0.5f, 1.0f};
            option.onTurnedOn.Add([this] { events.push_back("on"); });
            option.onTurnedOff.Add([this] { events.push_back("off"); });
            made = &option;
        });
        runtime.Instantiate(prefab, &root.GetTransform());
        return *made;
    }
};

// Both starting values are tried, since a switch that ignored the setting would still pass with
// one of them.
TEST(SettingOption, CreationShowsTheVariablesStateAndRaisesItsEvent) {
    for (const bool initial : {true, false}) {
        SCOPED_TRACE(initial ? "on" : "off");
        SwitchFixture f;
        SettingOption& option = f.Make(initial);
        EXPECT_EQ(option.Open(), initial);
        EXPECT_EQ(f.events, std::vector<std::string>{initial ? "on" : "off"});
        EXPECT_FLOAT_EQ(f.knob->LocalPosition().x, initial ? 45.0f : -45.0f);
        EXPECT_EQ(f.back->color, initial ? option.activeColor : option.disabledColor);
        EXPECT_TRUE(f.written.empty()) << "creation only reads the setting";
    }
}

// Two toggles must lead back to the start, with exactly two writes and one event of each kind in
// matching order.
TEST(SettingOption, ToggledTwiceRestoresTheSettingAndRaisesEachEventOnce) {
    for (const bool initial : {true, false}) {
        SCOPED_TRACE(initial ? "from on" : "from off");
        SwitchFixture f;
        SettingOption& option = f.Make(initial);
        // Drops the event raised at creation, so that only the toggles are counted.
        f.events.clear();

        option.Toggle();
        EXPECT_EQ(f.setting.Value(), !initial);
        EXPECT_FLOAT_EQ(f.knob->LocalPosition().x, initial ? -45.0f : 45.0f);
        EXPECT_EQ(f.back->color, initial ? option.disabledColor : option.activeColor);
        option.Toggle();

        EXPECT_EQ(f.setting.Value(), initial);
        EXPECT_EQ(f.written, (std::vector<bool>{!initial, initial}));
        EXPECT_EQ(f.events, initial ? (std::vector<std::string>{"off", "on"}) : (std::vector<std::string>{"on", "off"}));
        EXPECT_FLOAT_EQ(f.knob->LocalPosition().x, initial ? 45.0f : -45.0f);
        // The knob moves sideways only, so its height must be unchanged after both toggles.
        EXPECT_FLOAT_EQ(f.knob->LocalPosition().y, 0.0f);
    }
}

}  // namespace
