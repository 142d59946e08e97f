/*
 * Runs the application's save, probe and listing actions and turns their answers into published
 * properties. Saving happens within the call and gives its result at once; probes and listings
 * receive the snapshot as it is at the call and answer later through onMain, so edits made in
 * between are not reflected in their answer.
 */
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
    , listImageModels_(std::move(listImageModels))
    , main_(reactive::MainExecutor::main()) {}

void AISettingsState::setSnapshot(AISettingsSnapshot snapshot) {
    // Compared before publishing, which overwrites the old value. The save then reads snapshot_,
    // because the argument has been moved from.
    const bool gleich = snapshot == snapshot_.value();
    publish(snapshot_, std::move(snapshot));
    if (!gleich) publish(saveFailed_, !save_(snapshot_.value()));
}

void AISettingsState::probe() {
    // Stays true until the completion is called, so the action must answer on failure too. The
    // results are published before it falls, so observers of the end find them in place.
    publish(isProbing_, true);
    probe_(snapshot_.value(), onMain<std::vector<AIProviderProbeResult>>(
                                  [](AISettingsState& s, std::vector<AIProviderProbeResult> results) {
                                      s.publish(s.probeResults_, std::move(results));
                                      s.publish(s.isProbing_, false);
                                  }));
}

void AISettingsState::refreshTextModels() {
    listTextModels_(snapshot_.value(),
                    onMain<AIModelListResult>([](AISettingsState& s, AIModelListResult result) {
                        s.publish(s.textModels_, result.models());
                        // An empty key clears an earlier failure. Both listings write this one
                        // property, so it speaks for whichever answered last.
                        s.publish(s.modelListFailureKey_, result.failureKey());
                    }));
}

void AISettingsState::refreshImageModels() {
    listImageModels_(snapshot_.value(),
                     onMain<AIModelListResult>([](AISettingsState& s, AIModelListResult result) {
                         s.publish(s.imageModels_, result.models());
                         s.publish(s.modelListFailureKey_, result.failureKey());
                     }));
}

std::vector<std::string> modelPickerEntries(const std::string& current,
                                            const std::vector<std::string>& models) {
    std::vector<std::string> entries;
    // Keeps a chosen model visible that the provider does not list: "m" with {a, b} gives {m, a,
    // b}, while "a" gives {a, b}.
    if (!current.empty() && std::find(models.begin(), models.end(), current) == models.end())
        entries.push_back(current);
    entries.insert(entries.end(), models.begin(), models.end());
    return entries;
}

} // namespace kelvo::preferences
