#pragma once
// The base of everything a canvas draws (images, text). A graphic needs a RectTransform on its
// object; without one it draws nothing. Selectables tint it through `stateTint`, which is
// multiplied into `color` when drawn, so game code and tweens keep their own colour.

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIDrawList.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace Engine {

class Camera;
class Canvas;
class RectTransform;
struct UIRect;

class Graphic : public Component {
public:
    Color color{};
    // Whether pointer events stop at this graphic (and count as "over the UI").
    bool raycastTarget = true;
    Color stateTint{};
    // How the control this graphic shows is held right now, as its Selectable last told it: a
    // shaped Image sinks its face while pressed and greys out while disabled.
    enum class StateLook { Normal, Pressed, Disabled };
    StateLook stateLook = StateLook::Normal;

    RectTransform* GetRectTransform() const;
    // The colour drawn: `color` times `stateTint`.
    Color DrawColor() const;
    // Appends this graphic's triangles to `list`; `toDrawSpace` maps its rectangle's own space.
    virtual void Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const = 0;
    // Screen pixels per canvas unit of the canvas this graphic is drawn on (its root canvas's
    // scale; 1 without one): the size glyphs are rasterised at, so they are sharp.
    float PixelsPerUnit() const;
    // Whether a screen point (pixels, bottom-left origin) falls inside the rectangle.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // The same test for a rectangle `rect` (in its own space) drawn through `toDrawSpace` by a
    // root canvas: of the screen (`worldCamera` unused), or in the world seen through
    // `worldCamera` (null: never hit).
    static bool RectContainsScreenPoint(glm::vec2 screen, const UIRect& rect, const glm::mat4& toDrawSpace,
                                        bool worldSpace, const Camera* worldCamera);
};

}  // namespace Engine
