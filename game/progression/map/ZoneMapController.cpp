/*
 * Runs the zone map's sequence as a routine that opens the map, zooms to the finished zone, pans
 * towards the next and starts the node and route animations. Its steps share the content transform
 * in map, and each one kills the tweens of the step before it starts its own. Zones and routes are
 * reached through ZoneAt and RouteAt, whose null result lets the steps skip what does not exist,
 * such as a next zone after the last.
 */
#include "game/progression/map/ZoneMapController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

// Must choose between RectTransform and Transform just as SetLocalPosition does, or a tween would
// read its start in one space and write in another.
glm::vec2 LocalPosition(const Engine::Transform& transform) {
    if (const auto* rect = transform.GetGameObject().GetComponent<Engine::RectTransform>()) return rect->LocalPosition();
    return glm::vec2{transform.LocalPosition()};
}

void SetLocalPosition(Engine::Transform& transform, glm::vec2 position) {
    if (auto* rect = transform.GetGameObject().GetComponent<Engine::RectTransform>()) {
        rect->SetLocalPosition(position);
        return;
    }
    transform.SetLocalPosition({position.x, position.y, transform.LocalPosition().z});
}

}  // namespace

void ZoneMapController::OpenMapForZonePass() {
    if (!zoneManager) {
        Engine::Log::Error(*this, "The zone map has no zone manager.");
        return;
    }
    // A second opening restarts the sequence; two routines at once would both move the map.
    StopRoutine(zonePassRoutine);
    zonePassRoutine = StartRoutine(ZonePass());
}

void ZoneMapController::Close() {
    Hide();
    onMapClosed.Raise();
}

Engine::Routine ZoneMapController::ZonePass() {
    // Zone counts from 1, so this is both the number of zones passed before and the index of the
    // finished one. Zone 3 gives 2: zones 0 and 1 are shown as cleared, and zone 2 is focused.
    const int passed = zoneManager->Zone - 1;
    OpenMap(passed);
    co_await Engine::WaitForSeconds{1.0f};
    FocusZone(passed);
    // Longer than the 2 s zoom, because MoveToPath kills the map's tweens and would cut a running
    // zoom short.
    co_await Engine::WaitForSeconds{2.5f};
    MoveToPath(passed);
    PlayPath(passed);
    co_await Engine::WaitForSeconds{3.0f};
    if (Engine::GameObject* button = nextButton.Get()) button->SetActive(true);
}

void ZoneMapController::OpenMap(int passed) {
    if (Engine::Transform* content = map.Get()) {
        // Tweens left from an earlier opening would otherwise overwrite the start scale and
        // position set here.
        KillMapTweens();
        content->SetLocalScale(glm::vec3{0.25f});
        SetLocalPosition(*content, glm::vec2{0.0f});
    }
    if (Engine::GameObject* button = nextButton.Get()) button->SetActive(false);
    Show();
    onMapOpened.Raise();
    // Comes after onMapOpened, so for the zones passed the cleared state overrides what a handler
    // has set on the same images' alpha.
    for (int i = 0; i < passed; ++i) {
        if (Route* route = RouteAt(i)) route->InstantFill();
        if (Zone* zone = ZoneAt(i)) zone->InstantExit();
    }
}

void ZoneMapController::FocusZone(int index) {
    Zone* zone = ZoneAt(index);
    Engine::Transform* content = map.Get();
    if (!zone || !content) return;
    KillMapTweens();
    // The map moves opposite to the zone: a zone at (300, -120) sends it to (-300, 120). The two
    // offsets cancel because the scale ends at 1.
    TweenMapPosition(-LocalPosition(zone->GetTransform()), 2.0f, true);
    Engine::TweenShortcuts::Scale(*content, 1.0f, 2.0f).SetEase(Engine::Ease::InOutQuad);
}

void ZoneMapController::MoveToPath(int passed) {
    Zone* from = ZoneAt(passed);
    Zone* to = ZoneAt(passed + 1);
    Engine::Transform* content = map.Get();
    if (!from || !to || !content) return;
    KillMapTweens();
    // Zones at (300, -120) and (500, 80) have the midpoint (400, -20), so the map goes to (-400,
    // 20).
    const glm::vec2 midpoint = (LocalPosition(from->GetTransform()) + LocalPosition(to->GetTransform())) * 0.5f;
    TweenMapPosition(-midpoint, 2.0f, false);
    Engine::TweenShortcuts::Scale(*content, 1.0f, 2.0f);
}

void ZoneMapController::PlayPath(int passed) {
    Zone* zone = ZoneAt(passed);
    if (!zone) return;
    zone->ExitAnimation();
    Zone* next = ZoneAt(passed + 1);
    if (!next) return;
    // The fill takes as long as the delay of the hop below, so at normal time scale the next zone
    // hops when the route is full.
    if (Route* route = RouteAt(passed)) route->AnimateFill(2.0f);
    const Engine::Ref<Zone> hop{*next};
    Engine::TweenSystem::Of(GetRuntime())
        .DelayedCall(
            2.0f,
            [hop] {
                if (Zone* alive = hop.Get()) alive->EnterAnimation();
            },
            true)
        .SetTarget(*next);
}

Zone* ZoneMapController::ZoneAt(int index) const {
    // The negative test must come first, since the cast would turn a negative index into a huge
    // one.
    if (index < 0 || static_cast<size_t>(index) >= zones.size()) return nullptr;
    return zones[static_cast<size_t>(index)].Get();
}

Route* ZoneMapController::RouteAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= routes.size()) return nullptr;
    return routes[static_cast<size_t>(index)].Get();
}

void ZoneMapController::KillMapTweens() {
    if (Engine::Transform* content = map.Get()) Engine::TweenSystem::Of(GetRuntime()).Kill(*content);
}

void ZoneMapController::TweenMapPosition(glm::vec2 localPosition, float duration, bool easeInOutQuad) {
    Engine::Transform* content = map.Get();
    if (!content) return;
    const Engine::Ref<Engine::Transform> target{*content};
    // SetTarget ties the tween to the map's transform, the object by which KillMapTweens finds it.
    // If the map is destroyed, the getter returns zero and the setter writes nothing.
    auto tween = Engine::TweenSystem::Of(GetRuntime())
                     .To([target] { return target ? LocalPosition(*target) : glm::vec2{0.0f}; },
                         [target](glm::vec2 value) {
                             if (Engine::Transform* alive = target.Get()) SetLocalPosition(*alive, value);
                         },
                         localPosition, duration)
                     .SetTarget(*content);
    if (easeInOutQuad) tween.SetEase(Engine::Ease::InOutQuad);
}
