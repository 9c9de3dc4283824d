// The battle HUD in the real level scene: bars over what takes damage, the money a kill drops,
// the fire-rate readout, the boost offer and tap to speed up, as a player meets them.

#include "content/Hud.h"
#include "content/HudAssets.h"
#include "content/battle/LevelBattle.h"

#include "game/core/boot/GameManager.h"
#include "game/defence/Commander.h"
#include "game/economy/MoneyField.h"
#include "game/enemies/Zombie.h"
#include "game/progression/TimeLapseHeader.h"
#include "game/ui/hud/Billboard.h"
#include "game/ui/hud/DayBar.h"
#include "game/ui/hud/FireRateBoostButton.h"
#include "game/ui/hud/FireRateBoostPanel.h"
#include "game/ui/hud/FireRateBoostTimer.h"
#include "game/ui/hud/FireRateField.h"
#include "game/ui/hud/HealthBar.h"
#include "game/ui/hud/LevitatingText.h"
#include "game/ui/hud/TapToSpeedUp.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/PlayedLevel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Tolvane::Core::GameState;

// A tower without soldiers or commander: nothing but the test hurts the zombies.
SaveData Undefended() {
    SaveData record;
    // The record empties the thirteen soldier slots and nothing more. The commander is not in that
    // table, so Level's constructor switches his object off.
    record.SoldierTable = std::vector<int32_t>(13, 0);
    return record;
}

// A loaded level with two lookups kept for the tests. Both pointers are borrowed from the running
// game, which the base holds, so they must not be used after the Level is gone.
struct Level : TestSupport::PlayedLevel {
    explicit Level(const SaveData& record = Undefended(), float savedPlaytime = 0.0f) : PlayedLevel{record, savedPlaytime} {
        hud = Content::FindHudAssets(game.Runtime());
        waves = game.Runtime().FindObjectOfType<WaveController>();
        // This happens whatever record is passed in: a test that brings its own soldiers still
        // plays without the commander. It comes before the first frames below, so he has no time
        // to act in them.
        if (auto* commander = game.Runtime().FindObjectOfType<Commander>()) commander->GetGameObject().SetActive(false);
        game.RunFor(0.1f);
    }
    // A zombie on the ring, the wave's own spawning stopped so that the test decides what comes.
    Zombie& SpawnZombie() {
        // The first call starts the wave and stops its spawning at once; later calls find the
        // state STARTED and add to the same wave. A test may therefore call this many times, but
        // should expect a wave to be running afterwards.
        if (game.Assets().battle->waveState->Value() != WaveController::WaveState::STARTED) {
            waves->StartWave();
            waves->StopSpawning();
        }
        // This has to be a copy. The spawn below changes the set's own list, and a reference to it
        // would already hold the newcomer, so the search would find nothing new.
        const std::vector<Zombie*> before = game.Assets().battle->zombieSet->Items;
        waves->SpawnZombie(1, WaveController::ZombieType::STANDARD);
        // The new zombie is the one whose address was not in the copy, which works wherever in the
        // list the set puts it.
        for (Zombie* zombie : game.Assets().battle->zombieSet->Items)
            if (std::find(before.begin(), before.end(), zombie) == before.end()) return *zombie;
        // ADD_FAILURE marks the test as failed but does not leave the function. An ASSERT would
        // not compile here, because it returns without a value and this method must return a
        // reference.
        ADD_FAILURE() << "no zombie came";
        return *game.Assets().battle->zombieSet->Items.back();
    }
    // Looks for the bar's address in the shared set, apart from the bar's own Visible(), so that a
    // test can check that the two agree.
    bool Listed(HealthBar& bar) const {
        const auto& items = hud->healthBars->Items;
        return std::find(items.begin(), items.end(), &bar) != items.end();
    }
    // Tells whether the bar's Billboard is in the set of billboards, not which way the bar points;
    // a bar without that component gives false. The direction itself is measured in the test
    // below.
    bool FacesCamera(HealthBar& bar) const {
        const auto& items = hud->billboards->Items;
        auto* billboard = bar.GetGameObject().GetComponent<Billboard>();
        return billboard && std::find(items.begin(), items.end(), billboard) != items.end();
    }
    // The name goes into the failure trace, so that a failed check in a shared loop tells which of
    // the three it was about.
    struct Owner {
        const char* what;
        Damageable* damageable;
    };
    // What has a health bar: a zombie just out on the ring, the tower and the wall.
    std::vector<Owner> Damageables() {
        // Spawning the zombie also starts the wave if none is running, so the tower and the wall
        // are tested during a wave as well.
        Zombie& zombie = SpawnZombie();
        game.RunFor(0.1f);
        return {{"zombie", &zombie}, {"tower", &One<Tower>()}, {"wall", &One<Barrier>()}};
    }
    std::vector<LevitatingText*> ActiveLabels() {
        std::vector<LevitatingText*> labels;
        // Labels waiting in the pool are left out by the active check, so the count is of those on
        // show.
        for (LevitatingText* label : game.Runtime().FindObjectsOfType<LevitatingText>())
            if (label->GetGameObject().ActiveInHierarchy()) labels.push_back(label);
        return labels;
    }

    Content::HudAssets* hud = nullptr;
    WaveController* waves = nullptr;
};

TEST(HudHealthBars, EveryDamageableShowsItsBarOnAHitForFourSecondsFacingTheCamera) {
    Level level;
    // The three share one level and are hit in turn. Each pass runs about 4.1 s, long enough for
    // one bar to be hidden again before the next owner is hit.
    for (const Level::Owner& c : level.Damageables()) {
        SCOPED_TRACE(c.what);
        Damageable* owner = c.damageable;
        ASSERT_NE(owner->healthBar, nullptr);
        HealthBar& bar = *owner->healthBar;
        EXPECT_FALSE(bar.Visible());
        EXPECT_FALSE(bar.GetGameObject().ActiveInHierarchy()) << "a hidden bar costs nothing";
        EXPECT_FALSE(level.Listed(bar));
        const int32_t full = owner->maxHealth();
        // The division drops the remainder, so the expected share below is worked out from full -
        // full / 4 and not taken as 0.75: with a full health of 10 the hit is 2 and the bar must
        // read 0.8.
        owner->Hit(full / 4);
        EXPECT_TRUE(bar.Visible());
        // A quarter of a bar glides in about 0.125 s at half a second per full bar, so by now the
        // bar has settled and can be compared closely.
        level.game.RunFor(0.6f);
        EXPECT_NEAR(bar.Percent(), static_cast<float>(full - full / 4) / static_cast<float>(full), 1e-4f);
        EXPECT_TRUE(level.Listed(bar));
        EXPECT_TRUE(level.FacesCamera(bar));
        // Turned like the camera, then about: its face is towards the camera.
        const Engine::Transform& camera = Engine::Camera::Main(level.game.Runtime())->GetTransform();
        EXPECT_NEAR(glm::dot(bar.GetTransform().Forward(), camera.Forward()), -1.0f, 1e-3f);
        // With the 0.6 s above this makes 4.1 s since the hit, just past the four seconds.
        level.game.RunFor(3.5f);
        EXPECT_FALSE(bar.Visible()) << "hidden 4 s after the hit";
        EXPECT_FALSE(level.Listed(bar));
        EXPECT_FALSE(level.FacesCamera(bar));
    }
}

// A hit does not jump its bar to the new health: it glides there, half a second per full bar.
TEST(HudHealthBars, AHitsBarGlidesToTheNewHealth) {
    Level level;
    for (const Level::Owner& c : level.Damageables()) {
        SCOPED_TRACE(c.what);
        Damageable* owner = c.damageable;
        HealthBar& bar = *owner->healthBar;
        const int32_t full = owner->maxHealth();
        owner->Hit(full / 2);
        const float target = static_cast<float>(full - full / 2) / static_cast<float>(full);
        EXPECT_TRUE(bar.Visible());
        EXPECT_TRUE(bar.Gliding());
        // No frame has run since the hit, so the bar must still stand at the old health.
        EXPECT_GT(bar.Percent(), 0.99f) << "the bar starts where the health was";
        // Half a bar takes 0.25 s. After 0.12 s it has gone down by about 0.24, to near 0.76 on
        // its way to 0.5; the 0.2 s further down brings the total to 0.32 s, past the end of the
        // glide.
        level.game.RunFor(0.12f);
        EXPECT_LT(bar.Percent(), 0.99f);
        EXPECT_GT(bar.Percent(), target + 0.01f) << "a quarter of a second to go";
        level.game.RunFor(0.2f);
        EXPECT_FALSE(bar.Gliding());
        EXPECT_NEAR(bar.Percent(), target, 1e-4f);
    }
}

TEST(HudHealthBars, AKilledZombieHidesItsBarAndComesBackFromItsPoolWithAFullHiddenOne) {
    Level level;
    Zombie& zombie = level.SpawnZombie();
    level.game.RunFor(0.1f);
    HealthBar& bar = *zombie.healthBar;
    zombie.Hit(zombie.maxHealth() / 2);
    level.game.RunFor(0.1f);
    ASSERT_TRUE(bar.Visible());
    // Half the health is already gone, so a hit of the full amount is sure to be more than what is
    // left.
    zombie.Hit(zombie.maxHealth());
    // No frame runs between the killing hit and these three checks: hiding the bar, taking it off
    // the list and emptying it must be done by the hit itself, without a glide.
    EXPECT_FALSE(bar.Visible()) << "hidden at death, not 4 s later";
    EXPECT_FALSE(level.Listed(bar));
    EXPECT_FLOAT_EQ(bar.Percent(), 0.0f);

    // The pool hands its zombies out in turn: spawn until this one is out again.
    bool reused = false;
    // Zombies are compared by address, as the pool gives back the same object. Those spawned here
    // are not killed, so they stay out while the loop goes on; 80 tries bound it should the first
    // one not return.
    for (int i = 0; i < 80 && !reused; ++i) reused = &level.SpawnZombie() == &zombie;
    ASSERT_TRUE(reused);
    level.game.RunFor(0.1f);
    EXPECT_FALSE(bar.Visible());
    EXPECT_FLOAT_EQ(bar.Percent(), 1.0f) << "not an empty bar filling up at the first hit";
    zombie.Hit(1);
    level.game.RunFor(0.1f);
    // This tells a refilled bar from one that starts empty: gliding up from zero, it would have
    // reached only about 0.2 in this 0.1 s.
    EXPECT_GT(bar.Percent(), 0.9f);
}

TEST(HudMoneyText, AKillShowsTheMoneyItDropsRisingAndFadingThenTheLabelGoesBackToItsPool) {
    SaveData record = Undefended();
    record.IncomeLevel = 3;
    Level level{record};
    Tolvane::Core::ObjectPool& pool = *level.hud->moneyTextPool;
    for (int kill = 0; kill < 20; ++kill) {  // more kills than the pool starts with: labels are reused
        SCOPED_TRACE(kill);
        Zombie& zombie = level.SpawnZombie();
        level.game.RunFor(0.05f);
        zombie.Hit(zombie.maxHealth());
        // Read straight after the hit, before a frame runs, so the label must be up at once.
        // Exactly one is expected, since each pass runs 1.1 s after its kill and checks that the
        // label has gone.
        const std::vector<LevitatingText*> labels = level.ActiveLabels();
        ASSERT_EQ(labels.size(), 1u);
        LevitatingText& label = *labels.front();
        ASSERT_GT(zombie.LastMoneyDrop(), 0);
        // The amount comes from the zombie's own last drop, so the check does not depend on what
        // income level 3 happens to pay.
        EXPECT_EQ(label.Text(), fmt::format("${}", MoneyField::numberFormat(zombie.LastMoneyDrop())));
        EXPECT_EQ(label.text->text, label.Text());
        EXPECT_NEAR(label.GetTransform().Position().y, zombie.GetTransform().Position().y + 3.0f, 1e-3f);
        // The rise is read from the anchored position of the text's rect, not from the label's
        // position checked just above.
        const auto& rise = *label.text->GetGameObject().GetComponent<Engine::RectTransform>();
        level.game.RunFor(0.3f);
        const float early = rise.AnchoredPosition().y;
        EXPECT_GT(early, 0.0f) << "it rises";
        // Still fully opaque at 0.3 s, under half at 0.8 s and gone by 1.1 s: the fade must start
        // late, so that the amount can be read first.
        EXPECT_FLOAT_EQ(label.text->color.a, 1.0f);
        level.game.RunFor(0.5f);
        EXPECT_GT(rise.AnchoredPosition().y, early);
        EXPECT_LT(label.text->color.a, 0.5f) << "and fades";
        // Counted while the label is still out, so that the one more found below is this label
        // coming back.
        const size_t queued = pool.QueuedCount();
        level.game.RunFor(0.3f);
        EXPECT_TRUE(level.ActiveLabels().empty());
        EXPECT_EQ(pool.QueuedCount(), queued + 1) << "back in its pool";
    }
}

TEST(HudFireRate, TheReadoutFollowsBoughtLevelsAndTheMultipliers) {
    SaveData record = Undefended();
    record.Money = 100000;
    Level level{record};
    level.SpawnZombie();  // a wave: the phase buttons and the readout show
    level.game.RunFor(0.1f);
    FireRateField& field = level.One<FireRateField>();
    ASSERT_TRUE(field.GetGameObject().ActiveInHierarchy());
    FireRateUpgradeEntity& fireRate = level.game.Assets().upgrades.fireRate;
    const float limit = static_cast<float>(fireRate.Limit());
    // Two levels are bought below, and both must fit under the limit.
    ASSERT_GT(limit, 2.0f);
    EXPECT_EQ(field.fireRateText->text, "x1.00");
    for (int bought = 1; bought <= 2; ++bought) {
        ASSERT_TRUE(level.TapOnceShowing(level.ButtonNamed("FireRate"))) << "bought " << bought - 1;
        // The bought levels add up to 3 over the whole track, so a full one reads x4.00. Were the
        // limit 30, the first purchase would show x1.10 and the second x1.20.
        EXPECT_EQ(field.fireRateText->text, fmt::format("x{:.2f}", 1.0f + 3.0f * bought / limit));
    }
    level.game.Assets().battle->boostMultiplier->SetValue(2.0f);
    // Two purchases give 3 * 2 / limit, which is the 6 here, and the boost multiplies the whole
    // sum: with a limit of 30, 1.2 becomes x2.40. The text is read without running a frame, so it
    // must follow the variable at once.
    EXPECT_EQ(field.fireRateText->text, fmt::format("x{:.2f}", (1.0f + 6.0f / limit) * 2.0f));
    level.game.Assets().battle->boostMultiplier->SetValue(1.0f);
}

// The offer comes as a wave starts, once a launch, after two minutes of the launch and past the
// advert grace time of the saved play time (which two minutes of play pass as well), and not over
// a pause of another's (a tutorial step), which its closing would lift.
TEST(HudBoostOffer, OfferedAtAWaveStartOnlyUnderItsRules) {
    struct Case {
        const char* what;
        float waitBeforeWave;  // s of game time since the launch, about
        bool pausedByAnother;
        bool offered;
    };
    const Case cases[] = {
        {"in the first two minutes", 30.0f, false, false},
        {"later", 125.0f, false, true},
        {"later, but the game is paused", 125.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each case, because an offer made in one would use up the single offer of
        // that launch.
        Level level{Undefended(), 0.0f};
        level.game.RunFor(c.waitBeforeWave);
        FireRateBoostPanel& panel = level.One<FireRateBoostPanel>();
        FireRateBoostButton& button = level.One<FireRateBoostButton>();
        EXPECT_FLOAT_EQ(panel.graceTime, level.game.Assets().adPacing.graceTime);
        Tolvane::Core::GameManager& manager = level.game.Assets().gameManager;
        if (c.pausedByAnother) manager.PauseGame();
        ASSERT_TRUE(level.StartWave());
        EXPECT_EQ(panel.uiElement->ActiveSelf(), c.offered);
        EXPECT_EQ(level.game.State() == GameState::PAUSED, c.offered || c.pausedByAnother);
        EXPECT_EQ(button.uiElement->ActiveSelf(), c.offered) << "the button only once the offer was made";
        if (c.pausedByAnother) {
            // Waits out the full length of an offer. Had one been made behind the other pause, its
            // closing would have resumed the game by now.
            level.game.RunFor(Content::kBoostOfferSeconds + 0.5f);
            EXPECT_EQ(level.game.State(), GameState::PAUSED) << "the other pause holds";
            manager.ResumeGame();
        }
        if (!c.offered) continue;
        level.game.RunFor(0.5f);
        for (const Engine::Transform* child : panel.uiElement->GetTransform().Children())
            EXPECT_NEAR(child->LocalScale().x, 1.0f, 1e-3f) << "on screen in full while the game waits";
        // Untouched, the offer declines itself and the game goes on.
        level.game.RunFor(Content::kBoostOfferSeconds);
        EXPECT_FALSE(panel.uiElement->ActiveSelf());
        EXPECT_EQ(level.game.State(), GameState::IN_GAME);
        // Ends the wave by calling the handler directly, with no need to kill its zombies.
        level.waves->OnWaveCleared();
        EXPECT_FALSE(button.uiElement->ActiveSelf()) << "between waves";
        ASSERT_TRUE(level.StartWave());
        EXPECT_FALSE(panel.uiElement->ActiveSelf()) << "once a launch";
        EXPECT_EQ(level.game.State(), GameState::IN_GAME);
        // The offer comes once, but the button stays available in later waves of the same launch.
        EXPECT_TRUE(button.uiElement->ActiveSelf());
    }
}

TEST(HudBoostOffer, WatchingTheAdvertBoostsTheFireRateAndCountsDownWhereTheButtonWas) {
    Level level;
    level.game.RunFor(125.0f);
    ASSERT_TRUE(level.StartWave());
    FireRateBoostPanel& panel = level.One<FireRateBoostPanel>();
    ASSERT_TRUE(panel.uiElement->ActiveSelf());
    FireRateBoostButton& button = level.One<FireRateBoostButton>();
    FireRateBoostTimer& timer = level.One<FireRateBoostTimer>();
    Engine::Button* watch = nullptr;
    for (Engine::Button* candidate : level.game.Runtime().FindObjectsOfType<Engine::Button>())
        if (candidate->GetGameObject().Name() == "Watch") watch = candidate;
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(level.TapOnceShowing(*watch)) << "the offer pops in, then takes a tap";
    // The panel closes on the tap itself, before the advert has played.
    EXPECT_FALSE(panel.uiElement->ActiveSelf());
    level.game.RunUntil([&] { return timer.Running(); }, 15.0f);  // the advert plays
    ASSERT_TRUE(timer.Running()) << "no boost";
    EXPECT_NE(level.game.State(), GameState::PAUSED);
    EXPECT_FLOAT_EQ(level.game.Assets().battle->boostMultiplier->Value(), 2.0f);
    EXPECT_FALSE(button.uiElement->ActiveSelf()) << "the countdown stands in its place";
    EXPECT_TRUE(timer.timeText->GetGameObject().ActiveInHierarchy());
    // Nothing has been bought, so the readout is the plain 1.00 times the boost's 2.
    EXPECT_EQ(level.One<FireRateField>().fireRateText->text, "x2.00");
    level.game.RunFor(10.0f);
    // Ten seconds in, fifty are left of a boost of sixty. The next run takes the total to 61 s,
    // just past its end.
    EXPECT_NEAR(timer.currentTime, 50.0f, 0.5f);
    EXPECT_EQ(timer.timeText->text, FireRateBoostTimer::Format(timer.currentTime));
    level.game.RunFor(51.0f);
    EXPECT_FLOAT_EQ(level.game.Assets().battle->boostMultiplier->Value(), 1.0f);
    EXPECT_FALSE(timer.timeText->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(button.uiElement->ActiveSelf()) << "offered again while the wave lasts";
}

TEST(HudBoostOffer, WhileTheBoostRunsTheGunsShowItAtTheirMuzzles) {
    SaveData record;
    // Three soldiers in one slot. The commander is off in Level, so the three muzzles counted
    // below are theirs.
    record.SoldierTable = std::vector<int32_t>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Level level{record};
    const auto sparksAtTheMuzzles = [&] {
        size_t showing = 0;
        for (Engine::ParticleEffect* effect : level.game.Runtime().FindObjectsOfType<Engine::ParticleEffect>())
            if (effect->GetGameObject().Name() == "FireRateEffect" && effect->IsPlaying()) ++showing;
        return showing;
    };
    level.game.RunFor(125.0f);
    ASSERT_TRUE(level.StartWave());
    level.game.RunFor(1.0f);
    EXPECT_EQ(sparksAtTheMuzzles(), 0u) << "before the boost";
    Engine::Button* watch = nullptr;
    for (Engine::Button* candidate : level.game.Runtime().FindObjectsOfType<Engine::Button>())
        if (candidate->GetGameObject().Name() == "Watch") watch = candidate;
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(level.TapOnceShowing(*watch));
    FireRateBoostTimer& timer = level.One<FireRateBoostTimer>();
    ASSERT_TRUE(level.game.RunUntil([&] { return timer.Running(); }, 15.0f)) << "no boost";
    level.game.RunFor(0.5f);
    EXPECT_GE(sparksAtTheMuzzles(), 3u) << "one at each soldier's gun";
    level.game.RunFor(61.0f);
    ASSERT_FALSE(timer.Running());
    // The count takes in effects that are still playing, so they get a second to die out after the
    // boost ends.
    level.game.RunFor(1.0f);
    EXPECT_EQ(sparksAtTheMuzzles(), 0u) << "the boost is over";
}

TEST(HudDayBar, ComesDownAndGrowsWhileAWaveIsFoughtAndGoesBackOnceItIsCleared) {
    Level level;
    DayBar& bar = level.One<DayBar>();
    ASSERT_NE(bar.container, nullptr);
    // Taken before the wave, as the place from which both steps below are measured.
    const glm::vec2 rest = bar.container->AnchoredPosition();
    // The time of day's header stands where the bar comes down: a wave's start ends it.
    const TimeLapseHeader& header = level.One<TimeLapseHeader>();
    const auto headerShown = [&] {
        return std::any_of(header.timeHeaders.begin(), header.timeHeaders.end(),
                           [](const Engine::GameObject* h) { return h->ActiveSelf(); });
    };
    // The header must be seen first, or finding it gone at the wave's start would prove nothing.
    ASSERT_TRUE(level.game.RunUntil(headerShown, 4.0f)) << "the header of the level's start";
    struct Step {
        const char* what;
        std::function<void()> act;
        // How far below its resting place the bar must end up, and at what scale. Clearing the
        // wave asks for 0 and 1, the state it began in.
        float down, scale;
    };
    const Step steps[] = {
        {"a wave starts",
         [&] {
             // An ASSERT inside this lambda leaves the lambda, not the test, so the loop's checks
             // still run after a failure here.
             ASSERT_TRUE(level.StartWave());
             EXPECT_FALSE(headerShown());
         },
         DayBar::kSlide, 1.1f},
        {"the wave is cleared", [&] { level.waves->OnWaveCleared(); }, 0.0f, 1.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        level.game.RunFor(0.1f);
        // Measured from the place the bar is going to: a bar that jumped there would already be
        // within one unit.
        EXPECT_GT(std::abs(bar.container->AnchoredPosition().y - (rest.y - step.down)), 1.0f) << "on its way";
        level.game.RunFor(0.8f);
        EXPECT_NEAR(bar.container->AnchoredPosition().y, rest.y - step.down, 1e-3f);
        EXPECT_NEAR(bar.container->AnchoredPosition().x, rest.x, 1e-3f);
        EXPECT_NEAR(bar.container->GetTransform().LocalScale().x, step.scale, 1e-3f);
    }
}

TEST(HudTapToSpeedUp, TapsOnTheBattlefieldDuringAWaveSpeedUpTheShootersAtMostTwofold) {
    Level level;
    Tolvane::Core::FloatVariable& speed = *level.game.Assets().battle->shootFrequencyMultiplier;
    float highest = 0.0f;
    // The listener keeps the highest value ever set, so a short peak above the limit between two
    // checks is not missed.
    speed.OnValueChanged.Add([&](float, float value) { highest = std::max(highest, value); });
    const auto tap = [&] { level.TapBattlefield(); };
    TapToSpeedUp& speedUp = level.One<TapToSpeedUp>();
    tap();
    // The desired value is checked because it shows that the tap was ignored, and not merely that
    // the speed has yet to follow it.
    EXPECT_FLOAT_EQ(speedUp.DesiredValue(), 1.0f) << "before the wave";

    ASSERT_TRUE(level.StartWave());
    level.game.RunFor(4.5f);
    EXPECT_TRUE(speedUp.prompt->ActiveSelf()) << "the prompt comes a few seconds into the wave";
    for (int i = 0; i < 6; ++i) tap();
    EXPECT_FALSE(speedUp.prompt->ActiveSelf());
    EXPECT_GT(speed.Value(), 1.4f);
    level.game.RunFor(1.0f);
    // The pair holds the peak between 1.8 and 2: six taps must come close to the limit without
    // passing it.
    EXPECT_LE(highest, 2.0f);
    EXPECT_GT(highest, 1.8f);
    level.game.RunFor(6.0f);
    EXPECT_LT(speed.Value(), 1.05f) << "back to normal once the taps stop";

    level.waves->OnWaveCleared();
    EXPECT_FALSE(speedUp.prompt->ActiveSelf());
    tap();
    EXPECT_FLOAT_EQ(speedUp.DesiredValue(), 1.0f) << "after the wave";
}

}  // namespace
