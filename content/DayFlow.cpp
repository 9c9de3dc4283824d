#include "content/DayFlow.h"

#include "content/EconomyAssets.h"
#include "content/SoundAssets.h"
#include "content/ui/IconSet.h"
#include "content/ui/UiParts.h"

#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/economy/Money2D.h"
#include "game/economy/Tool2D.h"
#include "game/enemies/WaveController.h"
#include "game/progression/AreaClearHandler.h"
#include "game/progression/DayOpeningScreen.h"
#include "game/progression/FogController.h"
#include "game/progression/LightController.h"
#include "game/progression/SpotlightController.h"
#include "game/progression/TimeLapseController.h"
#include "game/progression/TimeLapseHeader.h"
#include "game/tweening/TolTween.h"
#include "game/ui/hud/DayBar.h"
#include "game/ui/hud/ZoneBar.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FigureClips.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>

namespace Content {
namespace {

using namespace Ui;

constexpr const char* kFile = "dayflow/dayflow.json";
constexpr float kOpeningSeconds = 2.5f;  // the "DAY n" label at the level's start
// Canvas units from the safe area's top to the time headers' top: below the day bar (12 down, its
// progress 76 under that and 16 tall) when it has slid down (DayBar::kSlide) and grown by a tenth.
constexpr float kHeaderTop = 12.0f + (76.0f + 16.0f) * 1.1f + DayBar::kSlide + 14.0f;

// --- designer data -------------------------------------------------------------------------------

template <size_t N>
std::array<float, N> Numbers(const DesignerData& designer, const nlohmann::json& value, const std::string& key,
                             float min, float max) {
    // The count is checked before the loop, so that value[i] stays inside the array. The code
    // relies on Fail not returning: the lines after it index and convert without testing again.
    if (!value.is_array() || value.size() != N)
        designer.Fail(kFile, key, "needs " + std::to_string(N) + " numbers");
    std::array<float, N> result{};
    for (size_t i = 0; i < N; ++i) {
        if (!value[i].is_number()) designer.Fail(kFile, key, "needs numbers");
        result[i] = value[i].get<float>();
        // Both limits are allowed: with 0 ... 1, a part of exactly 1 passes and 1.01 is refused.
        if (result[i] < min || result[i] > max)
            designer.Fail(kFile, key, "a value is outside " + std::to_string(min) + " ... " + std::to_string(max));
    }
    return result;
}

// Four entries, one per time of day.
const nlohmann::json& FourTimes(const DesignerData& designer, const std::string& key) {
    // Only the outer count is checked here. What the four entries hold is left to the callers:
    // Numbers checks the numeric ones, and LoadDayFlowDesign checks that the header names are
    // texts.
    const nlohmann::json& value = designer.GetValue(kFile, key);
    if (!value.is_array() || value.size() != 4) designer.Fail(kFile, key, "needs 4 entries (morning, noon, evening, night)");
    return value;
}

std::array<Engine::Color, 4> Colors(const DesignerData& designer, const std::string& key) {
    const nlohmann::json& value = FourTimes(designer, key);
    std::array<Engine::Color, 4> colors{};
    for (size_t i = 0; i < 4; ++i) {
        // The file gives red, green and blue only; alpha is fixed at 1. An entry [0.5, 0.4, 0.3]
        // becomes the colour (0.5, 0.4, 0.3, 1).
        const auto rgb = Numbers<3>(designer, value[i], key, 0.0f, 1.0f);
        colors[i] = Engine::Color{rgb[0], rgb[1], rgb[2], 1.0f};
    }
    return colors;
}

// One range for all the reward numbers, 0 to 1,000,000, so that neither a base nor an increase can
// be set below zero.
int32_t Amount(const DesignerData& designer, const std::string& key) { return designer.GetInt(kFile, key, {0.0, 1e6}); }

// --- assets shared by every level scene ----------------------------------------------------------

struct DayFlowShared {
    bool loaded = false;
    // Kept by value for as long as the shared state lives; AddDayFlow copies from it into each
    // level's components.
    DayFlowDesign design;
    FogController* fog = nullptr;
    const Tolvane::Core::SoundEntity* waveClearSound = nullptr;
    const Tolvane::Core::SoundEntity* areaClearSound = nullptr;
    const Tolvane::Core::SoundEntity* timeLapseSound = nullptr;
    Tolvane::Core::FloatVariable* cameraDistance = nullptr;
    Tolvane::Core::IntVariable* lastUnlockedSoldierLevel = nullptr;
};

template <class T>
T& FindOrCreate(Engine::Runtime& runtime, const std::string& path) {
    // Looks before it creates, so that users of the same path and type share one object. A second
    // variable under the path would leave listeners on one and writers on the other.
    if (T* found = runtime.Assets().Find<T>(path)) return *found;
    return runtime.Assets().Create<T>(path);
}

// The path stands in this one place because two functions depend on it: ConfigureFog gives the
// variable to the fog, and AddDayFlow listens to the same one for changes.
Tolvane::Core::FloatVariable& CameraDistance(Engine::Runtime& runtime) {
    return FindOrCreate<Tolvane::Core::FloatVariable>(runtime, "Variables/CameraDistance");
}

// Does its work on the first call and returns the kept result afterwards, so a later level does
// not read the JSON or look up the sounds again.
DayFlowShared& Shared(Engine::Runtime& runtime, const GameAssets& assets) {
    DayFlowShared& shared = runtime.Global<DayFlowShared>();
    if (shared.loaded) return shared;
    const DesignerData designer{DefaultAssetsFolder()};
    shared.design = LoadDayFlowDesign(designer);
    shared.waveClearSound = &SoundNamed(runtime, designer, kFile, "waveClearSound");
    shared.areaClearSound = &SoundNamed(runtime, designer, kFile, "areaClearSound");
    shared.timeLapseSound = &SoundNamed(runtime, designer, kFile, "timeLapseSound");
    shared.cameraDistance = &CameraDistance(runtime);
    shared.lastUnlockedSoldierLevel = &FindOrCreate<Tolvane::Core::IntVariable>(runtime, "Variables/LastUnlockedSoldierLevel");
    // Taken from the assets of the call that loads. Later calls return this same controller
    // without looking at their own `assets`.
    shared.fog = &assets.fogController;
    // Comes after the sounds and variables above are found or made, so that they are among the
    // assets when it runs.
    runtime.Assets().EnableAll();
    // Set last on purpose: if a load above throws, the flag stays false and the next call goes
    // through the whole load again.
    shared.loaded = true;
    return shared;
}

// The scene's first light of `type`, or a new one.
Engine::Light& SceneLight(Engine::Runtime& runtime, Engine::LightType type, const char* name) {
    // Lights of the right type in another loaded scene are passed over. The first match is
    // returned as it is, with its own place and settings.
    for (Engine::Light* light : runtime.FindObjectsOfType<Engine::Light>(true))
        if (light->type == type && &light->GetGameObject().GetScene() == &runtime.ActiveScene()) return *light;
    auto& light = runtime.CreateGameObject(name).AddComponent<Engine::Light>();
    light.type = type;
    // Only a new spot light is placed here: 12 units up over the origin, turned by 90 degrees,
    // with a range of 25, a little over twice its height. The directional light gets its colour,
    // rotation and intensity from the LightController in AddDayFlow.
    if (type == Engine::LightType::Spot) {
        light.GetTransform().SetPosition({0.0f, 12.0f, 0.0f});
        light.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        light.spotAngle = 50.0f;
        light.range = 25.0f;
        light.intensity = 2.0f;
    }
    return light;
}

// Flies reward shares with the pooled images of `Image` (money or tools), each credited on arrival.
// An image the pool cannot give still pays its share.
template <class Image>
AreaClearHandler::RewardFlight FlightWith(Tolvane::Core::ObjectPool& pool) {
    // The function keeps a reference to the pool, not a copy, so the pool must outlive every
    // flight started through it.
    return [&pool](glm::vec2 start, glm::vec2 mid, std::function<void()> arrived) {
        // The callback goes to exactly one place: moved into the image when there is one,
        // otherwise called here at once. It must not be moved before the pool has answered, or the
        // other branch would call an empty function.
        if (auto* image = pool.Get<Image>(glm::vec3{0.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f}))
            image->GoUIWithBurstMove(start, mid, std::move(arrived));
        else
            arrived();
    };
}

// Under the economy's counters and buttons (10), the day-clear screen over them: it waits for the
// player's claim, and nothing else may be tapped meanwhile.
constexpr int kDayFlowOrder = 1;
constexpr int kDayClearOrder = 11;

}  // namespace

// Index i means the same time of day in every table: 0 morning, 1 noon, 2 evening, 3 night. A new
// table has to keep this order to match the others.
DayFlowDesign LoadDayFlowDesign(const DesignerData& designer) {
    DayFlowDesign design;
    design.fogColors = Colors(designer, "fogColors");
    design.lightColors = Colors(designer, "lightColors");
    const nlohmann::json& offsets = FourTimes(designer, "fogDistanceOffsets");
    const nlohmann::json& rotations = FourTimes(designer, "lightRotations");
    for (size_t i = 0; i < 4; ++i) {
        const auto offset = Numbers<2>(designer, offsets[i], "fogDistanceOffsets", -1000.0f, 10000.0f);
        // Numbers has checked each distance alone; this compares the pair. [10, 60] passes, while
        // [10, 10] and [60, 10] are refused although their numbers are in range.
        if (offset[1] <= offset[0]) designer.Fail(kFile, "fogDistanceOffsets", "the fog must end after it starts");
        design.fogDistanceOffsets[i] = {offset[0], offset[1]};
        const auto angles = Numbers<3>(designer, rotations[i], "lightRotations", -360.0f, 360.0f);
        design.lightRotations[i] = {angles[0], angles[1], angles[2]};
    }
    // Here the four entries are plain numbers, so the outer array itself goes to Numbers, which
    // adds the check of type and of the range 0 ... 8.
    design.lightIntensities = Numbers<4>(designer, FourTimes(designer, "lightIntensities"), "lightIntensities", 0.0f, 8.0f);
    const nlohmann::json& names = FourTimes(designer, "headerNames");
    for (size_t i = 0; i < 4; ++i) {
        // Any text passes, an empty one too. AddDayFlow uses it both as the label and as the name
        // of the label's object.
        if (!names[i].is_string()) designer.Fail(kFile, "headerNames", "needs 4 texts");
        design.headerNames[i] = names[i].get<std::string>();
    }
    // One duration serves the fog, the light, the headers and the time lapse, so that they change
    // together. The lower limit of 0.1 keeps it above zero.
    design.transitionDuration = designer.GetFloat(kFile, "transitionDuration", {0.1, 30.0});
    // The rewards come in pairs, a base and an increase, for money and for tools, per wave and per
    // day. They pass unchanged to the AreaClearHandler, so no sum is worked out here.
    design.baseMoneyPerWave = Amount(designer, "baseMoneyPerWave");
    design.moneyIncreasePerWave = Amount(designer, "moneyIncreasePerWave");
    design.baseToolPerWave = Amount(designer, "baseToolPerWave");
    design.toolIncreasePerWave = Amount(designer, "toolIncreasePerWave");
    design.baseMoneyPerDay = Amount(designer, "baseMoneyPerDay");
    design.moneyIncreasePerDay = Amount(designer, "moneyIncreasePerDay");
    design.baseToolPerDay = Amount(designer, "baseToolPerDay");
    design.toolIncreasePerDay = Amount(designer, "toolIncreasePerDay");
    return design;
}

// Replaces the fog's tables rather than adding to them, so it can be called again with the same or
// another design. The controller keeps a pointer to `zones`, which must outlive its use.
void ConfigureFog(Engine::Runtime& runtime, FogController& fog, const DayFlowDesign& design, ZoneManager& zones) {
    // The distance comes from the shared variable instead of a constant, so that the fog can
    // follow the camera. The duration below stays a constant from the design.
    fog.cameraDistance.UseConstant = false;
    fog.cameraDistance.Variable = &CameraDistance(runtime);
    fog.fogColors.assign(design.fogColors.begin(), design.fogColors.end());
    fog.fogDistanceOffsets.assign(design.fogDistanceOffsets.begin(), design.fogDistanceOffsets.end());
    fog.zoneManager = &zones;
    fog.duration.ConstantValue = design.transitionDuration;
}

DayFlowControls& AddDayFlow(Engine::Runtime& runtime, const GameAssets& assets, const DayFlowBattle& battle) {
    DayFlowShared& shared = Shared(runtime, assets);
    const DayFlowDesign& design = shared.design;
    ZoneManager& zones = assets.zoneManager;
    // Without the battle's HUD, a screen canvas of its own over the battle; the HUD in its safe area.
    Engine::Transform& safe =
        SafeArea(runtime, battle.canvas ? *battle.canvas : ScreenCanvas(runtime, "DayFlowHUD", kDayFlowOrder));
    WaveController& waves = battle.waveController;

    Engine::GameObject& root = runtime.CreateGameObject("DayFlow");
    auto& controls = root.AddComponent<DayFlowControls>();
    controls.waveController = &waves;
    controls.tower = battle.tower;
    controls.barrier = battle.barrier;

    // The level's preparation sets the fog for the time of day; it keeps its place as the camera
    // moves in and out.
    FogController& fog = *shared.fog;
    shared.cameraDistance->OnValueChanged.Add(root, 1, [&fog](float, float) { fog.OnDistanceChanged(); });

    Engine::Light& sun = SceneLight(runtime, Engine::LightType::Directional, "Directional Light");
    auto& light = sun.GetGameObject().AddComponent<LightController>();
    light.zoneManager = &zones;
    light.lightColors.assign(design.lightColors.begin(), design.lightColors.end());
    light.lightRotations.assign(design.lightRotations.begin(), design.lightRotations.end());
    light.lightIntensities.assign(design.lightIntensities.begin(), design.lightIntensities.end());
    light.transitionDuration.ConstantValue = design.transitionDuration;
    light.Initialize();  // awake before its tables were set when the scene woke it already

    auto& spotlight = root.AddComponent<SpotlightController>();
    spotlight.zoneManager = &zones;
    spotlight.spotlight = &SceneLight(runtime, Engine::LightType::Spot, "Spotlight");

    // The HUD: day bar, zone bar, opening label. The day stands between the money and tools
    // counters, its progress and the zone's days under it, clear of the settings gear.
    Engine::GameObject& dayBarObject =
        Rect(runtime, "DayBar", safe, {0.5f, 1.0f}, {0.0f, -12.0f}, {300.0f, 100.0f}, {0.5f, 1.0f});
    auto& dayBar = dayBarObject.AddComponent<DayBar>();
    dayBar.container = dayBarObject.GetComponent<Engine::RectTransform>();
    dayBar.zoneManager = &zones;
    dayBar.percent = waves.waveCleanPercentage;
    Engine::GameObject& sliderObject =
        Rect(runtime, "Progress", dayBarObject.GetTransform(), {0.5f, 1.0f}, {0.0f, -76.0f}, {300.0f, 16.0f}, {0.5f, 1.0f});
    auto& track = sliderObject.AddComponent<Engine::Image>();
    track.color = {0.15f, 0.15f, 0.2f, 0.8f};
    Shaped(track, Shape::Pill);
    track.raycastTarget = false;  // it only shows: taps go on to the battlefield
    Engine::GameObject& fill = Rect(runtime, "Fill", sliderObject.GetTransform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill.GetComponent<Engine::RectTransform>()->Stretch();
    Shaped(fill.AddComponent<Engine::Image>(), Shape::Pill).color = {1.0f, 0.78f, 0.2f, 1.0f};
    auto& slider = sliderObject.AddComponent<Engine::Slider>();
    slider.fillRect = fill.GetComponent<Engine::RectTransform>();
    slider.SetInteractable(false);
    dayBar.slider = &slider;
    dayBar.dayText = &AddText(
        Rect(runtime, "DayText", dayBarObject.GetTransform(), {0.5f, 1.0f}, {0.0f, 0.0f}, {116.0f, 56.0f}, {0.5f, 1.0f}), "",
        34.0f);
    waves.onWaveClearPercentChanged.Add(dayBar, &DayBar::SetPercent);
    // While a wave is fought the day's progress comes down into the battle and grows; it goes
    // back up under the counters once the wave is cleared.
    waves.onWaveStarted.AddPersistent(dayBar, &DayBar::GoDown);
    waves.onWaveStarted.AddPersistent(dayBar, &DayBar::ScaleUp);
    waves.onWaveCleared.AddPersistent(dayBar, &DayBar::GoUp);
    waves.onWaveCleared.AddPersistent(dayBar, &DayBar::ScaleDown);

    const int bars = std::clamp(zones.Zone >= 1 ? zones.ZoneLength() : 1, 1, 12);
    Engine::GameObject& zoneBarObject = Rect(runtime, "ZoneBar", safe, {0.5f, 1.0f}, {0.0f, -118.0f}, {bars * 28.0f, 16.0f});
    zoneBarObject.SetActive(false);
    for (int i = 0; i < bars; ++i)
        Rect(runtime, "Day" + std::to_string(i + 1), zoneBarObject.GetTransform(), {0.0f, 0.5f}, {14.0f + 28.0f * i, 0.0f},
             {22.0f, 12.0f})
            .AddComponent<Engine::Image>()
            .cornerRadius = 4.0f;
    auto& zoneBar = zoneBarObject.AddComponent<ZoneBar>();
    zoneBar.zoneManager = &zones;
    zoneBar.barContainer = &zoneBarObject.GetTransform();
    zoneBarObject.SetActive(true);

    Engine::GameObject& opening = Rect(runtime, "DayOpening", safe, {0.5f, 0.5f}, {0.0f, 70.0f}, {420.0f, 100.0f});
    auto& openingScreen = opening.AddComponent<DayOpeningScreen>();
    openingScreen.zoneManager = &zones;
    openingScreen.tmpro = &opening.AddComponent<Engine::Text>();
    openingScreen.tmpro->fontSize = 64.0f;
    openingScreen.tmpro->color = {1.0f, 1.0f, 1.0f, 1.0f};
    controls.dayOpening = &opening;
    Engine::Ref<Engine::GameObject> openingRef = opening;
    Tolvane::Tweening::TolTween::DelayedCall(runtime, kOpeningSeconds, [openingRef] {
        if (openingRef) openingRef->SetActive(false);
    });

    // The time lapse and its headers. The headers rise into their place, which the animator's
    // clip measures from: a place of their own keeps them where the layout puts them. The rise
    // runs in real time, as the header at the level's start comes during the tutorial's pause.
    // Placed from the top, under the day's progress where it comes down during a wave, on every
    // screen's height: a header from the middle met the lowered bar on the shorter screens.
    Engine::GameObject& headerPlace = Rect(runtime, "TimeHeaderPlace", safe, {0.5f, 1.0f}, {0.0f, -kHeaderTop}, {420.0f, 80.0f},
                                           {0.5f, 1.0f});
    Engine::GameObject& headerObject =
        Rect(runtime, "TimeHeaders", headerPlace.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 80.0f});
    auto& headerRise = headerObject.AddComponent<Engine::Animator>();
    headerRise.controller = Engine::FigureClips::PanelController();
    headerRise.unscaledTime = true;
    auto& header = headerObject.AddComponent<TimeLapseHeader>();
    header.transitionDuration.ConstantValue = design.transitionDuration;
    for (size_t i = 0; i < 4; ++i) {
        Engine::Text& text = AddText(Rect(runtime, design.headerNames[i], headerObject.GetTransform(), {0.5f, 0.5f},
                                          {0.0f, 0.0f}, {420.0f, 80.0f}),
                                     design.headerNames[i], 52.0f);
        text.GetGameObject().SetActive(false);
        header.timeHeaders.push_back(&text.GetGameObject());
    }
    // A wave that starts while a header still shows ends its announcement: the day bar comes down
    // where the header stands.
    waves.onWaveStarted.AddPersistent(header, 0, [&header] {
        for (Engine::GameObject* shown : header.timeHeaders)
            if (shown) shown->SetActive(false);
    });
    auto& timeLapse = root.AddComponent<TimeLapseController>();
    timeLapse.fogController = &fog;
    timeLapse.zoneManager = &zones;
    timeLapse.transitionDuration.ConstantValue = design.transitionDuration;
    timeLapse.timeLapseHeader = &header;
    timeLapse.soundManager = &assets.sounds.soundManager;
    timeLapse.sound = shared.timeLapseSound;
    controls.timeLapse = &timeLapse;

    // The start control.
    controls.startWaveButton = &TextButton(runtime, "StartWave", safe, {0.5f, 0.0f}, {0.0f, 85.0f}, {300.0f, 90.0f},
                                           "START WAVE", {0.2f, 0.62f, 0.3f, 1.0f}, 34.0f);
    controls.startWaveButton->OnClick().AddPersistent(controls, &DayFlowControls::OnStartPressed);

    // The area-clear panel: the banner and the day-clear screen.
    auto& areaClear = root.AddComponent<AreaClearHandler>();
    areaClear.baseMoneyPerWave = design.baseMoneyPerWave;
    areaClear.moneyIncreasePerWave = design.moneyIncreasePerWave;
    areaClear.baseToolPerWave = design.baseToolPerWave;
    areaClear.toolIncreasePerWave = design.toolIncreasePerWave;
    areaClear.baseMoneyPerDay = design.baseMoneyPerDay;
    areaClear.moneyIncreasePerDay = design.moneyIncreasePerDay;
    areaClear.baseToolPerDay = design.baseToolPerDay;
    areaClear.toolIncreasePerDay = design.toolIncreasePerDay;
    areaClear.zoneManager = &zones;
    areaClear.sceneManager = &assets.sceneManager;
    areaClear.saveData = &assets.saveData;
    areaClear.soldierUnlockTable = &assets.soldierUnlockTable;
    areaClear.lastUnlockedSoldierLevel = shared.lastUnlockedSoldierLevel;
    areaClear.soundManager = &assets.sounds.soundManager;
    areaClear.waveClearSound = shared.waveClearSound;
    areaClear.areaClearSound = shared.areaClearSound;
    try {
        const EconomyAssets economy = FindEconomyAssets(runtime);
        areaClear.moneyFlight = FlightWith<Money2D>(economy.money2DPool);
        areaClear.toolFlight = FlightWith<Tool2D>(economy.tool2DPool);
    } catch (const std::logic_error&) {
        // A game without the flying images: the rewards are credited at once.
    }
    Engine::GameObject& banner = Rect(runtime, "WaveCleared", safe, {0.5f, 0.5f}, {0.0f, 60.0f}, {460.0f, 110.0f});
    areaClear.waveClearEffect = &banner;
    areaClear.waveClearText =
        &AddText(Rect(runtime, "Text", banner.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 110.0f}), "WAVE CLEARED!", 56.0f)
             .GetTransform();
    banner.SetActive(false);

    // The whole screen dims and takes the taps; the card carries the reward and the claims.
    Engine::GameObject& dim = Stretched(runtime, "DayClearScreen", ScreenCanvas(runtime, "DayClearCanvas", kDayClearOrder));
    dim.AddComponent<Engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
    Engine::GameObject& screen =
        Rect(runtime, "Card", SafeArea(runtime, dim.GetTransform()), {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 560.0f});
    Shaped(Fill(screen, {0.08f, 0.1f, 0.16f, 1.0f}, Taps::Catch), Shape::Card);
    areaClear.dayClearScreen = &dim;
    Engine::Transform& board = screen.GetTransform();
    areaClear.dayText = &AddText(Rect(runtime, "DayText", board, {0.5f, 1.0f}, {0.0f, -90.0f}, {440.0f, 130.0f}), "", 52.0f);
    // Each reward under its icon, on a plate of its own.
    for (const float x : {-110.0f, 110.0f})
        Shaped(Fill(Rect(runtime, x < 0.0f ? "MoneyPlate" : "ToolPlate", board, {0.5f, 0.5f}, {x, 20.0f}, {200.0f, 150.0f}),
                    {0.0f, 0.0f, 0.0f, 0.25f}, Taps::PassThrough),
               Shape::Box);
    Icon(runtime, Icons::kCoin, board, {0.5f, 0.5f}, {-110.0f, 55.0f}, 64.0f);
    Icon(runtime, Icons::kTools, board, {0.5f, 0.5f}, {110.0f, 55.0f}, 64.0f);
    areaClear.moneyText = &AddText(Rect(runtime, "Money", board, {0.5f, 0.5f}, {-110.0f, -20.0f}, {190.0f, 56.0f}), "", 44.0f);
    areaClear.toolText = &AddText(Rect(runtime, "Tools", board, {0.5f, 0.5f}, {110.0f, -20.0f}, {190.0f, 56.0f}), "", 44.0f);
    areaClear.moneySpawnPosition = areaClear.moneyText->GetGameObject().GetComponent<Engine::RectTransform>();
    areaClear.toolSpawnPosition = areaClear.toolText->GetGameObject().GetComponent<Engine::RectTransform>();
    areaClear.claimButton = &TextButton(runtime, "ClaimThreefold", screen.GetTransform(), {0.5f, 0.0f}, {0.0f, 170.0f},
                                        {320.0f, 90.0f}, "CLAIM x3", {0.85f, 0.55f, 0.1f, 1.0f}, 34.0f);
    IconAtRight(*areaClear.claimButton, Icons::kAdvert, 46.0f);
    areaClear.claimButtonNoThanks = &TextButton(runtime, "Claim", screen.GetTransform(), {0.5f, 0.0f}, {0.0f, 70.0f},
                                                {260.0f, kFingertip}, "NO THANKS", {0.3f, 0.32f, 0.38f, 1.0f}, 34.0f);
    areaClear.claimButton->OnClick().AddPersistent(areaClear, &AreaClearHandler::ClaimReward);
    areaClear.claimButtonNoThanks->OnClick().AddPersistent(areaClear, &AreaClearHandler::Claim);
    dim.SetActive(false);
    controls.areaClear = &areaClear;
    controls.claimThreefoldButton = areaClear.claimButton;
    controls.claimButton = areaClear.claimButtonNoThanks;

    // The loop itself.
    waves.onWaveCleared.AddPersistent(areaClear, &AreaClearHandler::ShowCorrectScreen);
    areaClear.onWaveClearEffectFinished.AddPersistent(timeLapse, &TimeLapseController::Animate);
    timeLapse.onTimeLapseStarted.AddPersistent(light, &LightController::AnimateToTargetTime);
    timeLapse.onTimeLapseCompleted.AddPersistent(spotlight, &SpotlightController::OnTimeLapseCompleted);
    timeLapse.onTimeLapseCompleted.AddPersistent(dayBar, &DayBar::Initialize);
    timeLapse.onTimeLapseCompleted.AddPersistent(controls, &DayFlowControls::ShowStartControl);
    return controls;
}

}  // namespace Content
