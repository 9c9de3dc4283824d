/*
 * Builds the HUD for money and tools: two counters, the row of four phase buttons used during a
 * wave, and the upgrades button with its two-tab panel used between waves. Parts are made
 * inactive, given their components and references, joined by event listeners, and switched on
 * together at the end, so nothing wakes half wired. From then on the saved money and tools drive
 * the counters, prices and badge, while the wave state swaps the row for the upgrades button. The
 * economy assets must exist before BuildEconomyScreen is called.
 */
#include "content/EconomyScreen.h"

#include "content/EconomyAssets.h"
#include "content/battle/BattleAssets.h"
#include "content/ui/IconSet.h"
#include "content/ui/LockedMark.h"
#include "content/ui/UiParts.h"
#include "content/ui/UpgradeRowStatus.h"

#include "game/core/sound/SoundTable.h"
#include "game/ui/ClickAnimatedButton.h"
#include "game/ui/FreeSoldiersLabel.h"
#include "game/ui/MergeOffer.h"
#include "game/ui/UIListView.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Content {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using namespace Ui;

// The counters' boxes: nearly opaque with a light rim, so they hold against a dark night sky as
// well as a bright morning.
const Color kPanel{0.07f, 0.09f, 0.13f, 0.92f};
const Color kRim{0.82f, 0.86f, 0.94f, 0.85f};
const Color kButton{0.95f, 0.62f, 0.15f, 1.0f};
const Color kButtonDark{0.2f, 0.45f, 0.75f, 1.0f};
const Color kAdvert{0.62f, 0.3f, 0.85f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// --- small builders --------------------------------------------------------------------------

// A nested canvas: what UI elements show and hide.
Engine::Canvas& OwnCanvas(GameObject& object) { return object.AddComponent<Engine::Canvas>(); }

// The tap-catching image and the Button sit on the same object. Whatever is laid over them is
// filled with PassThrough, so that a finger on an icon or a price still presses the button.
Engine::Button& PushButton(GameObject& object, Color color) {
    Shaped(Fill(object, color, Taps::Catch), Shape::Button);
    return object.AddComponent<Engine::Button>();
}

// A button face that sinks while pressed.
GameObject& PressableFace(Engine::Runtime& runtime, GameObject& buttonObject, Engine::Button& button) {
    // The face is a child raised by kButtonDepth at its lower edge, which leaves a strip of the
    // button visible beneath it. Only the face is handed over as the container that moves, so
    // labels and icons must be parented to the returned object, not to the button, to sink with
    // it.
    GameObject& face = Stretched(runtime, "Face", buttonObject.GetTransform());
    face.GetComponent<RectTransform>()->offsetMin.y = kButtonDepth;
    auto& sink = buttonObject.AddComponent<ClickAnimatedButton>();
    sink.button = button;
    sink.container = *face.GetComponent<RectTransform>();
    sink.offset = kPressedSink;
    return face;
}

// A lock at the left of an info field, shown while its message says the upgrade is locked.
void AddLockedMark(Engine::Runtime& runtime, GameObject& infoField, Engine::Text& message) {
    constexpr float kLockSize = 26.0f;
    Engine::Image& lock = Icon(runtime, Icons::kLock, infoField.GetTransform(), {0.0f, 0.5f}, {kLockSize, 0.0f}, kLockSize);
    // Hidden from the start; LockedMark gets the message and the lock and decides from then on.
    // The room follows the lock's size: 26 units give 41.6.
    lock.GetGameObject().SetActive(false);
    auto& mark = infoField.AddComponent<LockedMark>();
    mark.message = message;
    mark.lock = lock.GetGameObject();
    mark.room = kLockSize * 1.6f;
}

// --- counters --------------------------------------------------------------------------------

struct Counter {
    Engine::Text& text;
    RectTransform& icon;
};

// A counter's box of kCounterSize, its icon at `iconPosition` (from the top corner `anchor` of the
// safe area) near the box's left end and its number filling the rest, shrunk to fit when long.
constexpr glm::vec2 kCounterSize{190.0f, 56.0f};
constexpr float kCounterIconInset = 28.0f;  // from the box's left edge to the icon's centre

Counter BuildCounter(Engine::Runtime& runtime, Engine::Transform& safe, const std::string& name, glm::vec2 anchor,
                     glm::vec2 iconPosition, const char* iconName) {
    // Works back from the icon to the box, because the icon's place is the fixed one. The shift is
    // 190 / 2 - 28 = 67 units: an icon at x = 40 puts the box's centre at 107 and its left edge at
    // 12, which is 28 units left of the icon's centre.
    const glm::vec2 boxCentre = iconPosition + glm::vec2{kCounterSize.x / 2.0f - kCounterIconInset, 0.0f};
    GameObject& back = Rect(runtime, name, safe, anchor, boxCentre, kCounterSize);
    Shaped(Fill(back, kRim, Taps::PassThrough), Shape::Box);
    // The rim is the outer box showing around this one, which is inset by 2.5 units on each side.
    Shaped(Fill(Stretched(runtime, "Inside", back.GetTransform(), 2.5f), kPanel, Taps::PassThrough), Shape::Box);
    // A child of the safe area rather than of the box, so its anchored position is exactly
    // `iconPosition`, the point where the flying coins or tools land.
    GameObject& icon = Rect(runtime, name + "Icon", safe, anchor, iconPosition, {46.0f, 46.0f});
    Fill(icon, kWhite, Taps::PassThrough).sprite = iconName;
    // The text starts at 56 units, twice the inset, so the icon's centre lies midway between the
    // box's edge and the text. The width left is 190 - 56 - 8 = 126 units, with 8 kept free at the
    // right end.
    const float textLeft = kCounterIconInset * 2.0f;
    GameObject& text = Rect(runtime, name + "Text", back.GetTransform(), {0.0f, 0.5f}, {textLeft, 0.0f},
                            {kCounterSize.x - textLeft - 8.0f, 50.0f}, {0.0f, 0.5f});
    return {AddText(text, "0", 34.0f, Engine::TextAlignment::MiddleLeft), *icon.GetComponent<RectTransform>()};
}

// --- phase buttons ---------------------------------------------------------------------------

struct PhaseParts {
    GameObject& root;
    Engine::Button& button;
    Engine::Text& name;
    GameObject& costField;
    Engine::Text& cost;
    GameObject& moneyIcon;
    GameObject& advertIcon;
    GameObject& infoField;
    Engine::Text& info;
};

// The phase buttons share the bottom row in four equal slots, so they spread with a wider screen
// rather than huddle in its middle; kSlotGap canvas units stand between neighbours.
constexpr int kSlots = 4;
constexpr float kSlotGap = 8.0f;

// Makes only the looks and the Button of a phase button, without the component that runs it, so
// the merge button can share them although its component has other fields. The cost and info
// fields take up the same place on the face, so just one of them should show at a time; the info
// field starts hidden. `slot` counts from 0 at the left and must stay below kSlots.
PhaseParts BuildPhaseParts(Engine::Runtime& runtime, GameObject& row, const std::string& name, int slot) {
    GameObject& root = Rect(runtime, name, row.GetTransform(), {0.5f, 0.0f}, {0.0f, 95.0f}, {124.0f, 150.0f});
    auto& slotRect = *root.GetComponent<RectTransform>();
    // Replaces the fixed width given above with a share of the row; the height stays. Slot 1 runs
    // from 0.25 to 0.5 of the row's width. Each side then gives up half the gap, 4 units, which
    // makes 8 between neighbours.
    slotRect.anchorMin.x = static_cast<float>(slot) / kSlots;
    slotRect.anchorMax.x = static_cast<float>(slot + 1) / kSlots;
    slotRect.offsetMin.x = kSlotGap / 2.0f;
    slotRect.offsetMax.x = -kSlotGap / 2.0f;
    OwnCanvas(root);
    Engine::Button& button = PushButton(root, kButton);
    GameObject& face = PressableFace(runtime, root, button);
    GameObject& nameObject = Rect(runtime, "Name", face.GetTransform(), {0.5f, 1.0f}, {0.0f, -38.0f}, {118.0f, 64.0f});
    Engine::Text& nameText = AddText(nameObject, "", 23.0f);
    GameObject& costField = Rect(runtime, "Cost", face.GetTransform(), {0.5f, 0.0f}, {0.0f, 34.0f}, {118.0f, 50.0f});
    Shaped(Fill(costField, Color{0.0f, 0.0f, 0.0f, 0.25f}, Taps::PassThrough), Shape::Box);
    GameObject& moneyIcon =
        Rect(runtime, "MoneyIcon", costField.GetTransform(), {0.0f, 0.5f}, {20.0f, 0.0f}, {30.0f, 30.0f});
    Fill(moneyIcon, kWhite, Taps::PassThrough).sprite = Icons::kCoin;
    GameObject& advertIcon =
        Rect(runtime, "AdIcon", costField.GetTransform(), {0.0f, 0.5f}, {20.0f, 0.0f}, {32.0f, 32.0f});
    Fill(advertIcon, kWhite, Taps::PassThrough).sprite = Icons::kAdvert;
    GameObject& costObject =
        Rect(runtime, "CostText", costField.GetTransform(), {0.0f, 0.5f}, {78.0f, 0.0f}, {76.0f, 46.0f});
    Engine::Text& cost = AddText(costObject, "", 28.0f);
    GameObject& infoField = Rect(runtime, "Info", face.GetTransform(), {0.5f, 0.0f}, {0.0f, 34.0f}, {118.0f, 50.0f});
    Engine::Text& info = AddText(Stretched(runtime, "InfoText", infoField.GetTransform()), "", 28.0f);
    AddLockedMark(runtime, infoField, info);
    infoField.SetActive(false);
    auto& free = root.AddComponent<AdvertPriceMark>();
    free.advertMark = advertIcon;
    free.price = cost;
    return {root, button, nameText, costField, cost, moneyIcon, advertIcon, infoField, info};
}

// Fills the fields that every PhaseButton shares. The upgrade is kept by address and has to
// outlive the button. The merge button does not pass through here; BuildEconomyScreen sets its
// fields one by one.
void Wire(PhaseButton& phase, const PhaseParts& parts, PhaseUpgradeEntity& upgrade) {
    phase.canvas = *parts.root.GetComponent<Engine::Canvas>();
    phase.phaseUpgrade = &upgrade;
    phase.button = parts.button;
    phase.nameText = parts.name;
    phase.costField = parts.costField;
    phase.costText = parts.cost;
    phase.imageMoney = parts.moneyIcon;
    phase.imageAD = parts.advertIcon;
    phase.infoField = parts.infoField;
    phase.infoText = parts.info;
}

template <class T>
T& BuildPhaseButton(Engine::Runtime& runtime, GameObject& row, const std::string& name, int slot,
                    PhaseUpgradeEntity& upgrade) {
    const PhaseParts parts = BuildPhaseParts(runtime, row, name, slot);
    // Made inactive, so that the component is wired before it wakes.
    parts.root.SetActive(false);
    // The object is still inactive on return. That leaves the caller time to set what a derived
    // button needs besides, such as the soldier button's save data, before the final loop of
    // BuildEconomyScreen switches it on.
    T& phase = parts.root.AddComponent<T>();
    Wire(phase, parts, upgrade);
    return phase;
}

// --- upgrade lists ---------------------------------------------------------------------------

void BuildUpgradeRow(GameObject& root) {
    // Runs as the builder of the row template and receives a bare object, so it has to add the
    // RectTransform itself. The row spans its parent's width and hangs from the top edge: with the
    // pivot at the top, the lower offset of -rowHeight is what gives it its height.
    Engine::Runtime& runtime = root.GetRuntime();
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.offsetMin = {0.0f, -UpgradePanelLook::rowHeight};
    rect.offsetMax = {0.0f, 0.0f};
    auto& canvas = OwnCanvas(root);
    Shaped(Fill(root, UpgradePanelLook::row, Taps::PassThrough), Shape::Box);
    GameObject& iconObject = Rect(runtime, "Icon", root.GetTransform(), {0.0f, 0.5f}, {42.0f, 0.0f}, {60.0f, 60.0f});
    Engine::Image& icon = Fill(iconObject, kWhite, Taps::PassThrough);  // the upgrade names its icon
    GameObject& nameObject = Rect(runtime, "Name", root.GetTransform(), {0.0f, 1.0f}, UpgradePanelLook::namePosition,
                                  UpgradePanelLook::nameSize, {0.0f, 0.5f});
    Engine::Text& name = AddText(nameObject, "", 25.0f, Engine::TextAlignment::MiddleLeft);
    GameObject& textObject = Rect(runtime, "Description", root.GetTransform(), {0.0f, 0.0f},
                                  UpgradePanelLook::descriptionPosition, UpgradePanelLook::descriptionSize, {0.0f, 0.5f});
    Engine::Text& description =
        AddText(textObject, "", 15.0f, Engine::TextAlignment::UpperLeft, UpgradePanelLook::description);
    // A long description shrinks from 15 down to 11 at the least, to stay within its field.
    description.minFontSize = 11.0f;
    GameObject& levelObject = Rect(runtime, "Level", root.GetTransform(), {1.0f, 1.0f}, UpgradePanelLook::levelPosition,
                                   UpgradePanelLook::levelSize, {1.0f, 0.5f});
    Engine::Text& level = AddText(levelObject, "", 19.0f, Engine::TextAlignment::MiddleRight, UpgradePanelLook::level);
    level.minFontSize = 12.0f;
    // The level stays on one line and may only shrink, from 19 to 12.
    level.wrap = false;

    GameObject& buyObject = Rect(runtime, "Buy", root.GetTransform(), {1.0f, 0.5f}, UpgradePanelLook::buyPosition,
                                 UpgradePanelLook::buySize);
    // The buy button has a canvas apart from the row's, so it can be shown or hidden while the
    // icon, name and description stay in view.
    OwnCanvas(buyObject);
    Engine::Button& button = PushButton(buyObject, kButtonDark);
    // The price and the message fill the same button, and the message starts hidden. Unlike the
    // other buttons here, this one has no sinking face, so both hang directly on the button.
    GameObject& costField = Stretched(runtime, "Cost", buyObject.GetTransform());
    GameObject& toolIcon =
        Rect(runtime, "ToolIcon", costField.GetTransform(), {0.0f, 0.5f}, {22.0f, 0.0f}, {30.0f, 30.0f});
    Fill(toolIcon, kWhite, Taps::PassThrough).sprite = Icons::kTools;
    Engine::Text& cost = AddText(
        Rect(runtime, "CostText", costField.GetTransform(), {0.0f, 0.5f}, {76.0f, 0.0f}, {84.0f, 50.0f}), "", 27.0f);
    GameObject& infoField = Stretched(runtime, "Info", buyObject.GetTransform());
    Engine::Text& info = AddText(Stretched(runtime, "InfoText", infoField.GetTransform()), "", 26.0f);
    AddLockedMark(runtime, infoField, info);
    infoField.SetActive(false);

    auto& buy = buyObject.AddComponent<UpgradeButton>();
    buy.canvas = *buyObject.GetComponent<Engine::Canvas>();
    buy.button = button;
    buy.costField = costField;
    buy.infoField = infoField;
    buy.moneyText = cost;
    buy.infoText = info;

    auto& item = root.AddComponent<UpgradeItem>();
    item.canvas = canvas;
    item.icon = icon;
    item.nameText = name;
    item.description = description;
    item.upgradeButton = buy;
    auto& status = root.AddComponent<UpgradeRowStatus>();
    status.item = item;
    status.level = level;
    status.description = description;
    status.descriptionColor = UpgradePanelLook::description;
    // A purchase spends the tools every row is priced in: the whole open list follows, not only
    // the row bought from.
    item.onUpgrade.AddPersistent(item, 0, [&item] {
        // The list is looked up at the moment of purchase, because this builder is given only the
        // row and knows no list. A row that stands outside a list skips this step.
        if (auto* list = item.GetGameObject().GetComponentInParent<UIUpgradeListView>()) list->UpdateRows();
    });
}

// Both lists are laid out over the same area of the panel, so the tab handlers must hide one
// before showing the other. The set and the row template are kept by address and must outlive the
// view. The returned view's object is inactive until the end of BuildEconomyScreen.
UIUpgradeListView& BuildList(Engine::Runtime& runtime, Engine::Transform& panel, const std::string& name,
                             UpgradeListEntityRuntimeSet& set, const Engine::ObjectTemplate& rowTemplate) {
    GameObject& root = Stretched(runtime, name, panel);
    auto& rect = *root.GetComponent<RectTransform>();
    rect.offsetMax = {-UpgradePanelLook::listInset, -UpgradePanelLook::listTop};
    rect.offsetMin = {UpgradePanelLook::listInset, 20.0f};
    OwnCanvas(root);
    GameObject& listObject = runtime.CreateGameObject("Rows", &root.GetTransform());
    auto& listRect = listObject.AddComponent<RectTransform>();
    listRect.anchorMin = {0.0f, 1.0f};
    listRect.anchorMax = {1.0f, 1.0f};
    listRect.pivot = {0.5f, 1.0f};
    auto& list = listObject.AddComponent<UIListView>();
    list.padding = UpgradePanelLook::rowGap;
    // Inactive before the view is added, so the view's canvas, template, set and list are in place
    // by the time it wakes.
    root.SetActive(false);
    auto& view = root.AddComponent<UIUpgradeListView>();
    view.canvas = *root.GetComponent<Engine::Canvas>();
    view.upgradeItemTemplate = &rowTemplate;
    view.upgradeEntitySet = &set;
    view.listView = list;
    return view;
}

Engine::Button& BuildTextButton(Engine::Runtime& runtime, Engine::Transform& parent, const std::string& name,
                                const std::string& text, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                Color color, float fontSize) {
    GameObject& object = Rect(runtime, name, parent, anchor, position, size);
    Engine::Button& button = PushButton(object, color);
    // The label goes on the face, so it sinks with it. selectTab later finds this text by
    // searching the button's children.
    GameObject& face = PressableFace(runtime, object, button);
    Label(runtime, face.GetTransform(), text, fontSize);
    return button;
}

// A button with an icon on its face, drawn at two thirds of the button's height.
Engine::Button& BuildIconButton(Engine::Runtime& runtime, Engine::Transform& parent, const std::string& name,
                                const char* icon, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color color) {
    GameObject& object = Rect(runtime, name, parent, anchor, position, size);
    Engine::Button& button = PushButton(object, color);
    GameObject& face = PressableFace(runtime, object, button);
    // A button 60 units high gets an icon of 40 units; the width plays no part.
    Icon(runtime, icon, face.GetTransform(), {0.5f, 0.5f}, {}, size.y * 2.0f / 3.0f);
    return button;
}

const Engine::ObjectTemplate& RowTemplate(Engine::Runtime& runtime) {
    constexpr const char* path = "Templates/UpgradeItem";
    // The template is kept among the runtime's assets under its path, so building the screen again
    // in the same runtime finds it instead of creating a second one.
    if (auto* found = runtime.Assets().Find<Engine::ObjectTemplate>(path)) return *found;
    auto& made = runtime.Assets().Create<Engine::ObjectTemplate>(path);
    made.SetBuilder(BuildUpgradeRow);
    return made;
}

}  // namespace

// Lays the card and its header band into a panel and returns the card's rectangle. It knows
// nothing of the lists or buttons, so any panel that wants the same look can call it.
RectTransform& BuildUpgradePanelCard(Engine::Runtime& runtime, Engine::Transform& panel) {
    GameObject& card = Stretched(runtime, "Card", panel, UpgradePanelLook::cardInset);
    Shaped(Fill(card, UpgradePanelLook::card, Taps::PassThrough), Shape::Card);
    GameObject& header = Rect(runtime, "Header", card.GetTransform(), {0.5f, 1.0f}, {}, {0.0f, UpgradePanelLook::headerHeight},
                              {0.5f, 1.0f});
    // The header is made with no width around the card's middle. Moving the anchors to both edges
    // while the side offsets remain 0 stretches it over the card's full width; its height is
    // unaffected.
    auto& rect = *header.GetComponent<RectTransform>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    Shaped(Fill(header, UpgradePanelLook::header, Taps::PassThrough), Shape::Card);
    return *card.GetComponent<RectTransform>();
}

EconomyScreen BuildEconomyScreen(Engine::Runtime& runtime, const GameAssets& assets) {
    // Throws std::logic_error when the economy assets were not created earlier in this runtime.
    // The struct holds mostly references, so it may go out of scope when this function returns
    // while the assets it names live on.
    const EconomyAssets economy = FindEconomyAssets(runtime);
    const UpgradeAssets& upgrades = assets.upgrades;
    Tolvane::Core::SaveDataVariable& saveData = assets.saveData;
    const auto* coinSound = runtime.Assets().Find<Tolvane::Core::SoundEntity>("Sounds/coin");
    const auto* toolSound = runtime.Assets().Find<Tolvane::Core::SoundEntity>("Sounds/tools");

    GameObject& hud = ScreenCanvas(runtime, "EconomyHUD", 10).GetGameObject();
    Engine::Transform& safe = SafeArea(runtime, hud.GetTransform());

    // Counters, where the flying coins and tools land (placed in the safe area as they are).
    const glm::vec2 moneyAt{economy.moneyCounterPosition.x, -economy.moneyCounterPosition.y};
    // The stored positions are positive distances, while y on the canvas points upwards, hence the
    // minus signs. The tools counter is anchored to the right edge, so its x is negated as well: a
    // stored {150, 36} becomes {-150, -36} from the top-right corner.
    const glm::vec2 toolsAt{-economy.toolCounterPosition.x, -economy.toolCounterPosition.y};
    const Counter money = BuildCounter(runtime, safe, "MoneyCounter", {0.0f, 1.0f}, moneyAt, Icons::kCoin);
    const Counter tools = BuildCounter(runtime, safe, "ToolsCounter", {1.0f, 1.0f}, toolsAt, Icons::kTools);
    auto& moneyField = hud.AddComponent<MoneyField>();
    moneyField.moneyText = money.text;
    moneyField.imageTransform = money.icon;
    moneyField.saveData = &saveData;
    moneyField.sound = coinSound;
    moneyField.soundManager = &assets.sounds.soundManager;
    auto& toolField = hud.AddComponent<ToolField>();
    toolField.toolText = tools.text;
    toolField.imageTransform = tools.icon;
    toolField.saveData = &saveData;
    toolField.sound = toolSound;
    toolField.soundManager = &assets.sounds.soundManager;

    // The phase buttons, during a wave.
    GameObject& row = Stretched(runtime, "PhaseButtons", safe);
    // The row keeps 8 units clear at both ends, and each slot takes off 4 more. In a safe area 720
    // units wide the row has 704, a slot 176 and a button 168, with 12 units outside the first and
    // last buttons.
    row.GetComponent<RectTransform>()->offsetMin.x = kSlotGap;
    row.GetComponent<RectTransform>()->offsetMax.x = -kSlotGap;
    OwnCanvas(row);
    row.SetActive(false);
    auto& group = row.AddComponent<PhaseButtonGroup>();
    group.canvas = *row.GetComponent<Engine::Canvas>();
    group.waveState = &economy.waveState;
    // The listener below hears only changes of the wave state, so the state at build time has to
    // be read here. The buttons start hidden unless a wave is already running.
    group.hideOnStart = economy.waveState.Value() != WaveController::WaveState::STARTED;

    auto& soldier = BuildPhaseButton<SoldierButton>(runtime, row, "BuySoldier", 0, upgrades.soldierBuy);
    soldier.saveData = &saveData;
    soldier.isTowerFull = &economy.isTowerFull;
    // The soldier button never sells through an advert of its own: the free field does.
    if (soldier.imageAD) soldier.imageAD->SetActive(false);
    {
        // On top of the button, as the fire-rate readout stands on its own, leaving the price in view.
        GameObject& free = Rect(runtime, "Free", soldier.GetTransform(), {0.5f, 1.0f}, {0.0f, 6.0f}, {124.0f, kFingertip},
                                {0.5f, 0.0f});
        // The free offer is a child of the soldier button, so it goes away with it, but it has a
        // Button of its own and its taps do not buy a soldier. Its pivot is at its lower edge,
        // which places it 6 units above the button's top.
        Engine::Button& freeButton = PushButton(free, kAdvert);
        // What the advert grants: the level's builder gives the label its tower.
        auto& granted = free.AddComponent<FreeSoldiersLabel>();
        granted.text = Label(runtime, free.GetTransform(), "FREE x" + std::to_string(RewardManager::kFreeSoldiers), 20.0f);
        IconAtRight(freeButton, Icons::kAdvert, 22.0f);
        // The capture binds to the reward manager itself, not to the local `economy` struct, which
        // is gone by the time the player taps.
        freeButton.OnClick().AddPersistent(freeButton, 0,
                                           [&rewards = economy.rewardManager] { rewards.FreeSoldier(); });
        // Starts hidden; the soldier button receives it as `freeField` and is the one to show it.
        free.SetActive(false);
        soldier.freeField = free;
    }

    const PhaseParts mergeParts = BuildPhaseParts(runtime, row, "Merge", 1);
    // Made inactive before MergeButton is added, for the same reason as in BuildPhaseButton: its
    // canvas, prices and tables must be set before it wakes.
    mergeParts.root.SetActive(false);
    auto& merge = mergeParts.root.AddComponent<MergeButton>();
    merge.canvas = *mergeParts.root.GetComponent<Engine::Canvas>();
    merge.phaseUpgrade = &upgrades.merge;
    merge.saveData = &saveData;
    merge.moneyText = mergeParts.cost;
    merge.button = mergeParts.button;
    merge.canMergeLevel = &economy.canMergeLevel;
    merge.soldierUnlockTable = &assets.soldierUnlockTable;
    merge.moneyField = mergeParts.costField;
    merge.lockedField = mergeParts.infoField;
    // Both texts are written once, here: the component is given neither the name nor the message
    // text, only the field that holds the message.
    mergeParts.name.text = upgrades.merge.UpgradeName();
    mergeParts.info.text = "Locked";
    // The component is given no advert icon to switch, so the one that BuildPhaseParts made is
    // turned off here.
    mergeParts.advertIcon.SetActive(false);
    mergeParts.button.OnClick().AddPersistent(merge, 0, [&upgrade = upgrades.merge] { upgrade.BuyUpgrade(); });

    auto& fireRate = BuildPhaseButton<PhaseButton>(runtime, row, "FireRate", 2, upgrades.fireRate);
    auto& income = BuildPhaseButton<PhaseButton>(runtime, row, "Income", 3, upgrades.income);

    // The upgrades button and its panel, between waves.
    GameObject& opener = Rect(runtime, "UpgradesButton", safe, {0.5f, 0.0f}, {0.0f, 190.0f}, {250.0f, 80.0f});
    OwnCanvas(opener);
    Engine::Button& openButton = PushButton(opener, kButtonDark);
    GameObject& openerFace = PressableFace(runtime, opener, openButton);
    // The tools the upgrades are paid with, before the name.
    Icon(runtime, Icons::kTools, openerFace.GetTransform(), {0.0f, 0.5f}, {34.0f, 0.0f}, 38.0f);
    // The text area starts right of the tool icon, which is 38 units wide around x = 34 and so
    // ends at 53.
    Label(runtime, openerFace.GetTransform(), "UPGRADES", 34.0f).GetGameObject().GetComponent<RectTransform>()->offsetMin.x = 54.0f;
    GameObject& badge = Rect(runtime, "Badge", opener.GetTransform(), {1.0f, 1.0f}, {-8.0f, -8.0f}, {38.0f, 38.0f});
    // The badge has its own canvas and UIElement, so it can come and go while the upgrades button
    // stays on screen.
    OwnCanvas(badge);
    Fill(badge, kWhite, Taps::PassThrough).sprite = Icons::kNotice;
    auto& badgeElement = badge.AddComponent<UIElement>();
    badgeElement.canvas = *badge.GetComponent<Engine::Canvas>();
    opener.SetActive(false);
    auto& upgradesButton = opener.AddComponent<BaseUpgradesButton>();
    upgradesButton.canvas = *opener.GetComponent<Engine::Canvas>();
    upgradesButton.notification = badgeElement;
    upgradesButton.set = &upgrades.baseUpgrades;

    // The panel's shade covers the whole screen; what it holds stands in the safe area.
    GameObject& panelObject = Stretched(runtime, "UpgradesPanel", hud.GetTransform());
    OwnCanvas(panelObject);
    // The shade catches taps, so a finger beside the card does not reach the HUD beneath the open
    // panel.
    Fill(panelObject, UpgradePanelLook::panel, Taps::Catch);
    Engine::Transform& panelSafe = SafeArea(runtime, panelObject.GetTransform());
    BuildUpgradePanelCard(runtime, panelSafe);
    AddText(Rect(runtime, "Title", panelSafe, {0.5f, 1.0f}, UpgradePanelLook::titlePosition, UpgradePanelLook::titleSize),
            "UPGRADES", 42.0f);
    Engine::Button& close = BuildIconButton(runtime, panelSafe, "Close", Icons::kClose, {1.0f, 1.0f},
                                            UpgradePanelLook::closePosition, UpgradePanelLook::closeSize,
                                            UpgradePanelLook::close);
    Engine::Button& baseTab =
        BuildTextButton(runtime, panelSafe, "BaseTab", "BASE", {0.5f, 1.0f}, UpgradePanelLook::baseTabPosition,
                        UpgradePanelLook::tabSize, UpgradePanelLook::tab, 28.0f);
    Engine::Button& commanderTab =
        BuildTextButton(runtime, panelSafe, "CommanderTab", "COMMANDER", {0.5f, 1.0f},
                        UpgradePanelLook::commanderTabPosition, UpgradePanelLook::tabSize, kButtonDark, 28.0f);
    // The open tab stands out in the panel's orange, the other one sits back in the card's slate.
    const auto selectTab = [](Engine::Button& open, Engine::Button& other) {
        const auto look = [](Engine::Button& tab, Color fill, Color text) {
            // Changes colours only; showing the matching list is up to the caller. The lambda
            // captures nothing, so the click listeners can hold copies of it that remain good
            // after this function has returned.
            if (auto* image = tab.GetGameObject().GetComponent<Engine::Image>()) image->color = fill;
            if (auto* label = tab.GetGameObject().GetComponentInChildren<Engine::Text>()) label->color = text;
        };
        look(open, UpgradePanelLook::tab, kWhite);
        look(other, UpgradePanelLook::idleTab, UpgradePanelLook::idleTabText);
    };
    // Gives both tabs their first colours. The fills they were created with are overwritten here,
    // so a new tab colour belongs in selectTab.
    selectTab(baseTab, commanderTab);
    const Engine::ObjectTemplate& rowTemplate = RowTemplate(runtime);
    UIUpgradeListView& baseList = BuildList(runtime, panelSafe, "BaseUpgrades", upgrades.baseUpgrades, rowTemplate);
    UIUpgradeListView& commanderList =
        BuildList(runtime, panelSafe, "CommanderUpgrades", upgrades.commanderUpgrades, rowTemplate);
    // The panel is made inactive before its UIElement is added. `hideOnStart` then keeps it closed
    // although the loop at the end activates its object.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<UIElement>();
    panel.canvas = *panelObject.GetComponent<Engine::Canvas>();
    panel.hideOnStart = true;

    // --- the wiring ----------------------------------------------------------------------------
    saveData.OnMoneyChanged.Add(moneyField, 0, [&moneyField](int32_t previous, int32_t current) {
        moneyField.SetMoney();
        // The counter bounces only on a gain: going from 50 to 80 updates the number and bounces,
        // going from 80 to 30 on a purchase only updates it. The tools counter below follows the
        // same rule.
        if (current > previous) moneyField.BounceMoney();
    });
    saveData.OnToolsChanged.Add(toolField, 0, [&toolField](int32_t previous, int32_t current) {
        toolField.SetTools();
        if (current > previous) toolField.BounceTools();
    });
    // Prices follow the money; the merge button also follows the tower's merge check.
    for (DynamicUIElement* button : {static_cast<DynamicUIElement*>(&soldier), static_cast<DynamicUIElement*>(&merge),
                                     static_cast<DynamicUIElement*>(&fireRate), static_cast<DynamicUIElement*>(&income)})
        saveData.OnMoneyChanged.Add(*button, 0, [button](int32_t, int32_t) { button->UpdateElement(); });
    // Sits on the row rather than on the merge button, so it stays active while that button is
    // hidden.
    auto& mergeOffer = row.AddComponent<MergeOffer>();
    mergeOffer.button = merge;
    mergeOffer.canMergeLevel = &economy.canMergeLevel;
    // Without battle assets the number of soldier levels is 0.
    mergeOffer.soldierLevels = assets.battle ? static_cast<int32_t>(assets.battle->soldierSets.size()) : 0;
    // A new buying level need not change the money, so the money listener alone could leave the
    // soldier button out of date.
    upgrades.soldierBuyingLevel.OnUpgrade.Add(soldier, 0, [&soldier] { soldier.UpdateElement(); });

    // During a wave the phase buttons, between waves the upgrades button.
    economy.waveState.OnValueChanged.Add(group, 0, [&group, &upgradesButton, &panel, &mergeOffer](
                                                       WaveController::WaveState, WaveController::WaveState state) {
        if (state == WaveController::WaveState::STARTED) {
            // A wave may start while the panel is open, so the panel closes along with the button
            // that opens it, before the row appears.
            panel.Hide();
            upgradesButton.Hide();
            group.Show();
            // The row brings back the buttons shown at its last hide; the merge offer is what the
            // tower's soldiers make possible now.
            mergeOffer.Refresh();
        } else {
            // Every state other than STARTED ends up here, not just one particular pause. The
            // badge is checked after the button is shown, so it reflects the tools the player has
            // now.
            group.Hide();
            upgradesButton.Show();
            upgradesButton.CheckNotification();
        }
    });
    // The tap does not open the panel directly. CheckTutorial decides between the button's two
    // events, openRealPanel and openFakePanel, and only the first is answered here.
    openButton.OnClick().AddPersistent(upgradesButton, 0, [&upgradesButton] { upgradesButton.CheckTutorial(); });
    upgradesButton.openRealPanel.AddPersistent(panel, 0, [&panel, &baseList, &commanderList, &baseTab, &commanderTab, selectTab] {
        // It opens on the base list, whichever tab was open when it closed (the panel brings back
        // the lists it hid as they were: the base list's turn comes after).
        panel.Show();
        selectTab(baseTab, commanderTab);
        commanderList.Hide();
        // Rebuilt just before it is shown, so the order fits the upgrades as they stand. While a
        // list stays open, purchases and arriving tools only call UpdateRows.
        baseList.RebuildSorted();
        baseList.Show();
    });
    // openFakePanel is raised only once the tutorial has given the button its step; the tutorial's
    // own version of the panel answers it (Tutorials).
    close.OnClick().AddPersistent(panel, 0, [&panel, &upgradesButton] {
        panel.Hide();
        // What was bought in the panel may have changed what is still worth a notice, so the badge
        // is checked again on closing.
        upgradesButton.CheckNotification();
    });
    // The open list is hidden before the other is rebuilt and shown, since both fill the same
    // area. Tapping the tab that is already open does no harm: its list is rebuilt and shown
    // again.
    baseTab.OnClick().AddPersistent(baseList, 0, [&baseList, &commanderList, &baseTab, &commanderTab, selectTab] {
        selectTab(baseTab, commanderTab);
        commanderList.Hide();
        baseList.RebuildSorted();
        baseList.Show();
    });
    commanderTab.OnClick().AddPersistent(commanderList, 0, [&baseList, &commanderList, &baseTab, &commanderTab, selectTab] {
        selectTab(commanderTab, baseTab);
        baseList.Hide();
        commanderList.RebuildSorted();
        commanderList.Show();
    });
    // Tools can change while no panel is open, so the badge listens for itself and does not wait
    // for the next opening or closing.
    saveData.OnToolsChanged.Add(upgradesButton, 0, [&upgradesButton](int32_t, int32_t) { upgradesButton.CheckNotification(); });
    // Tools also arrive while a list is open (a wave's reward flies in): its rows follow.
    for (UIUpgradeListView* list : {&baseList, &commanderList})
        saveData.OnToolsChanged.Add(*list, 0, [list](int32_t, int32_t) { list->UpdateRows(); });

    // Runs after all fields and listeners are set, since activation is what wakes the components.
    // Containers come before what they hold: the row before its buttons, the panel before its
    // lists. The free offer is left out on purpose, as it must stay hidden until the soldier
    // button shows it. A part newly made inactive above has to be added to this list, or it will
    // not appear.
    for (GameObject* object : {&row, &soldier.GetGameObject(), &mergeParts.root, &fireRate.GetGameObject(),
                               &income.GetGameObject(), &opener, &panelObject, &baseList.GetGameObject(),
                               &commanderList.GetGameObject()})
        object->SetActive(true);
    // The panel opens on the base list; recorded as hidden when the panel hides before its first frame.
    commanderList.Hide();
    // Sets the badge for the tools and levels the scene starts with, as the listeners above report
    // only later changes.
    upgradesButton.CheckNotification();

    // The values are matched by position, so their order must follow the declaration of
    // EconomyScreen.
    return {moneyField, toolField, group, soldier, merge, fireRate, income, upgradesButton, panel, close, baseList,
            commanderList};
}

}  // namespace Content
