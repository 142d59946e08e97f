#include "KelvoPreferences/AISettingsState.hpp"

#include <algorithm>

namespace kelvo::preferences {

AISettingsState::AISettingsState(AISettingsSnapshot initial, bool initialLoadFailed,
                                 std::vector<std::string> textProviderIDs, Save save, Probe probe,
                                 ListModels listTextModels, ListModels listImageModels)
    : snapshot_(std::move(initial))
    , loadFailed_(initialLoadFailed)
    , textProviderIDs_(std::move(textProviderIDs))
    , save_(std::move(save))
    , probe_(std::move(probe))
    , listTextModels_(std::move(listTextModels))
    , listImageModels_(std::move(listImageModels)) {}

void AISettingsState::setSnapshot(AISettingsSnapshot snapshot) {
    const bool gleich = snapshot == snapshot_;
    snapshot_ = std::move(snapshot);
    if (!gleich) saveFailed_ = !save_(snapshot_);
    changed();
}

void AISettingsState::probe() {
    isProbing_ = true;
    changed();
    std::weak_ptr<AISettingsState*> weak = self_;
    probe_(snapshot_, [weak](std::vector<AIProviderProbeResult> results) {
        const auto self = weak.lock();
        if (!self) return;
        AISettingsState& s = **self;
        s.probeResults_ = std::move(results);
        s.changed();
        s.isProbing_ = false;
        s.changed();
    });
}

void AISettingsState::refreshTextModels() {
    std::weak_ptr<AISettingsState*> weak = self_;
    listTextModels_(snapshot_, [weak](AIModelListResult result) {
        const auto self = weak.lock();
        if (!self) return;
        AISettingsState& s = **self;
        s.textModels_ = std::move(result.models);
        s.changed();
        s.modelListFailureKey_ = std::move(result.failureKey);
        s.changed();
    });
}

void AISettingsState::refreshImageModels() {
    std::weak_ptr<AISettingsState*> weak = self_;
    listImageModels_(snapshot_, [weak](AIModelListResult result) {
        const auto self = weak.lock();
        if (!self) return;
        AISettingsState& s = **self;
        s.imageModels_ = std::move(result.models);
        s.changed();
        s.modelListFailureKey_ = std::move(result.failureKey);
        s.changed();
    });
}

std::vector<std::string> modelPickerEntries(const std::string& current,
                                            const std::vector<std::string>& models) {
    std::vector<std::string> entries;
    if (!current.empty() && std::find(models.begin(), models.end(), current) == models.end())
        entries.push_back(current);
    entries.insert(entries.end(), models.begin(), models.end());
    return entries;
}

} // namespace kelvo::preferences
