/*
 * Runs one game process: it builds objects, wakes them, steps the frame, switches scenes and
 * destroys what is no longer wanted. Scenes own the objects and objects own their components,
 * while a flat registry of component pointers lets the phases run in creation order without
 * walking the hierarchy. Objects under construction stay inactive until the outermost batch ends;
 * then RefreshActivity wakes them down the tree and queues their Start for RunStarts. Destroy and
 * LoadScene only queue work, which EndOfFrame carries out after the phases have finished walking
 * the registry.
 */
#include "engine/core/Runtime.h"

#include <glm/common.hpp>

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
// A negative inset counts as none instead of eating into the other one: 80 from the platform with
// -10 reserved gives 80, not 70.
float Inset(float platform, float reserved) { return std::max(platform, 0.0f) + std::max(reserved, 0.0f); }
}  // namespace

glm::vec2 Screen::SafeAreaMin() const {
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    const glm::vec2 low{Inset(safeInsets.left, reservedInsets.left), Inset(safeInsets.bottom, reservedInsets.bottom)};
    // Stops one pixel short of the far edge so that some area remains: on a 540 wide screen a left
    // inset of 600 gives 539. The inner max keeps the corner at 0 when the screen itself has no
    // size.
    return glm::min(low, glm::max(size - 1.0f, glm::vec2{0.0f}));
}

glm::vec2 Screen::SafeAreaSize() const {
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    const glm::vec2 high =
        size - glm::vec2{Inset(safeInsets.right, reservedInsets.right), Inset(safeInsets.top, reservedInsets.top)};
    // With a height of 960, insets of 150 below and 60 above give 900 - 150 = 750. Insets that
    // meet or cross would give zero or less, hence the floor of one pixel.
    return glm::max(high - SafeAreaMin(), glm::vec2{1.0f});
}

// The asset registry is constructed while `settings` is still null, because the store is only made
// in the body; its constructor must not ask for Settings(). Both scenes carry index -1 as they
// come from no build list entry, and the untitled one lets objects be created before the first
// load.
Runtime::Runtime(RuntimeSettings config)
    : random(config.seed),
      dataDirectory(config.dataDirectory),
      persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      activeScene(std::make_unique<Scene>("Untitled", -1)),
      assets(std::make_unique<AssetRegistry>(*this)) {
    logger.SetConsoleEnabled(config.consoleLog);
    screen.width = config.screenWidth;
    screen.height = config.screenHeight;
    // An empty directory is passed on as an empty path; joined with the file name it would become
    // a relative path into the working directory.
    settings = std::make_unique<SettingsStore>(
        dataDirectory.empty() ? std::filesystem::path{} : dataDirectory / SettingsStore::FileName, logger);
    persistentScene->loaded = true;
    activeScene->loaded = true;
}

Runtime::~Runtime() {
    // Objects first: their OnDestroy may still use assets, systems and routines.
    for (Scene* scene : {activeScene.get(), persistentScene.get()})
        for (GameObject* root : scene->RootObjects()) DestroyNow(*root);
    destroyQueue.clear();
    // Frees the routines that the destruction above has ended while the systems and assets are
    // still there for whatever their frames hold.
    routines.Collect();
    systems.clear();
    assets.reset();
    globals.clear();
    // Saved last, so that values written by OnDestroy callbacks or while systems and globals were
    // torn down are kept too.
    settings->Save();
}

// --- objects ---------------------------------------------------------------------------------

GameObject& Runtime::NewGameObject(std::string_view name, Scene& scene) {
    auto object = std::make_unique<GameObject>();
    GameObject& result = *object;
    result.BindRuntime(*this);
    result.SetName(name);
    result.scene = &scene;
    // Must equal the object's index in `scene.objects`, so it is read before the push;
    // TakeFromScene finds the object by it without a search.
    result.sceneSlot = scene.objects.size();
    scene.objects.push_back(std::move(object));

    auto transform = std::make_unique<Transform>();
    transform->BindRuntime(*this);
    transform->SetName(name);
    transform->gameObject = &result;
    transform->awoken = true;
    result.transform = transform.get();
    // The Transform has to be the first component: RefreshActivity starts at index 1 to leave it
    // out of the callbacks.
    result.components.push_back(std::move(transform));
    return result;
}

// A new object of the running construction batch, in its parent's scene (or the active one).
GameObject& Runtime::NewBatchedGameObject(std::string_view name, Transform* parent) {
    GameObject& object = NewGameObject(name, parent ? parent->GetGameObject().GetScene() : *activeScene);
    // While this is set, RefreshActivity counts the object as inactive, so a refresh in the middle
    // of building cannot wake it.
    object.constructing = true;
    constructed.push_back(&object);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

// A batch of one object. Called from inside a builder it only deepens the outer batch, and the
// object sleeps until that one ends.
GameObject& Runtime::CreateGameObject(std::string_view name, Transform* parent) {
    BeginConstruction();
    GameObject& object = NewBatchedGameObject(name, parent);
    EndConstruction();
    return object;
}

GameObject& Runtime::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    BeginConstruction();
    GameObject& root = NewBatchedGameObject(objectTemplate.Name(), parent);
    if (objectTemplate.GetBuilder()) objectTemplate.GetBuilder()(root);
    EndConstruction();
    return root;
}

// The outer batch holds back waking until the position is set, so Awake and OnEnable already see
// it. The inner Instantiate only brings the depth from 2 back to 1, which wakes nothing.
GameObject& Runtime::Instantiate(const ObjectTemplate& objectTemplate, glm::vec3 position, glm::quat rotation,
                                 Transform* parent) {
    BeginConstruction();
    GameObject& root = Instantiate(objectTemplate, parent);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    EndConstruction();
    return root;
}

void Runtime::EndConstruction() {
    if (--constructionDepth > 0) return;
    // Everything built in this batch wakes up now, parents before children.
    auto batch = std::move(constructed);
    // Callbacks below may open batches of their own, which fill this list again; a moved-from
    // vector is not guaranteed to be empty.
    constructed.clear();
    // Cleared for the whole batch before the first refresh, because that refresh descends into
    // children, and one still marked would be taken for inactive.
    for (GameObject* object : batch) object->constructing = false;
    for (GameObject* object : batch) {
        if (object->destroying) continue;
        // Children are woken by their parent's refresh; this catches the tops of the batch.
        RefreshActivity(*object);
    }
}

// Appending keeps the registry in creation order. The phase sets must grow along with it before
// MarkLive sets the new slot; RunPhase itself checks whether the component has started.
void Runtime::Register(Component& component) {
    component.registryIndex = components.size();
    components.push_back(&component);
    for (PhaseSet* phase : {&updating, &lateUpdating, &fixedUpdating}) phase->Resize(components.size());
    MarkLive(component);
}

// Leaves a null in the slot instead of erasing it, so the indices of the other components stay
// right even during a phase walk. A second call does nothing, since SIZE_MAX is outside the
// registry.
void Runtime::Unregister(Component& component) {
    if (component.registryIndex < components.size() && components[component.registryIndex] == &component) {
        components[component.registryIndex] = nullptr;
        for (PhaseSet* phase : {&updating, &lateUpdating, &fixedUpdating}) phase->Clear(component.registryIndex);
        ++componentGaps;
    }
    component.registryIndex = SIZE_MAX;
}

// A set slot only means that the phase has to look; RunPhase still tests started, active and
// enabled. Marking too often is therefore harmless, while a missing mark would leave the component
// without its updates.
void Runtime::MarkLive(Component& component) {
    const size_t slot = component.registryIndex;
    if (slot >= components.size()) return;
    if (!(component.idlePhases & Component::kIdleUpdate)) updating.Set(slot);
    if (!(component.idlePhases & Component::kIdleLateUpdate)) lateUpdating.Set(slot);
    if (!(component.idlePhases & Component::kIdleFixedUpdate)) fixedUpdating.Set(slot);
}

void Runtime::Sleep(Component& component) {
    const size_t slot = component.registryIndex;
    if (slot >= components.size()) return;
    for (PhaseSet* phase : {&updating, &lateUpdating, &fixedUpdating}) phase->Clear(slot);
}

// Slots A, null, B, null, C become A, B, C, with B going from 2 to 1 and C from 4 to 2. `next`
// never passes `slot`, so no unread entry is overwritten. Since indices change, this must not run
// inside a phase walk; EndOfFrame calls it once at least an eighth of the slots are gaps.
void Runtime::CompactRegistry() {
    size_t next = 0;
    for (size_t slot = 0; slot < components.size(); ++slot) {
        Component* component = components[slot];
        if (!component) continue;
        components[next] = component;
        component->registryIndex = next;
        for (PhaseSet* phase : {&updating, &lateUpdating, &fixedUpdating}) phase->Move(slot, next);
        ++next;
    }
    components.resize(next);
    for (PhaseSet* phase : {&updating, &lateUpdating, &fixedUpdating}) phase->Resize(next);
    componentGaps = 0;
}

// Awake comes once, even for a disabled component, and its flag is set first so that a nested call
// does not repeat it. The conditions for OnEnable are tested after Awake because Awake may have
// changed them.
void Runtime::WakeAndEnable(Component& component) {
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    if (component.enabled && !component.enabledCalled && component.GetGameObject().activeInHierarchy &&
        !component.destroying) {
        component.enabledCalled = true;
        component.OnEnable();
        // A component switched off and on before its Start is queued twice; RunStarts skips the
        // second entry by its `started` flag.
        if (!component.started) pendingStarts.emplace_back(component);
    }
}

// `enabledCalled` pairs the callbacks: OnDisable runs only after an OnEnable, and once for each.
void Runtime::Disable(Component& component) {
    if (!component.enabledCalled) return;
    component.enabledCalled = false;
    component.OnDisable();
}

// Recomputes whether the object is active and passes a change down the tree. An unchanged result
// ends the walk here, because children depend on this object only through `activeInHierarchy`. The
// new value is stored before any callback, as WakeAndEnable and the children's refresh read it.
void Runtime::RefreshActivity(GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    const bool now = object.activeSelf && !object.constructing && !object.destroying &&
                     (!parent || parent->GetGameObject().activeInHierarchy);
    if (now == object.activeInHierarchy) return;
    object.activeInHierarchy = now;
    if (now)
        for (auto& component : object.components) MarkLive(*component);

    // Callbacks may add components or children; walk what was there when this began.
    // The Transform (always first) has no lifecycle of its own.
    std::vector<Ref<Component>> own;
    own.reserve(object.components.size());
    for (size_t i = 1; i < object.components.size(); ++i) own.emplace_back(object.components[i].get());
    if (now) {
        // A callback may switch the object off again midway; the remaining components must then
        // not be enabled.
        for (auto& component : own)
            if (component && object.activeInHierarchy) WakeAndEnable(*component);
    } else {
        for (auto& component : own) {
            if (!component) continue;
            routines.StopAllOf(*component);
            Disable(*component);
        }
    }
    // Each child works out its state from its current parent, so one that a callback has moved
    // elsewhere still ends up right, and a destroyed one is skipped.
    std::vector<Ref<Transform>> children(object.GetTransform().children.begin(), object.GetTransform().children.end());
    for (auto& child : children)
        if (child) RefreshActivity(child->GetGameObject());
}

// Only marks and queues; the object lives on until EndOfFrame. The mark makes repeated calls
// harmless and keeps a refresh or WakeAndEnable from enabling the object again.
void Runtime::Destroy(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (gameObject->destroying) return;
        gameObject->destroying = true;
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            logger.Write(LogLevel::Error, component, "A Transform cannot be destroyed; destroy its GameObject");
            return;
        }
        if (component->destroying) return;
        component->destroying = true;
    } else {
        throw std::invalid_argument("only game objects and components are destroyed at run time");
    }
    destroyQueue.emplace_back(&object);
}

void Runtime::DestroyImmediate(GameObject& object) { DestroyNow(object); }

// Lists parents before their children; DestroyNow walks the result backwards and relies on that
// order.
void Runtime::CollectSubtree(GameObject& object, std::vector<GameObject*>& result) {
    result.push_back(&object);
    for (Transform* child : object.GetTransform().children) CollectSubtree(child->GetGameObject(), result);
}

void Runtime::DestroyNow(GameObject& object) {
    // Set before the refresh, which then finds the object inactive whatever its own switch says.
    object.destroying = true;
    RefreshActivity(object);  // OnDisable for the whole tree, routines stopped

    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Held by Ref because an OnDestroy may itself destroy another member of the tree, whose entry
    // then reads as null.
    std::vector<Ref<GameObject>> doomed(subtree.begin(), subtree.end());
    for (auto& member : doomed) {
        if (!member) continue;
        for (auto& component : member->components) {
            component->destroying = true;
            // Needed besides the refresh, which returns early for an object that was already
            // inactive and so stops nothing there.
            routines.StopAllOf(*component);
            // Components that never woke get no OnDestroy; clearing the flag first keeps a nested
            // destruction from calling it twice.
            if (component->awoken && !dynamic_cast<Transform*>(component.get())) {
                component->awoken = false;
                component->OnDestroy();
            }
        }
    }
    // Only the top needs detaching: its parent survives and must not keep a pointer to it.
    object.GetTransform().DetachFromParent();
    // Children first, so no object is freed while a child still points at it.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        if (!*it) continue;
        GameObject& member = **it;
        for (auto& component : member.components) Unregister(*component);
        member.GetTransform().children.clear();
        RemoveFromScene(member);
    }
}

void Runtime::DestroyNow(Component& component) {
    GameObject& owner = component.GetGameObject();
    routines.StopAllOf(component);
    Disable(component);
    if (component.awoken) {
        component.awoken = false;
        component.OnDestroy();
    }
    // Has to come before the erase, which frees the component and leaves the reference dangling.
    Unregister(component);
    std::erase_if(owner.components, [&](const auto& held) { return held.get() == &component; });
}

// Takes the object out of its scene's list (the last one fills its slot) and hands it over.
std::unique_ptr<GameObject> Runtime::TakeFromScene(GameObject& object) {
    auto& objects = object.scene->objects;
    const size_t slot = object.sceneSlot;
    std::unique_ptr<GameObject> held = std::move(objects[slot]);
    // Taking A from A, B, C leaves C, B, so the moved object needs its new slot number. If the
    // object is itself the last, its slot is already empty and writing through it would crash.
    if (slot + 1 != objects.size()) {
        objects[slot] = std::move(objects.back());
        objects[slot]->sceneSlot = slot;
    }
    objects.pop_back();
    return held;
}

void Runtime::RemoveFromScene(GameObject& object) { TakeFromScene(object).reset(); }

// Hands over ownership without any callback. Children follow one by one because a scene's list
// holds every object, not just the roots; the early return counts on children being in their
// parent's scene.
void Runtime::MoveToScene(GameObject& object, Scene& scene) {
    if (object.scene == &scene) return;
    std::unique_ptr<GameObject> held = TakeFromScene(object);
    object.scene = &scene;
    object.sceneSlot = scene.objects.size();
    scene.objects.push_back(std::move(held));
    for (Transform* child : object.GetTransform().children) MoveToScene(child->GetGameObject(), scene);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    // A child would not survive anyway: SwitchScene destroys each root of the active scene
    // together with everything below it.
    if (object.GetTransform().Parent()) {
        logger.Write(LogLevel::Warning, &object, "DontDestroyOnLoad only works for top-level objects");
        return;
    }
    MoveToScene(object, *persistentScene);
}

// --- scenes ----------------------------------------------------------------------------------

void Runtime::CheckBuildIndex(int buildIndex) const {
    // Checked when the load is requested, so the exception reaches the caller; SwitchScene indexes
    // the build list without a test. With an empty list even index 0 throws.
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild())
        throw std::out_of_range("scene index " + std::to_string(buildIndex) + " is outside the build (" +
                                std::to_string(SceneCountInBuild()) + " scenes)");
}

void Runtime::LoadFirstScene() {
    CheckBuildIndex(0);
    SwitchScene(0);
}

void Runtime::LoadScene(int buildIndex) {
    CheckBuildIndex(buildIndex);
    // Requested during frame 10 this is due at the end of frame 10; requested between frames 10
    // and 11, at the end of 11. The asynchronous load adds one frame to that.
    pendingLoads.push_back({buildIndex, CurrentOrNextFrame(), nullptr});
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
    CheckBuildIndex(buildIndex);
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneIndex = buildIndex;
    pendingLoads.push_back({buildIndex, CurrentOrNextFrame() + 1, operation});
    return operation;
}

void Runtime::SwitchScene(int buildIndex) {
    for (GameObject* root : activeScene->RootObjects()) DestroyNow(*root);
    activeScene->loaded = false;
    const SceneDefinition& definition = buildList[static_cast<size_t>(buildIndex)];
    // Replaced before the build, so parentless objects made by the builder land in the new scene.
    // The old scene stays active while its objects get their OnDestroy.
    activeScene = std::make_unique<Scene>(definition.name, buildIndex);
    BeginConstruction();
    if (definition.build) definition.build(*this, *activeScene);
    EndConstruction();
    // Set after the batch has woken, so the flag is still false during the Awake and OnEnable
    // calls made there.
    activeScene->loaded = true;
    OnSceneLoaded.Raise(*activeScene, LoadSceneMode::Single);
}

// --- the frame -------------------------------------------------------------------------------

template <class Call>
void Runtime::ForEachSystem(Call call) {
    // By index: a system may be added by another's callback (the first tween of a process).
    for (size_t i = 0; i < systems.size(); ++i) call(*systems[i]);
}

int64_t Runtime::CurrentOrNextFrame() const { return inFrame ? time.FrameCount() : time.FrameCount() + 1; }

void Runtime::Frame(float unscaledSeconds) {
    if (application.inBackground) return;
    inFrame = true;
    time.frameCount += 1;
    time.unscaledDeltaTime = unscaledSeconds;
    time.unscaledTime += unscaledSeconds;
    // The cap comes before the scale, so at a time scale of 2 a long frame can advance game time
    // by twice the cap. Unscaled time takes the whole frame.
    time.deltaTime = std::min(unscaledSeconds, Time::kMaximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;

    ForEachSystem([](RuntimeSystem& system) { system.OnFrameBegin(); });
    // Comes before RunStarts, and RunPhase skips what has not started, so a new component gets its
    // first FixedUpdate no earlier than the frame after its Start.
    RunFixedSteps();
    RunStarts();
    RunPhase(updating, Component::kIdleUpdate, [](Component& c) { c.Update(); });
    routines.ResumeDue();
    RunPhase(lateUpdating, Component::kIdleLateUpdate, [](Component& c) { c.LateUpdate(); });
    ForEachSystem([](RuntimeSystem& system) { system.OnLateFrame(); });
    ForEachSystem([](RuntimeSystem& system) { system.OnRender(); });
    EndOfFrame();
    ForEachSystem([](RuntimeSystem& system) { system.OnEndOfFrame(); });
    inFrame = false;
}

template <class Call>
void Runtime::RunPhase(PhaseSet& phase, uint8_t idleBit, Call call) {
    // Components made during the phase wait for the next frame, as their Start does.
    phase.Walk(components.size(), [&](size_t slot) {
        Component* c = components[slot];
        // False means the phase has no reason to visit this slot again until MarkLive sets it,
        // which is why RunStarts marks a component once it has started.
        if (!c || !c->started || !c->IsActiveAndEnabled() || (c->idlePhases & idleBit)) return false;
        call(*c);
        // Still there (the registry only grows during a frame) and found to have nothing to do.
        return !(components[slot] == c && (c->idlePhases & idleBit));
    });
}

// Catches up with game time: with a step of 0.02 and a time of 0.05 two steps are done, and the
// third waits until 0.06. A time scale of 0 stops the clock and with it the steps.
void Runtime::RunFixedSteps() {
    const double step = time.fixedDeltaTime;
    // The small tolerance keeps steps from being lost to rounding of the summed frame times.
    while (static_cast<double>(fixedSteps + 1) * step <= time.time + 1e-9) {
        ++fixedSteps;
        // Multiplied from the count instead of summed, so rounding errors do not pile up over a
        // long run.
        time.fixedTime = static_cast<double>(fixedSteps) * step;
        time.inFixedStep = true;
        RunPhase(fixedUpdating, Component::kIdleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        const float seconds = time.fixedDeltaTime;
        ForEachSystem([seconds](RuntimeSystem& system) { system.OnFixedStep(seconds); });
        time.inFixedStep = false;
    }
}

void Runtime::RunStarts() {
    // A Start may enable further components; they start in the same pass.
    while (!pendingStarts.empty()) {
        auto batch = std::move(pendingStarts);
        pendingStarts.clear();
        for (auto& ref : batch) {
            Component* component = ref.Get();
            // A component that is inactive now loses its place in the queue; WakeAndEnable queues
            // it again when it is next enabled, as it has still not started.
            if (!component || component->started || !component->IsActiveAndEnabled()) continue;
            component->started = true;
            MarkLive(*component);
            component->Start();
        }
    }
}

void Runtime::EndOfFrame() {
    // An OnDestroy may queue further objects, so this repeats until nothing is left. Entries
    // already freed, such as a child destroyed with its parent, read as null.
    while (!destroyQueue.empty()) {
        auto batch = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : batch) {
            Object* object = ref.Get();
            if (!object) continue;
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) DestroyNow(*gameObject);
            else if (auto* component = dynamic_cast<Component*>(object)) DestroyNow(*component);
        }
    }
    for (size_t i = 0; i < pendingLoads.size(); ++i) {
        if (pendingLoads[i].dueFrame > time.FrameCount()) continue;
        // Copied and erased before the switch, because callbacks of the new scene may request
        // loads and so change the list. Such a request is due this frame but waits for the end of
        // the next one because of the break.
        PendingLoad load = pendingLoads[i];
        pendingLoads.erase(pendingLoads.begin() + static_cast<std::ptrdiff_t>(i));
        SwitchScene(load.buildIndex);
        if (load.operation) {
            load.operation->progress = 1.0f;
            load.operation->isDone = true;
        }
        break;  // one scene switch per frame
    }
    // Gaps cost a skipped slot each; closing them costs a walk over every component.
    if (componentGaps > 0 && componentGaps * 8 >= components.size()) CompactRegistry();
    routines.Collect();
}

void Runtime::SetApplicationFocus(bool focused) {
    application.focused = focused;
    // Walks a copy, as a callback may add components and move the vector's storage; those added
    // meanwhile are not told.
    const auto current = components;
    for (Component* component : current)
        if (component && component->IsActiveAndEnabled()) component->OnApplicationFocus(focused);
    lifecycle.OnFocusChanged.Raise(focused);
    if (!focused) settings->Save();
}

void Runtime::SetApplicationInBackground(bool inBackground) {
    if (application.inBackground == inBackground) return;
    // Stored before the callbacks, so a handler that asks for the same state again is ignored.
    application.inBackground = inBackground;
    const auto current = components;
    for (Component* component : current)
        if (component && component->IsActiveAndEnabled()) component->OnApplicationPause(inBackground);
    ForEachSystem([inBackground](RuntimeSystem& system) { system.OnApplicationBackground(inBackground); });
    lifecycle.OnBackgroundChanged.Raise(inBackground);
    if (inBackground) settings->Save();
}

void Runtime::ReportLowMemory() {
    lifecycle.OnLowMemory.Raise();
    settings->Save();
}

void Runtime::EndApplication() {
    if (ended) return;
    // Set before the event, so a quitting handler that calls this again does not raise it a second
    // time.
    ended = true;
    lifecycle.OnQuitting.Raise();
    settings->Save();
}

}  // namespace Engine
