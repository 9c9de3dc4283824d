#pragma once
// Engine::Runtime: one running game process. It owns every scene, object, asset, routine and
// clock, and the per-process state of game code (Global<T>), so that each test can start a fresh
// one. The frame order is written in engine/README.md; Frame() runs exactly that order.

#include "engine/assets/AssetRegistry.h"
#include "engine/core/ApplicationEvents.h"
#include "engine/core/DynamicCast.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/PhaseSet.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/SettingsStore.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>
#include <typeindex>
#include <vector>

namespace Engine {

struct RuntimeSettings {
    // Where the save file and the settings live; empty keeps settings in memory (tests).
    std::filesystem::path dataDirectory;
    int screenWidth = 540;
    int screenHeight = 960;
    uint64_t seed = 0x70'1F'A1'E5ULL;
    bool consoleLog = true;
};

// The edges of the screen that the platform keeps for itself (a notch or a camera hole, rounded
// corners, a gesture bar), in pixels in from each side. Backgrounds may run under them; controls
// and text must not.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

// The screen in pixels, also without a window, so sizes derived from it work in tests.
struct Screen {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
    // What the platform keeps (set by the window, or by the desktop's --safe-area).
    ScreenInsets safeInsets;
    // What the application's own overlays keep on top of that while they are shown (an advert
    // banner along the bottom), so that the game's screens make room for them.
    ScreenInsets reservedInsets;

    // The safe area, the screen inside both kinds of insets, where screens lay out their controls
    // and texts: its bottom-left corner and its size in pixels, at least one pixel each way
    // however large the insets.
    glm::vec2 SafeAreaMin() const;
    glm::vec2 SafeAreaSize() const;
};

struct Application {
    int targetFrameRate = -1;  // -1: the platform's default
    bool focused = true;
    bool inBackground = false;  // see Runtime::SetApplicationInBackground
    bool quitRequested = false;  // the loop stops after the current frame
};

// A subsystem the runtime drives at fixed points of the frame (physics, tweens, rendering ...).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void OnFrameBegin() {}                 // input
    virtual void OnFixedStep(float /*seconds*/) {}  // after the FixedUpdates of one step
    virtual void OnLateFrame() {}                  // after the LateUpdates: platform tweens
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}                 // after destruction and scene switch
    virtual void OnApplicationBackground(bool /*inBackground*/) {}  // sound stops while away
};

class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- objects -----------------------------------------------------------------------------
    // A new empty, active object at the top level of the active scene (or under `parent`).
    GameObject& CreateGameObject(std::string_view name = "GameObject", Transform* parent = nullptr);
    // Builds `objectTemplate` in the active scene; awake and enabled when this returns, unless it
    // runs inside the building of a scene or of another template (then when that is done).
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    // Destroys a game object (with its children) or a component at the end of the frame.
    void Destroy(Object& object);
    // Destroys at once; for scene unloading and tests.
    void DestroyImmediate(GameObject& object);
    // Moves a top-level object to the persistent scene, so it survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Every component of type T in the loaded scenes, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (Component* component : components)
            if (auto* match = DynamicCast<T>(component))
                if (includeInactive || component->GetGameObject().ActiveInHierarchy()) result.push_back(match);
        return result;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : components)
            if (auto* match = DynamicCast<T>(component))
                if (includeInactive || component->GetGameObject().ActiveInHierarchy()) return match;
        return nullptr;
    }

    // --- scenes ------------------------------------------------------------------------------
    void SetBuildList(std::vector<SceneDefinition> scenes) { buildList = std::move(scenes); }
    int SceneCountInBuild() const { return static_cast<int>(buildList.size()); }
    Scene& ActiveScene() const { return *activeScene; }
    Scene& PersistentScene() const { return *persistentScene; }
    // Loads build index 0 at once: the start of the process.
    void LoadFirstScene();
    // Replaces the active scene at the end of this frame. Throws std::out_of_range for an index
    // outside the build list.
    void LoadScene(int buildIndex);
    // Replaces the active scene at the end of the frame after this one; the operation reports
    // when it is done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Raised after the new scene's objects are awake and enabled, before their Start.
    Event<Scene&, LoadSceneMode> OnSceneLoaded;

    // --- the frame ---------------------------------------------------------------------------
    // Runs one frame that took `unscaledSeconds` of real time. Does nothing at all while the
    // application is in the background.
    void Frame(float unscaledSeconds);

    // --- the application's life cycle --------------------------------------------------------
    // The platform's loops call these; each may be the process's last chance to keep the
    // player's progress, so each writes the settings store after its handlers (see
    // ApplicationEvents).
    //
    // Tells every component that the application gained or lost focus, then OnFocusChanged.
    // Losing it writes the settings.
    void SetApplicationFocus(bool focused);
    // Going to the background (true) or coming back (false); a call that changes nothing is
    // ignored. While in the background Frame does nothing: no clock advances, nothing updates,
    // is drawn or heard, so the game comes back exactly as it was (a paused game stays paused,
    // the time scale is untouched). Components hear OnApplicationPause, systems
    // OnApplicationBackground, then OnBackgroundChanged; going writes the settings.
    void SetApplicationInBackground(bool inBackground);
    // The system is short of memory: OnLowMemory, then the settings are written.
    void ReportLowMemory();
    // Asks the loop to stop once the current frame is over (the player closed the game, a signal).
    void RequestQuit() { application.quitRequested = true; }
    // The application ends now: OnQuitting, then the settings are written. Only the first call
    // does anything. The loops call it when they stop, whatever stopped them.
    void EndApplication();
    ApplicationEvents& Lifecycle() { return lifecycle; }

    // Grows whenever a transform changes its parent or its place among its siblings or an object
    // its name: while it stays, a search down the hierarchy by names finds what it found before.
    uint64_t HierarchyVersion() const { return hierarchyVersion; }

    // Whether frames are drawn: a renderer is running. Headless nothing is, and work whose only
    // reader is the picture (an animator marked so) is skipped.
    bool Draws() const { return drawers > 0; }
    void AddDrawer() { ++drawers; }
    void RemoveDrawer() { --drawers; }

    // --- services ----------------------------------------------------------------------------
    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    Random& GetRandom() { return random; }
    Logger& GetLogger() { return logger; }
    RoutineScheduler& Routines() { return routines; }
    SettingsStore& Settings() { return *settings; }
    AssetRegistry& Assets() { return *assets; }
    Screen& GetScreen() { return screen; }
    Application& GetApplication() { return application; }
    const std::filesystem::path& DataDirectory() const { return dataDirectory; }

    // Adds a subsystem; systems run in the order they were added.
    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto system = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *system;
        systems.push_back(std::move(system));
        return result;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& system : systems)
            if (auto* match = DynamicCast<T>(system.get())) return match;
        return nullptr;
    }

    // Per-process state of game code (what would be static elsewhere), made on first use.
    template <class T>
    T& Global() {
        for (auto& [type, value] : globals)
            if (type == typeid(T)) return *static_cast<T*>(value.get());
        auto value = std::make_shared<T>();
        T& result = *value;
        globals.emplace_back(typeid(T), std::move(value));
        return result;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct PendingLoad {
        int buildIndex;
        int64_t dueFrame;
        std::shared_ptr<AsyncOperation> operation;
    };

    GameObject& NewGameObject(std::string_view name, Scene& scene);
    GameObject& NewBatchedGameObject(std::string_view name, Transform* parent);
    void Register(Component& component);
    void Unregister(Component& component);
    // The component may have become started, enabled and active: its phases look at it again.
    void MarkLive(Component& component);
    // The phases stop looking at the component until MarkLive.
    void Sleep(Component& component);
    // Closes the registry's gaps left by destroyed components, keeping the creation order.
    void CompactRegistry();
    void BeginConstruction() { ++constructionDepth; }
    void HierarchyChanged() { ++hierarchyVersion; }
    void EndConstruction();
    void RefreshActivity(GameObject& object);
    void WakeAndEnable(Component& component);
    void Disable(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& result);
    void MoveToScene(GameObject& object, Scene& scene);
    std::unique_ptr<GameObject> TakeFromScene(GameObject& object);
    void RemoveFromScene(GameObject& object);
    void SwitchScene(int buildIndex);
    void CheckBuildIndex(int buildIndex) const;
    // The frame a load requested now belongs to: this one inside a frame, else the next.
    int64_t CurrentOrNextFrame() const;
    template <class Call>
    void ForEachSystem(Call call);
    // Calls `call` for every started, active and enabled component of `phase`, in creation order.
    template <class Call>
    void RunPhase(PhaseSet& phase, uint8_t idleBit, Call call);
    void RunFixedSteps();
    void RunStarts();
    void EndOfFrame();

    Logger logger;
    Time time;
    Random random;
    Screen screen;
    Application application;
    ApplicationEvents lifecycle;
    bool ended = false;
    std::filesystem::path dataDirectory;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Scene> persistentScene;
    std::unique_ptr<Scene> activeScene;
    std::vector<SceneDefinition> buildList;
    std::vector<PendingLoad> pendingLoads;
    std::vector<Component*> components;  // creation order; null where one was destroyed
    size_t componentGaps = 0;
    // Slots of `components` that may run in each phase; the others certainly do not.
    PhaseSet updating, lateUpdating, fixedUpdating;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<GameObject*> constructed;
    int constructionDepth = 0;
    bool inFrame = false;
    int64_t fixedSteps = 0;
    uint64_t hierarchyVersion = 0;
    int drawers = 0;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> globals;
    RoutineScheduler routines{*this};
    std::unique_ptr<AssetRegistry> assets;
    std::vector<std::unique_ptr<RuntimeSystem>> systems;
};

}  // namespace Engine
