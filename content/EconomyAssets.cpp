/*
 * Creates the assets behind money and tools in the runtime's registry, and connects them with
 * limits, sizes and counter places from the designer's file. CreateEconomyAssets has to run before
 * FindEconomyAssets, which collects the same assets again by path. Three templates describe the
 * ground coin, the flying coin and the flying tool, and each is given to its own pool. A ground
 * coin carries the flying coins' pool, which links the two stages of a coin's way to the counter.
 */
#include "content/EconomyAssets.h"

#include "content/battle/BattleLayers.h"
#include "content/ui/IconSet.h"
#include "content/ui/UiParts.h"

#include "game/economy/Money2D.h"
#include "game/economy/Money3D.h"
#include "game/economy/Tool2D.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Figures.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>
#include <string>

namespace Content {
namespace {

constexpr const char* kFile = "economy/economy.json";
const Engine::Color kGold{1.0f, 0.8f, 0.15f, 1.0f};
const Engine::Color kCoinRim{0.85f, 0.6f, 0.1f, 1.0f};

// Where the counters sit, kept for the scenes that build them.
class CounterPlaces final : public Engine::Asset {
public:
    // Both places are distances inwards from a top corner of the safe area, left for money and
    // right for tools, and are kept positive; the sign is turned where a flying icon gets its
    // target.
    glm::vec2 money{0.0f};
    glm::vec2 tools{0.0f};
};

// For variables that may have been created elsewhere under the same path: all users then share one
// object, whichever of them comes first. The economy's own assets, pools and templates call Create
// directly.
template <class T>
T& FindOrCreate(Engine::Runtime& runtime, const std::string& path) {
    if (T* found = runtime.Assets().Find<T>(path)) return *found;
    return runtime.Assets().Create<T>(path);
}

glm::vec2 Point(const DesignerData& designer, const std::string& key) {
    // A list that is too short or has a negative entry fails in here; the check below catches one
    // that is too long. [60, 40] gives x 60, y 40.
    const std::vector<int32_t> point = designer.GetIntList(kFile, key, {.min = 0}, 2);
    if (point.size() != 2) designer.Fail(kFile, key, "must be two numbers: x and y");
    return {static_cast<float>(point[0]), static_cast<float>(point[1])};
}

// A coin on the ground: a gold disc with a raised rim round a sunken face, that falls and
// bounces, then flies to the counter. It glows a little, so it reads as gold by night too.
void BuildGroundCoin(Engine::GameObject& root, Money3DRuntimeSet& set, Tolvane::Core::ObjectPool& flyingCoins,
                     float size) {
    Engine::Runtime& runtime = root.GetRuntime();
    const auto cylinder = Engine::Primitives::Shared(Engine::Primitives::Shape::Cylinder);
    auto& rim = Engine::Figures::AddShape(runtime, "Rim", cylinder, kCoinRim, &root.GetTransform(), {},
                                          {size, size * 0.16f, size});
    // Narrower than the rim but thicker, so its flat sides are not buried inside the rim: at size
    // 0.5 the face is 0.39 wide and 0.1 thick, the rim 0.5 wide and 0.08 thick.
    auto& face = Engine::Figures::AddShape(runtime, "Face", cylinder, kGold, &root.GetTransform(), {},
                                           {size * 0.78f, size * 0.2f, size * 0.78f});
    // Both parts glow in 35 percent of the face's gold, the rim included.
    for (Engine::MeshRenderer* part : {&rim, &face})
        part->GetMaterial(0).emission = {kGold.r * 0.35f, kGold.g * 0.35f, kGold.b * 0.35f, 1.0f};
    root.SetLayer(BattleLayers::Coin);
    // A sphere of half the coin's size stands in for the flat disc in physics, so its reach is the
    // same whichever way the coin lies.
    root.AddComponent<Engine::SphereCollider>().SetRadius(size * 0.5f);
    root.AddComponent<Engine::Rigidbody>().SetMass(0.1f);
    auto& coin = root.AddComponent<Money3D>();
    coin.runtimeSet = &set;
    coin.money2DPool = &flyingCoins;
}

// A flying icon on a screen canvas of its own, above the battle screen, anchored at `anchor` of
// the safe area, as the counters it flies to are.
Engine::RectTransform& BuildFlyingImage(Engine::GameObject& root, glm::vec2 anchor, const char* icon) {
    Engine::Runtime& runtime = root.GetRuntime();
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>().sortingOrder = 50;
    Engine::GameObject& imageObject = runtime.CreateGameObject("Image", &Ui::SafeArea(runtime, root.GetTransform()));
    auto& rect = imageObject.AddComponent<Engine::RectTransform>();
    rect.Set(anchor, {0.0f, 0.0f}, {44.0f, 44.0f});
    auto& image = imageObject.AddComponent<Engine::Image>();
    image.sprite = icon;
    // The icon passes over the screen's controls, so it must not take the presses meant for them.
    image.raycastTarget = false;
    // The image's rectangle, not the root's: the root carries the canvas, and the image is the
    // part that flies.
    return rect;
}

}  // namespace

// The burster and the reward manager keep addresses taken from saveData and upgrades, so those
// objects must live as long as the assets made here.
EconomyAssets CreateEconomyAssets(Engine::Runtime& runtime, const DesignerData& designer,
                                  Tolvane::Core::SaveDataVariable& saveData, const UpgradeAssets& upgrades) {
    auto& registry = runtime.Assets();
    EconomyAssets assets{
        .moneyBurster = registry.Create<MoneyBurster>("Economy/MoneyBurster"),
        .money2DSet = registry.Create<Money2DRuntimeSet>("Economy/Money2DRuntimeSet"),
        .money3DSet = registry.Create<Money3DRuntimeSet>("Economy/Money3DRuntimeSet"),
        .money3DPool = registry.Create<Tolvane::Core::ObjectPool>("Pools/Money3D"),
        .money2DPool = registry.Create<Tolvane::Core::ObjectPool>("Pools/Money2D"),
        .tool2DPool = registry.Create<Tolvane::Core::ObjectPool>("Pools/Tool2D"),
        .rewardManager = registry.Create<RewardManager>("Economy/RewardManager"),
        .boostMultiplier = FindOrCreate<Tolvane::Core::FloatVariable>(runtime, "Variables/BoostMultiplier"),
        .waveState = FindOrCreate<WaveStateVariable>(runtime, "Variables/WaveState"),
        .isTowerFull = FindOrCreate<Tolvane::Core::BoolVariable>(runtime, "Variables/IsTowerFull"),
        .canMergeLevel = FindOrCreate<Tolvane::Core::IntVariable>(runtime, "Variables/CanMergeLevel"),
        .moneyCounterPosition = Point(designer, "moneyCounter"),
        .toolCounterPosition = Point(designer, "toolCounter"),
    };
    // Applied whether the variable was found or just created, so the multiplier starts at 1, which
    // leaves an amount unchanged.
    assets.boostMultiplier.SetInitialValue(1.0f);
    // Stored so that FindEconomyAssets can return the places without the designer's data.
    auto& places = registry.Create<CounterPlaces>("Economy/CounterPlaces");
    places.money = assets.moneyCounterPosition;
    places.tools = assets.toolCounterPosition;

    const int32_t totalLimit = designer.GetInt(kFile, "totalLimit", {.min = 3});
    const int32_t quota = designer.GetInt(kFile, "quotaOn2D", {.min = 0});
    // The quota has to stay strictly below the total: with a total of 10, a quota of 9 passes and
    // 10 fails.
    if (quota >= totalLimit) designer.Fail(kFile, "quotaOn2D", "must be below totalLimit");
    MoneyBurster& burster = assets.moneyBurster;
    burster.totalLimit = totalLimit;
    burster.quotaOn2D = quota;
    burster.saveData = &saveData;
    // Only the address is needed here, so the pool can get its template and size further down.
    burster.money3DPool = &assets.money3DPool;
    burster.money2DRuntimeSet = &assets.money2DSet;
    burster.money3DRuntimeSet = &assets.money3DSet;

    const float coinSize = designer.GetFloat(kFile, "coinSize", {.min = 0.05, .max = 2.0});
    auto& groundCoin = registry.Create<Engine::ObjectTemplate>("Templates/Money3D");
    // The set and the pool are captured by reference and must outlive the template. The size is
    // copied, as it is a local of this function. It has been read and checked already, so a bad
    // value fails here and not when a coin is built.
    groundCoin.SetBuilder([&set = assets.money3DSet, &flying = assets.money2DPool, coinSize](Engine::GameObject& root) {
        BuildGroundCoin(root, set, flying, coinSize);
    });
    auto& flyingCoin = registry.Create<Engine::ObjectTemplate>("Templates/Money2D");
    flyingCoin.SetBuilder([&set = assets.money2DSet, target = assets.moneyCounterPosition](Engine::GameObject& root) {
        Engine::RectTransform& image = BuildFlyingImage(root, {0.0f, 1.0f}, Icons::kCoin);
        auto& coin = root.AddComponent<Money2D>();
        coin.runtimeSet = &set;
        coin.imageTransform = image;
        // Anchored to the top left, where y points up, so the distance down becomes negative: a
        // place of (60, 40) gives the target (60, -40).
        coin.target = {target.x, -target.y};
    });
    auto& flyingTool = registry.Create<Engine::ObjectTemplate>("Templates/Tool2D");
    flyingTool.SetBuilder([target = assets.toolCounterPosition](Engine::GameObject& root) {
        Engine::RectTransform& image = BuildFlyingImage(root, {1.0f, 1.0f}, Icons::kTools);
        auto& tool = root.AddComponent<Tool2D>();
        tool.imageTransform = image;
        // Anchored to the top right, so both directions inwards are negative: (60, 40) gives (-60,
        // -40).
        tool.target = {-target.x, -target.y};
    });

    assets.money3DPool.SetTag("Money3D");
    assets.money3DPool.SetTemplate(groundCoin);
    // A start size of 0 is accepted for each of the three pools; a negative one throws.
    assets.money3DPool.SetStartSize(designer.GetInt(kFile, "groundCoinPoolSize", {.min = 0}));
    assets.money2DPool.SetTag("Money2D");
    assets.money2DPool.SetTemplate(flyingCoin);
    assets.money2DPool.SetStartSize(designer.GetInt(kFile, "flyingCoinPoolSize", {.min = 0}));
    assets.tool2DPool.SetTag("Tool2D");
    assets.tool2DPool.SetTemplate(flyingTool);
    assets.tool2DPool.SetStartSize(designer.GetInt(kFile, "flyingToolPoolSize", {.min = 0}));

    assets.rewardManager.soldierBuyUpgradeEntity = &upgrades.soldierBuy;
    assets.rewardManager.isTowerFull = &assets.isTowerFull;
    assets.rewardManager.boostMultiplier = &assets.boostMultiplier;
    return assets;
}

EconomyAssets FindEconomyAssets(Engine::Runtime& runtime) {
    auto& registry = runtime.Assets();
    auto* burster = registry.Find<MoneyBurster>("Economy/MoneyBurster");
    // The one check stands for all the lookups below, which are dereferenced without a test. An
    // asset added to this list must therefore also be created in CreateEconomyAssets, under
    // exactly the same path and type. A missing burster is a mistake in the order of calls, not in
    // the designer's data, hence the logic_error.
    if (!burster) throw std::logic_error("FindEconomyAssets: CreateEconomyAssets has not run");
    const auto* places = registry.Find<CounterPlaces>("Economy/CounterPlaces");
    return EconomyAssets{
        .moneyBurster = *burster,
        .money2DSet = *registry.Find<Money2DRuntimeSet>("Economy/Money2DRuntimeSet"),
        .money3DSet = *registry.Find<Money3DRuntimeSet>("Economy/Money3DRuntimeSet"),
        .money3DPool = *registry.Find<Tolvane::Core::ObjectPool>("Pools/Money3D"),
        .money2DPool = *registry.Find<Tolvane::Core::ObjectPool>("Pools/Money2D"),
        .tool2DPool = *registry.Find<Tolvane::Core::ObjectPool>("Pools/Tool2D"),
        .rewardManager = *registry.Find<RewardManager>("Economy/RewardManager"),
        .boostMultiplier = *registry.Find<Tolvane::Core::FloatVariable>("Variables/BoostMultiplier"),
        .waveState = *registry.Find<WaveStateVariable>("Variables/WaveState"),
        .isTowerFull = *registry.Find<Tolvane::Core::BoolVariable>("Variables/IsTowerFull"),
        .canMergeLevel = *registry.Find<Tolvane::Core::IntVariable>("Variables/CanMergeLevel"),
        .moneyCounterPosition = places->money,
        .toolCounterPosition = places->tools,
    };
}

}  // namespace Content
