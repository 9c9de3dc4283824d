#pragma once
// Checks what the screen-space canvases show now against the rules every screen keeps on every
// screen shape, for layout tests and for looking at screens (no GPU needed):
//
// - SafeArea: every control and every label shown lies inside the screen's safe area (what the
//   platform leaves, Screen::safeInsets; an overlay's reserved room is its own to draw in).
// - TextOverflow: no label's text reaches beyond its rectangle.
// - Overlap: no two things a player sees and can use overlap: controls (their rectangles) and
//   labels (the extent of their text), unless one lies inside the other (a button's own label).
// - TooSmall: no control a player can use (an interactable one) is smaller than a fingertip.
// - Covered: no control or label is hidden under an image drawn over it (an opaque or
//   tap-catching one over its centre) that is not its own control's.
// - UnderCallout: no control or label, dimmed behind a modal layer or not, lies under a Callout
//   (LayoutMarks.h) that points at another control.
// - UnderBanner: no Landmark of panned content that shows on the screen lies under a label, a
//   control or an opaque or tap-catching image drawn over it from outside that content.
//
// Controls are what takes taps, and also what shows a value without taking them (a progress
// bar: a selectable that is not interactable): a label over one hides what it shows.
//
// What lies behind a modal layer, an opaque or tap-catching image over the whole screen drawn
// later (a dimmed backdrop, a full-screen panel), is neither seen nor used: the overlap, size and
// covering rules leave it out. Shown means: on an active object, in an enabled canvas, with some
// colour (a control: a tap-catching graphic, even a clear one), and at least partly on the
// screen. World-space canvases and everything under a PannedContent are left out.
//
//     const Engine::LayoutAudit audit{runtime};
//     for (const auto& finding : audit.Findings()) ADD_FAILURE() << finding.Describe();

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Engine {

class LayoutAudit {
public:
    enum class Rule { SafeArea, TextOverflow, Overlap, TooSmall, Covered, UnderCallout, UnderBanner };

    struct Finding {
        Rule rule;
        std::string object;  // the path of the object at fault, from its canvas
        std::string other;   // Overlap: the path of the other object
        std::string detail;
        std::string Describe() const;
    };

    struct Options {
        // The smallest side of a usable control, in canvas units. 72 is 48 dp, a fingertip, on a
        // phone 360 dp across whose canvas is the 540-unit reference layout; larger screens only
        // make a canvas unit larger.
        float fingertip = 72.0f;
        float tolerance = 1.0f;  // pixels a rule may be missed by, for rounding
    };

    explicit LayoutAudit(Runtime& runtime) : LayoutAudit(runtime, Options{}) {}
    LayoutAudit(Runtime& runtime, Options options);

    const std::vector<Finding>& Findings() const { return findings; }

private:
    struct Item;
    struct Drawn;
    void Check(const std::vector<Item>& items, const Screen& screen);
    void CheckCallouts(const std::vector<Item>& items, const std::vector<Drawn>& drawn);
    void CheckLandmarks(const std::vector<Drawn>& drawn, const Screen& screen);

    Options options;
    std::vector<Finding> findings;
};

}  // namespace Engine
