/*
 * Shows the save record's tools as short text and bounces its icon through the code the money
 * counter uses, with a separate animating flag.
 */
#include "game/economy/ToolField.h"

#include "game/economy/CounterBounce.h"
#include "game/economy/NumberFormat.h"

void ToolField::Start() { SetTools(); }

void ToolField::SetTools() {
    if (!saveData || !toolText) return;
    toolText->SetText(CounterBounce::CounterText(saveData->Value().Tools));
}

void ToolField::BounceTools() { CounterBounce::Bounce(animating, imageTransform, sound, soundManager, *this); }

std::string ToolField::numberFormat(int64_t money) { return NumberFormat::Short(money); }
