/*
 * Checks that HapticPlayer obeys the haptics switch and that the switch survives a restart.
 * Presets are observed through the log, where each one played leaves an Info line. The switch is a
 * shared BoolVariable that the player refers to; Initialize loads it from the settings store, and
 * a later SetValue is written back there.
 */
#include "support/TestRuntime.h"

#include "game/core/input/HapticManager.h"
#include "game/core/save/SettingsKeys.h"
#include "game/core/sound/HapticPlayer.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::QuietSettings;

TEST(HapticPlayer, PlaysPresetsOnlyWhileHapticsAreOn) {
    Engine::Runtime runtime{QuietSettings()};
    auto& setting = runtime.Assets().Create<Tolvane::Core::BoolVariable>("Variables/HapticOn");
    auto& player = runtime.Assets().Create<HapticPlayer>("Managers/HapticPlayer");
    // With UseConstant off the player reads the shared variable, so the SetValue calls below reach
    // it.
    player.hapticOn.UseConstant = false;
    player.hapticOn.Variable = &setting;
    Engine::LogCapture log(runtime);

    setting.SetValue(true);
    player.PlayLightHaptic();
    player.PlaySuccessHaptic();
    player.PlayFailHaptic();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info),
              (std::vector<std::string>{"Haptic LightImpact", "Haptic Success", "Haptic Failure"}));

    log.Clear();
    setting.SetValue(false);
    player.PlayLightHaptic();
    player.PlayHaptic(Engine::HapticPreset::Success);
    EXPECT_TRUE(log.Lines().empty());
    // Called directly, the manager plays although the switch is still off: the check sits in
    // HapticPlayer, and callers that go around it are not silenced.
    Tolvane::Core::HapticManager::PlayHaptic(runtime, Engine::HapticPreset::LightImpact);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Haptic LightImpact"));
}

TEST(HapticPlayer, BootRestoresThePlayersChoiceOfAnEarlierRun) {
    Engine::Runtime runtime{QuietSettings()};
    auto& setting = runtime.Assets().Create<Tolvane::Core::BoolVariable>("Variables/HapticOn");
    auto& player = runtime.Assets().Create<HapticPlayer>("Managers/HapticPlayer");
    player.hapticOn.UseConstant = false;
    player.hapticOn.Variable = &setting;
    runtime.Assets().EnableAll();
    player.Initialize();
    EXPECT_TRUE(setting.Value()) << "on until the player switches it off";

    setting.SetValue(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(runtime.Settings().GetInt(Tolvane::Core::SettingsKeys::HapticOn, -1), 0);
    // This changes the variable but not the stored 0, so the next Initialize must bring the value
    // back from the store.
    setting.SetInitialValue(true);  // as a new process starts
    player.Initialize();
    EXPECT_FALSE(setting.Value());
    setting.SetValue(true);
    // The same in the other direction: a stored 1 has to win over a variable that starts as false.
    setting.SetInitialValue(false);
    player.Initialize();
    EXPECT_TRUE(setting.Value());
}

}  // namespace
