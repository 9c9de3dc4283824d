#pragma once
// The zone map shown when a claimed day has ended a zone: every zone of the campaign as a node,
// joined by routes. Opening it marks the zones passed before as cleared at once, then, in game
// time: 1 s later zooms onto the zone just finished (2 s); 2.5 s later pans towards the next zone
// and plays the clearing of the finished one, the fill of the route to the next zone and, 2 s
// (unscaled) later, the next zone's hop; 3 s later shows the next button. Only Close hides the
// map again; nothing of it is saved, every opening rebuilds the state from the current zone.
//
// On a UI rectangle the map's and the zones' local positions are those of their RectTransforms
// (the pivot in the parent's space), elsewhere those of their Transforms.

#include "game/progression/map/Route.h"
#include "game/progression/map/Zone.h"
#include "game/ui/UIElement.h"

#include "game/progression/ZoneManager.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <glm/vec2.hpp>

#include <vector>

class ZoneMapController final : public UIElement {
public:
    // Designer values.
    ZoneManager* zoneManager = nullptr;
    std::vector<Engine::Ref<Route>> routes;  // route i joins zone i to zone i + 1
    std::vector<Engine::Ref<Zone>> zones;    // in campaign order
    Engine::Ref<Engine::Transform> map;      // the content that is moved and scaled
    Engine::Ref<Engine::GameObject> nextButton;
    Engine::Event<> onMapClosed;
    // Raised as the map shows, before its passing plays: what the map shows of each zone may change.
    Engine::Event<> onMapOpened;

    // Opens the map on the zone just finished (the zone manager's Zone), raises onMapOpened and
    // plays its passing.
    void OpenMapForZonePass();
    // Hides the map and raises onMapClosed.
    void Close();

private:
    Engine::Routine ZonePass();
    void OpenMap(int passed);
    void FocusZone(int index);
    void MoveToPath(int passed);
    void PlayPath(int passed);
    Zone* ZoneAt(int index) const;
    Route* RouteAt(int index) const;
    void KillMapTweens();
    void TweenMapPosition(glm::vec2 localPosition, float duration, bool easeInOutQuad);

    Engine::RoutineHandle zonePassRoutine;
};
