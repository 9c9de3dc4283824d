/*
 * Shows tutorial steps one at a time, holding back those whose moment comes too early. Each entry
 * has one waiting flag, so repeated moments of a blocked step count once. Entries are only
 * appended, which keeps the returned indices valid.
 */
#include "game/ui/tutorial/TutorialMoments.h"

#include "game/core/boot/GameState.h"
#include "game/ui/tutorial/TutorialHighlighter.h"

#include "engine/core/Transform.h"

size_t TutorialMoments::Add(Tutorial& step, std::function<bool()> usable) {
    entries.push_back({step, std::move(usable), false});
    return entries.size() - 1;
}

void TutorialMoments::Moment(size_t index) {
    if (index >= entries.size()) return;
    Entry& entry = entries[index];
    Tutorial* step = entry.step.Get();
    // Cleared before the checks: a moment whose step is not due or not usable is dropped, and only
    // Busy keeps it.
    entry.waiting = false;
    if (!step || !step->tutorialData || !step->tutorialData->IsItSuitableAndUnpassed()) return;
    if (Busy()) {
        entry.waiting = true;
        return;
    }
    if (entry.usable && !entry.usable()) return;
    step->CheckConditions();
}

void TutorialMoments::RememberPlaces() {
    for (Entry& entry : entries)
        if (const Engine::Transform* control = Control(entry)) entry.siblingIndex = control->SiblingIndex();
}

void TutorialMoments::AfterPass() {
    for (Entry& entry : entries) RestorePlace(entry);
    // With steps 0 and 2 waiting, showing 0 lifts its control, so Busy puts 2 back to waiting
    // until the next pass.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].waiting) Moment(i);
}

// An entry added after RememberPlaces still holds 0, which would move its control to the front.
void TutorialMoments::RestorePlace(const Entry& entry) {
    if (Engine::Transform* control = Control(entry); control && control->SiblingIndex() != entry.siblingIndex)
        control->SetSiblingIndex(entry.siblingIndex);
}

Engine::Transform* TutorialMoments::Control(const Entry& entry) {
    Tutorial* step = entry.step.Get();
    return step ? step->GetTransform().Parent() : nullptr;
}

bool TutorialMoments::Busy() const {
    // Without a gameState, only a lifted control counts as busy.
    if (gameState && gameState->Value() != Tolvane::Core::GameState::IN_GAME) return true;
    const TutorialHighlighter* highlighter = TutorialHighlighter::Instance(GetRuntime());
    return highlighter && highlighter->LastHighlightedObject();
}
