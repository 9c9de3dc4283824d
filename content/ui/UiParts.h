#pragma once
// The small pieces content/ builds its UI from in code (the HUD, the day flow, the screens, the
// tutorials): boxes, fills, labels, text buttons and screen canvases.
//
// Units are canvas units (screen pixels divided by the canvas's scale factor); anchors and pivots
// are fractions of the parent's rectangle and of the object's own, (0, 0) bottom-left. A builder
// that makes an object makes it active, as a child of `parent` where it takes one, and returns it
// for the caller to wire further. Texts are white and centred unless told otherwise.
//
//     GameObject& card = Ui::Rect(runtime, "Card", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 560.0f});
//     Ui::Fill(card, kCard, Ui::Taps::Catch);
//     Ui::Label(runtime, card.GetTransform(), "DAY 3", 52.0f);

#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class Runtime;
class Transform;
}  // namespace Engine

namespace Content::Ui {

// Whether a fill stops taps (and counts as "over the UI") or lets them through to what lies behind.
enum class Taps { Catch, PassThrough };

// The smallest side of a control, in canvas units: a fingertip (48 dp on the narrowest phone the
// 540-unit-wide layout is made for). Engine::LayoutAudit checks every control against it.
inline constexpr float kFingertip = 72.0f;

// A child of `parent` of a fixed `size`: its pivot (fractions of itself, the centre unless given)
// at `position` from the anchor point `anchor` (fractions of the parent).
Engine::GameObject& Rect(Engine::Runtime& runtime, const std::string& name, Engine::Transform& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});

// A child of `parent` that fills it, `inset` canvas units in from every side.
Engine::GameObject& Stretched(Engine::Runtime& runtime, const std::string& name, Engine::Transform& parent,
                              float inset = 0.0f);

// A plain image of `color` on `object`, which needs a RectTransform to be drawn.
Engine::Image& Fill(Engine::GameObject& object, Engine::Color color, Taps taps);

// The shapes the game's fills take: a button stands raised on an edge of its own, lit from above,
// and sinks while pressed; a card (a screen's panel), a box (a counter, a row, a field) and a
// pill (a switch, a badge) are flat with rounder or tighter corners.
enum class Shape { Button, Card, Box, Pill };
// Canvas units a button's face stands above its edge: its label sits on the face, not the edge.
inline constexpr float kButtonDepth = 6.0f;
// Canvas units a pressed button's face and what stands on it go down (Engine::Image sinks a
// shaped face by three quarters of its depth).
inline constexpr float kPressedSink = kButtonDepth * 0.75f;
Engine::Image& Shaped(Engine::Image& image, Shape shape);

// An icon of the game's set (IconSet.h) as a Rect child of `parent`: a square `size` canvas units
// across, centred at `position` from the anchor point `anchor`; it lets taps through.
Engine::Image& Icon(Engine::Runtime& runtime, const std::string& icon, Engine::Transform& parent, glm::vec2 anchor,
                    glm::vec2 position, float size);

// Puts `icon` at the right end of a button made by TextButton (inside it, `size` across) and keeps
// the button's text to the left of it: an advert mark on a button that plays an advert.
Engine::Image& IconAtRight(Engine::Button& button, const std::string& icon, float size);

// A text on `object` (which needs a RectTransform to be drawn) of `fontSize` canvas units; it lets
// taps through, as every text does.
Engine::Text& AddText(Engine::GameObject& object, const std::string& text, float fontSize,
                      Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter,
                      Engine::Color color = {1.0f, 1.0f, 1.0f, 1.0f});

// A text in a child "Label" that fills `parent`.
Engine::Text& Label(Engine::Runtime& runtime, Engine::Transform& parent, const std::string& text, float fontSize,
                    Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter,
                    Engine::Color color = {1.0f, 1.0f, 1.0f, 1.0f});

// A button as a Rect child (pivot at its centre): a raised fill of `color` that catches taps, the
// Button, and `text` of `fontSize` canvas units in a Label child across its face.
Engine::Button& TextButton(Engine::Runtime& runtime, const std::string& name, Engine::Transform& parent,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& text,
                           Engine::Color color, float fontSize);

// A new root object that is a screen-space canvas drawn in `sortingOrder` (higher over lower).
Engine::Transform& ScreenCanvas(Engine::Runtime& runtime, const std::string& name, int sortingOrder);

// A child "Safe" of `parent` (the canvas, or a rectangle that fills it) that is the screen's safe
// area: controls and texts go under it, anchored to its edges; backgrounds go beside it, under
// `parent`, to run to the screen's edges. Its rectangle follows the screen when it changes.
Engine::Transform& SafeArea(Engine::Runtime& runtime, Engine::Transform& parent);

}  // namespace Content::Ui
