// The AI provider settings of an application as one value, saved through the application's action on
// every real change, with reachability probes and model listings run through further actions. The
// state holds only addresses and model names; keys and passwords stay with the application.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KelvoReactiveKit/Published.hpp"

namespace kelvo::preferences {

struct AISettingsSnapshot {
    std::string ollamaURL;
    std::string lmStudioURL;
    std::string comfyUIURL;
    std::string textProviderID;
    std::string textModel;
    std::string imageModel;
    bool appEnabled = false;

    bool operator==(const AISettingsSnapshot&) const = default;
};

struct AIProviderProbeResult {
    std::string providerID;
    std::string titleKey;
    bool reachable = false;
    // Negative when the provider reported no count.
    long long modelCount = -1;
    std::string failureCode;

    const std::string& id() const { return providerID; }
    bool operator==(const AIProviderProbeResult&) const = default;
};

struct AIModelListResult {
    std::vector<std::string> models;
    // Empty when there is nothing to report.
    std::string failureKey;

    bool operator==(const AIModelListResult&) const = default;
};

// Main thread only. The asynchronous actions get a copy of the snapshot and a completion, which they
// call once, on the main thread; a completion that arrives after the state has gone does nothing.
class AISettingsState {
public:
    using Save = std::function<bool(const AISettingsSnapshot&)>;
    using Probe =
        std::function<void(AISettingsSnapshot, std::function<void(std::vector<AIProviderProbeResult>)>)>;
    using ListModels = std::function<void(AISettingsSnapshot, std::function<void(AIModelListResult)>)>;

    // Calls no action.
    AISettingsState(AISettingsSnapshot initial, bool initialLoadFailed,
                    std::vector<std::string> textProviderIDs, Save save, Probe probe,
                    ListModels listTextModels, ListModels listImageModels);
    AISettingsState(const AISettingsState&) = delete;
    AISettingsState& operator=(const AISettingsState&) = delete;

    const AISettingsSnapshot& snapshot() const { return snapshot_; }
    // Saves when the value differs from the current one; an equal value changes nothing.
    void setSnapshot(AISettingsSnapshot snapshot);
    template <typename F> void changeSnapshot(F&& change) {
        AISettingsSnapshot s = snapshot_;
        change(s);
        setSnapshot(std::move(s));
    }

    bool saveFailed() const { return saveFailed_; }
    bool loadFailed() const { return loadFailed_; }
    const std::vector<AIProviderProbeResult>& probeResults() const { return probeResults_; }
    bool isProbing() const { return isProbing_; }
    const std::vector<std::string>& textModels() const { return textModels_; }
    const std::vector<std::string>& imageModels() const { return imageModels_; }
    const std::string& modelListFailureKey() const { return modelListFailureKey_; }
    const std::vector<std::string>& textProviderIDs() const { return textProviderIDs_; }

    void probe();
    void refreshTextModels();
    void refreshImageModels();

    // Called after every assignment of a published property (the snapshot included, also when equal).
    [[nodiscard]] reactive::Subscription onChange(std::function<void()> observer) {
        return changed_.subscribe([o = std::move(observer)](const int&) { o(); });
    }

private:
    void changed() { changed_.set(0); }

    AISettingsSnapshot snapshot_;
    bool saveFailed_ = false;
    bool loadFailed_;
    std::vector<AIProviderProbeResult> probeResults_;
    bool isProbing_ = false;
    std::vector<std::string> textModels_;
    std::vector<std::string> imageModels_;
    std::string modelListFailureKey_;
    std::vector<std::string> textProviderIDs_;
    Save save_;
    Probe probe_;
    ListModels listTextModels_;
    ListModels listImageModels_;
    reactive::Published<int> changed_;
    // Completions hold it weakly, so a late answer finds the state gone.
    std::shared_ptr<AISettingsState*> self_ = std::make_shared<AISettingsState*>(this);
};

// The entries of a model picker: the current name first when it is set and not offered, then the list.
std::vector<std::string> modelPickerEntries(const std::string& current,
                                            const std::vector<std::string>& models);

} // namespace kelvo::preferences
