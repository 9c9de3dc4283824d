#include "game/ui/MergeOffer.h"

#include "game/ui/MergeButton.h"

namespace {
constexpr int kFollowKey = 0;
}  // namespace

void MergeOffer::OnEnable() {
    if (canMergeLevel) canMergeLevel->OnValueChanged.Add(*this, kFollowKey, [this](int32_t, int32_t) { Refresh(); });
}

void MergeOffer::OnDisable() {
    if (canMergeLevel) canMergeLevel->OnValueChanged.Remove(*this, kFollowKey);
}

bool MergeOffer::MergeExists() const { return canMergeLevel && canMergeLevel->Value() < soldierLevels; }

void MergeOffer::Refresh() {
    MergeButton* merge = button.Get();
    if (!merge) return;
    if (!MergeExists()) {
        merge->Hide();
        return;
    }
    // Show refreshes only a hidden button; one already shown follows the check too.
    merge->UpdateElement();
    merge->Show();
}
