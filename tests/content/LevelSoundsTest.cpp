// The sounds of the game in a loaded level: every sound of the sound data heard at the moment
// that owns it, and the settings switches, which reach what already plays and hold in the next run.

#include "content/DayFlowControls.h"
#include "content/DesignerData.h"
#include "content/battle/BattleAssets.h"

#include "game/core/boot/GameManager.h"
#include "game/core/sound/SoundManager.h"
#include "game/core/sound/SoundWorker.h"
#include "game/defence/ExplosiveMine.h"
#include "game/defence/SkillButton.h"
#include "game/defence/Tower.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"
#include "game/ui/screens/SettingOption.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"

#include "support/PlayedLevel.h"
#include "support/ScreenPurchases.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// A level that notes every sound a worker starts, by its clip (each tag has a clip of its own).
class SoundLevel : public TestSupport::PlayedLevel {
public:
    explicit SoundLevel(const SaveData& record) : PlayedLevel{record} { Listen(); }
    ~SoundLevel() override { Stop(); }

    // Notes the sounds of the level loaded now (again after a restart).
    void Listen() {
        Stop();
        Tolvane::Core::SoundManager& manager = game.Assets().sounds.soundManager;
        working = manager.workingWorkerSet;
        listening = working->OnChange.Add([this] {
            for (const auto& worker : working->Items)
                if (worker && worker->AudioSource()) started.insert(worker->AudioSource()->Clip());
        });
    }
    // The game's runtime is about to end: nothing more to note.
    void Stop() {
        if (working) working->OnChange.Remove(listening);
        working = nullptr;
    }
    const Engine::AudioClip* ClipOf(const std::string& tag) {
        const auto* sound = game.Runtime().Assets().Find<Tolvane::Core::SoundEntity>("Sounds/" + tag);
        EXPECT_NE(sound, nullptr) << "no sound " << tag;
        return sound ? sound->Clip() : nullptr;
    }
    bool Heard(const std::string& tag) { return started.contains(ClipOf(tag)); }
    Content::GameAssets& assets() { return game.Assets(); }
    // Every worker made so far, busy or idle.
    std::vector<Tolvane::Core::SoundWorker*> Workers() {
        const Tolvane::Core::SoundManager& manager = game.Assets().sounds.soundManager;
        std::vector<Tolvane::Core::SoundWorker*> all;
        for (const auto& worker : manager.workingWorkerSet->Items) all.push_back(worker.Get());
        for (const auto& worker : manager.availableWorkerSet->Items) all.push_back(worker.Get());
        return all;
    }

    std::set<const Engine::AudioClip*> started;

private:
    Tolvane::Core::WorkingSoundWorkerSet* working = nullptr;
    Engine::HandlerId listening = 0;
};

// --- every sound at its moment -------------------------------------------------------------------

struct Moment {
    const char* what;
    std::function<void(SaveData&)> record;  // the save the level starts from
    std::function<void(SoundLevel&)> act;   // what the player or the battle does
    float seconds;                          // at most, for every sound to be heard
    std::vector<std::string> sounds;
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.what; }

const std::vector<int32_t> kEveryGun{1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0};  // pistol, burst, rifle, shotgun, shell

const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments{
        {"a wave fought by every kind of gun", [](SaveData& r) { r.SoldierTable = kEveryGun; },
         [](SoundLevel& l) { l.StartWave(); }, 60.0f,
         {"zombie_crowd", "shot_pistol", "shot_minigun", "shot_rifle", "shot_shotgun", "shot_turret", "explosion",
          "coin"}},
        {"a zombie steps on a mine", [](SaveData& r) { r.ExplosiveMineCount = 1; },
         [](SoundLevel& l) {
             for (ExplosiveMine* mine : l.game.Runtime().FindObjectsOfType<ExplosiveMine>()) {
                 auto* zombie = l.assets().battle->zombiePool->Get<Zombie>(mine->GetTransform().Position(),
                                                                           glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
                 ASSERT_NE(zombie, nullptr);
                 zombie->SetLevel(1);
                 return;
             }
             FAIL() << "no mine is out";
         },
         5.0f, {"mine_fuse", "mine_explosion"}},
        {"the commander throws a molotov", [](SaveData& r) { r.MolotovUnlocked = true; },
         [](SoundLevel& l) {
             l.StartWave();
             ASSERT_TRUE(l.game.RunUntil([&] { return !l.Zombies().empty(); }, 10.0f));
             ASSERT_TRUE(l.TapOnceShowing(*l.One<SkillButton>().button));
         },
         10.0f, {"molotov_crack", "molotov_fire"}},
        {"a soldier is bought", [](SaveData& r) { r.Money = 1000; },
         [](SoundLevel& l) { ASSERT_TRUE(TestSupport::TapPhaseButton(l.game, "BuySoldier")); }, 1.0f,
         {"new_soldier_bought"}},
        {"three soldiers merge into a new level",
         [](SaveData& r) {
             r.WaveLevel = 5;  // day 2: the first merges are allowed
             r.SoldierTable = std::vector<int32_t>{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
             r.Money = 1000;
         },
         [](SoundLevel& l) {
             // The third soldier, bought in the wave, makes the merge that its button then offers.
             ASSERT_TRUE(TestSupport::TapPhaseButton(l.game, "BuySoldier"));
             ASSERT_TRUE(TestSupport::TapPhaseButton(l.game, "Merge"));
         },
         5.0f, {"merge_poof", "new_soldier"}},
        {"a mine is bought",
         [](SaveData& r) {
             r.Tools = 1000;
             r.WaveLevel = 4 * 19 + 1;  // day 20: no day caps left on the mines
         },
         [](SoundLevel& l) {
             ASSERT_TRUE(TestSupport::BuyThroughTheScreen(l.game, l.assets().upgrades.explosiveMineCount));
         },
         1.0f, {"upgrade"}},
        {"money and tools arrive", [](SaveData&) {},
         [](SoundLevel& l) {
             l.assets().saveData.AddMoney(10);
             l.assets().saveData.AddTools(3);
         },
         1.0f, {"coin", "tools"}},
        {"a button is pressed", [](SaveData&) {},
         [](SoundLevel& l) { ASSERT_TRUE(l.TapOnceShowing(l.ButtonNamed("SettingsButton"))); }, 1.0f, {"ui_click"}},
        {"a wave is cleared", [](SaveData&) {}, [](SoundLevel& l) { l.StartWave(); }, 60.0f,
         {"wave_cleared", "time_lapse"}},
        {"the night is cleared", [](SaveData& r) { r.WaveLevel = 4; }, [](SoundLevel& l) { l.StartWave(); }, 90.0f,
         {"day_cleared"}},
        {"the tower falls", [](SaveData&) {},
         [](SoundLevel& l) {
             Tower& tower = l.One<Tower>();
             tower.Hit(tower.maxHealth());
         },
         5.0f, {"lose"}},
    };
    return moments;
}

class SoundMoment : public ::testing::TestWithParam<Moment> {};

TEST_P(SoundMoment, PlaysItsSounds) {
    const Moment& moment = GetParam();
    SaveData record;
    moment.record(record);
    SoundLevel level{record};
    level.game.RunFor(0.2f);
    level.started.clear();
    moment.act(level);
    const auto allHeard = [&] {
        for (const std::string& tag : moment.sounds)
            if (!level.Heard(tag)) return false;
        return true;
    };
    level.game.RunUntil(allHeard, moment.seconds);
    for (const std::string& tag : moment.sounds) EXPECT_TRUE(level.Heard(tag)) << tag << " was not heard";
}

INSTANTIATE_TEST_SUITE_P(LevelSounds, SoundMoment, ::testing::ValuesIn(Moments()),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char c : std::string(info.param.what)) {
                                 if (c == ' ') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(c)) : c;
                                 upper = false;
                             }
                             return name;
                         });

// A sound added to the data without a moment that plays it fails here, and so does a moment that
// names a sound the data does not have.
TEST(LevelSounds, TheMomentsCoverEverySoundOfTheData) {
    std::ifstream in(Content::DefaultAssetsFolder() / "sounds" / "sounds.json");
    ASSERT_TRUE(in);
    const nlohmann::json json = nlohmann::json::parse(in);
    std::set<std::string> data;
    for (const auto& entry : json.at("sounds").at("value")) data.insert(entry.at("tag").get<std::string>());
    std::set<std::string> played;
    for (const Moment& moment : Moments()) played.insert(moment.sounds.begin(), moment.sounds.end());
    EXPECT_EQ(played, data);
}

// The crowd follows the wave and the game: heard while a wave is fought, held while the game is
// paused, silent once the wave is cleared or the lose screen comes.
TEST(LevelSounds, TheCrowdIsHeardWhileAWaveIsFought) {
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "the tower falls" : "the wave is cleared");
        SoundLevel level{SaveData{}};
        const auto crowd = [&]() -> Tolvane::Core::SoundWorker* {
            for (Tolvane::Core::SoundWorker* worker : level.Workers())
                if (worker->Working() && worker->AudioSource()->Clip() == level.ClipOf("zombie_crowd")) return worker;
            return nullptr;
        };
        EXPECT_EQ(crowd(), nullptr) << "before the wave";
        level.StartWave();
        level.game.RunFor(0.5f);
        ASSERT_NE(crowd(), nullptr);
        EXPECT_TRUE(crowd()->AudioSource()->IsPlaying());
        Tolvane::Core::GameManager& manager = level.game.Assets().gameManager;
        manager.PauseGame();
        EXPECT_TRUE(crowd()->Paused()) << "held while paused";
        manager.ResumeGame();
        EXPECT_FALSE(crowd()->Paused());
        EXPECT_TRUE(crowd()->AudioSource()->IsPlaying());
        if (lost) {
            Tower& tower = level.One<Tower>();
            tower.Hit(tower.maxHealth());
            ASSERT_TRUE(level.game.RunUntil(
                [&] { return level.game.State() == Tolvane::Core::GameState::LOSE_SCREEN; }, 5.0f));
        } else {
            ASSERT_TRUE(level.game.RunUntil(
                [&] { return level.assets().battle->waveState->Value() == WaveController::WaveState::CLEARED; }, 60.0f));
        }
        level.game.RunFor(0.1f);
        EXPECT_EQ(crowd(), nullptr) << "silent afterwards";
    }
}

// --- the settings switches -----------------------------------------------------------------------

// What a switch governs, as a player would notice it: how many of its outputs are felt and how
// many are held back.
struct Felt {
    int felt = 0, heldBack = 0;
};

struct Switch {
    const char* name;  // the row of the settings panel
    Tolvane::Core::BoolVariable& (*setting)(Content::GameAssets&);
    Felt (*measure)(SoundLevel&);
};

// Every worker made so far, busy or idle: heard when unmuted.
Felt Sounds(SoundLevel& level) {
    Felt result;
    for (Tolvane::Core::SoundWorker* worker : level.Workers()) (worker->AudioSource()->Mute() ? result.heldBack : result.felt)++;
    return result;
}

// A tap on the battlefield during the wave: a light pulse when haptics are on.
Felt Haptics(SoundLevel& level) {
    Engine::LogCapture log(level.game.Runtime());
    level.TapBattlefield();
    return log.Contains(Engine::LogLevel::Info, "Haptic LightImpact") ? Felt{1, 0} : Felt{0, 1};
}

void PrintTo(const Switch& row, std::ostream* out) { *out << row.name; }

class SettingsSwitch : public ::testing::TestWithParam<Switch> {
protected:
    static SettingOption& SwitchOf(SoundLevel& level) {
        Tolvane::Core::BoolVariable& setting = GetParam().setting(level.game.Assets());
        for (SettingOption* option : level.game.Runtime().FindObjectsOfType<SettingOption>(true))
            if (option->variable.Variable == &setting) return *option;
        throw std::logic_error("no switch for the setting");
    }
    // Opens the settings panel with its gear and turns the switch, as a player does.
    static void Turn(SoundLevel& level) {
        ASSERT_TRUE(level.TapOnceShowing(level.ButtonNamed("SettingsButton")));
        // The switch's whole row takes the tap.
        ASSERT_TRUE(level.TapOnceShowing(*SwitchOf(level).GetGameObject().GetComponentInParent<Engine::Button>()));
        ASSERT_TRUE(level.TapOnceShowing(level.ButtonNamed("Close", "Settings")));
        level.game.RunFor(0.1f);
    }
    static void ExpectOn(SoundLevel& level, bool on, const char* when) {
        const Felt felt = GetParam().measure(level);
        if (on) {
            EXPECT_GT(felt.felt, 0) << when;
            EXPECT_EQ(felt.heldBack, 0) << when;
        } else {
            EXPECT_EQ(felt.felt, 0) << when;
            EXPECT_GT(felt.heldBack, 0) << when;
        }
    }
};

TEST_P(SettingsSwitch, TakesEffectOnWhatAlreadyPlaysAndHoldsInTheNextRun) {
    SoundLevel level{SaveData{}};
    Tolvane::Core::BoolVariable& setting = GetParam().setting(level.game.Assets());
    level.StartWave();
    level.game.RunFor(3.0f);  // the crowd loops and the guns fire
    ExpectOn(level, true, "at the start");

    Turn(level);
    EXPECT_FALSE(setting.Value());
    EXPECT_FALSE(SwitchOf(level).Open());
    ExpectOn(level, false, "switched off while the wave goes on");
    level.game.RunFor(1.0f);
    ExpectOn(level, false, "and what started since");
    Turn(level);
    EXPECT_TRUE(setting.Value());
    ExpectOn(level, true, "switched on again");

    Turn(level);
    level.Stop();
    level.game.Restart();
    level.game.LoadLevel();
    level.Listen();
    EXPECT_FALSE(GetParam().setting(level.game.Assets()).Value()) << "the choice of the last run";
    EXPECT_FALSE(SwitchOf(level).Open());
    level.StartWave();
    level.game.RunFor(3.0f);
    ExpectOn(level, false, "in the next run");
}

INSTANTIATE_TEST_SUITE_P(
    LevelSounds, SettingsSwitch,
    ::testing::Values(Switch{"Sound", [](Content::GameAssets& a) -> Tolvane::Core::BoolVariable& { return a.sounds.soundOn; },
                             &Sounds},
                      Switch{"Haptics",
                             [](Content::GameAssets& a) -> Tolvane::Core::BoolVariable& { return a.sounds.hapticOn; },
                             &Haptics}),
    [](const ::testing::TestParamInfo<Switch>& info) { return std::string(info.param.name); });

}  // namespace
