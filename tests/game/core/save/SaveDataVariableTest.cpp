/*
 * Runs the spending and adding of SaveDataVariable against a real runtime and checks four results
 * together: the return value, the balance, the event and the key in the settings store. Member
 * pointers let one case table drive money and tools through the same code. Every case builds its
 * own runtime, so a key or event left by one case can't satisfy the next. A separate test then
 * uses both balances in one record to show that neither touches the other.
 */
#include "game/core/save/SaveDataVariable.h"

#include "game/core/save/SettingsKeys.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tolvane::Core::SaveDataVariable;
namespace Keys = Tolvane::Core::SettingsKeys;

// Money and tools follow the same rules; each case runs against both.
struct Currency {
    const char* name;
    const char* key;
    // Pointers to members, applied with .* to a record or variable, so the loop below needs no
    // branch for money or tools.
    int32_t SaveData::*balance;
    Engine::Event<int32_t, int32_t> SaveDataVariable::*changed;
    bool (SaveDataVariable::*spend)(int32_t);
    void (SaveDataVariable::*add)(int32_t);
};
const Currency kMoney{"money", Keys::Money, &SaveData::Money, &SaveDataVariable::OnMoneyChanged,
                      &SaveDataVariable::SpendMoney, &SaveDataVariable::AddMoney};
const Currency kTools{"tools", Keys::Tools, &SaveData::Tools, &SaveDataVariable::OnToolsChanged,
                      &SaveDataVariable::SpendTools, &SaveDataVariable::AddTools};

// The runtime must be declared before the reference, because members are initialised in that order
// and the variable is created in the runtime's assets.
struct Fixture {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    SaveDataVariable& variable = runtime.Assets().Create<SaveDataVariable>("Data/SaveData");
};

TEST(SaveDataVariable, SpendAndAddChangeTheBalanceRaiseTheirEventAndStoreTheKey) {
    enum class Op { Spend, Add };
    struct Case {
        const char* what;
        Op op;
        int32_t amount;
        bool succeeds;
        int32_t after;
    };
    // Each case starts from 100. Spending is refused only when the amount exceeds the balance, so
    // 100 leaves 0 but 101 changes nothing. Adding has no lower limit: -150 gives -50.
    const std::vector<Case> cases{
        {"spend part of the balance", Op::Spend, 30, true, 70},
        {"spend exactly the balance", Op::Spend, 100, true, 0},
        {"spend one more than the balance", Op::Spend, 101, false, 100},
        {"spend nothing", Op::Spend, 0, true, 100},
        {"add", Op::Add, 25, true, 125},
        {"add a negative amount", Op::Add, -50, true, 50},
        {"add more than the balance away", Op::Add, -150, true, -50},
    };
    for (const Currency* currency : {&kMoney, &kTools}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(currency->name) + ": " + c.what);
            Fixture f;
            f.variable.Data().*currency->balance = 100;
            std::vector<std::pair<int32_t, int32_t>> raised;
            // Read inside the handler to fix the order of steps: the new balance must already be
            // in the record when the event is raised.
            std::optional<int32_t> balanceSeenByHandler;
            (f.variable.*currency->changed).Add([&](int32_t old, int32_t now) {
                raised.emplace_back(old, now);
                balanceSeenByHandler = f.variable.Value().*currency->balance;
            });
            int valueChanges = 0;
            f.variable.OnValueChanged.Add([&](const SaveData&, const SaveData&) { ++valueChanges; });

            bool result = true;
            if (c.op == Op::Spend) result = (f.variable.*currency->spend)(c.amount);
            else (f.variable.*currency->add)(c.amount);

            EXPECT_EQ(result, c.succeeds);
            EXPECT_EQ(f.variable.Value().*currency->balance, c.after);
            EXPECT_EQ(valueChanges, 0) << "changed in place, not assigned";
            if (c.succeeds) {
                // Exactly one event is expected, even for spending 0, which raises it with 100 and
                // 100.
                EXPECT_EQ(raised, (std::vector<std::pair<int32_t, int32_t>>{{100, c.after}}));
                EXPECT_EQ(balanceSeenByHandler, c.after);
                // The fallback of -1 equals no expected balance, so a key that was not stored
                // fails here.
                EXPECT_EQ(f.runtime.Settings().GetInt(currency->key, -1), c.after);
            } else {
                EXPECT_TRUE(raised.empty());
                EXPECT_FALSE(f.runtime.Settings().HasKey(currency->key));
            }
        }
    }
}

TEST(SaveDataVariable, MoneyAndToolsAreKeptApart) {
    Fixture f;
    f.variable.Data().Money = 10;
    f.variable.Data().Tools = 20;
    int toolEvents = 0;
    f.variable.OnToolsChanged.Add([&](int32_t, int32_t) { ++toolEvents; });
    // 10 + 5 makes 15, and spending 15 empties the balance, while tools stay at 20 with no event
    // and no stored key.
    f.variable.AddMoney(5);
    EXPECT_TRUE(f.variable.SpendMoney(15));
    EXPECT_EQ(f.variable.Value().Tools, 20);
    EXPECT_EQ(toolEvents, 0);
    EXPECT_FALSE(f.runtime.Settings().HasKey(Keys::Tools));
    EXPECT_FALSE(f.variable.CanAffordTools(21));
    EXPECT_TRUE(f.variable.CanAffordTools(20));
}

}  // namespace
