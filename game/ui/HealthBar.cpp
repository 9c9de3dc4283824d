/*
 * Keeps visibility as a deadline on the runtime clock, compared on demand, so nothing has to count
 * down.
 */
#include "game/ui/HealthBar.h"

#include "engine/core/Runtime.h"

// Replaces the earlier deadline, even with a sooner one: Show(2) at time 10 is visible until just
// before 12.
void HealthBar::Show(float duration) { visibleUntil = GetRuntime().GetTime().TimeSinceStart() + duration; }

void HealthBar::Hide() { visibleUntil = -1.0; }

bool HealthBar::Visible() const { return GetRuntime().GetTime().TimeSinceStart() < visibleUntil; }
