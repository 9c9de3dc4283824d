// The short number format of the counters and buttons, and the counters themselves.

#include "game/economy/MoneyField.h"
#include "game/economy/ToolField.h"

#include "game/economy/upgrades/UpgradeFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Runs one table through the formatters of both counters, which must agree on every amount in it.
TEST(NumberFormat, PrintsLargeAmountsWithTheirSuffix) {
    struct Case {
        int64_t amount;
        const char* text;
    };
    // At most two decimals are kept and trailing zeros are dropped. The ties go to the even digit:
    // 1.125 gives 1.12 and 1.135 gives 1.14. The suffix is chosen before rounding, so 999999
    // becomes 1000K and not 1M. Q is the last suffix, and negative amounts are printed in full.
    const Case cases[] = {
        {0, "0"},           {1, "1"},           {999, "999"},          {1000, "1K"},
        {1500, "1.5K"},     {1234, "1.23K"},    {1125, "1.12K"},       {1135, "1.14K"},
        {12345678, "12.35M"}, {999999, "1000K"}, {1000000, "1M"},      {2500000000, "2.5B"},
        {7000000000000, "7T"}, {1000000000000000, "1Q"}, {1000000000000000000, "1000Q"},
        {-5, "-5"},         {-123456, "-123456"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyField::numberFormat(c.amount), c.text) << c.amount;
        EXPECT_EQ(ToolField::numberFormat(c.amount), c.text) << c.amount;
    }
}

struct CounterFixture : UpgradeTestSupport::UpgradeFixture {
    Engine::GameObject& hud = runtime.CreateGameObject("HUD");
    Engine::Text& text = runtime.CreateGameObject("Text", &hud.GetTransform()).AddComponent<Engine::Text>();
    Engine::RectTransform& icon = runtime.CreateGameObject("Icon", &hud.GetTransform()).AddComponent<Engine::RectTransform>();
};

TEST(MoneyField, ShowsTheRecordsMoneyBeforeTheFirstFrameAndWhenAsked) {
    CounterFixture f;
    // Written straight into the record before the counters exist, so they can learn the amounts
    // only by reading it.
    f.saveData.Data().Money = 1500;
    f.saveData.Data().Tools = 42;
    auto& money = f.hud.AddComponent<MoneyField>();
    money.moneyText = f.text;
    money.saveData = &f.saveData;
    auto& toolText = f.runtime.CreateGameObject("Tools").AddComponent<Engine::Text>();
    auto& tools = f.hud.AddComponent<ToolField>();
    tools.toolText = toolText;
    tools.saveData = &f.saveData;
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(f.text.text, "1.5K");
    EXPECT_EQ(toolText.text, "42");
    // Brings the record to exactly 10000000, while the text still shows the old 1500.
    f.saveData.AddMoney(10000000 - 1500);
    EXPECT_EQ(f.text.text, "1.5K") << "only a call refreshes it";
    money.SetMoney();
    EXPECT_EQ(f.text.text, "10M");
}

TEST(MoneyField, ABounceInProgressIgnoresAnotherOne) {
    CounterFixture f;
    auto& money = f.hud.AddComponent<MoneyField>();
    money.imageTransform = f.icon;
    money.saveData = &f.saveData;
    money.BounceMoney();
    EXPECT_TRUE(money.Animating());
    // Stops part of the way through the bounce, where the icon is larger than at rest.
    f.runtime.Frame(0.03f);
    const glm::vec3 during = f.icon.Scale();
    EXPECT_GT(during.x, 1.0f);
    money.BounceMoney();  // changes nothing: the same bounce goes on
    // A frame of no time moves a running bounce nowhere, while a restarted one would put the icon
    // back at its starting scale.
    f.runtime.Frame(0.0f);
    EXPECT_EQ(f.icon.Scale(), during);
    // Another 0.2 s, enough for the rest of the bounce.
    TestSupport::RunFrames(f.runtime, 20, 0.01f);
    EXPECT_FALSE(money.Animating());
    EXPECT_FLOAT_EQ(f.icon.Scale().x, 1.0f) << "out and back twice ends where it began";
    money.BounceMoney();
    EXPECT_TRUE(money.Animating()) << "a finished bounce lets the next one start";
}

}  // namespace
