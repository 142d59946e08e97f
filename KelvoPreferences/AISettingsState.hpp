// The AI provider settings of an application as one value, saved through the application's action on
// every real change, with reachability probes and model listings run through further actions. The
// state holds only addresses and model names; keys and passwords stay with the application.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KelvoReactiveKit/Executor.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoReactiveKit/Published.hpp"

namespace kelvo::preferences {

struct AISettingsSnapshot {
    // All seven values, none left to a default: a forgotten field would be saved as if chosen.
    AISettingsSnapshot(std::string ollamaURL, std::string lmStudioURL, std::string comfyUIURL,
                       std::string textProviderID, std::string textModel, std::string imageModel,
                       bool appEnabled)
        : ollamaURL(std::move(ollamaURL))
        , lmStudioURL(std::move(lmStudioURL))
        , comfyUIURL(std::move(comfyUIURL))
        , textProviderID(std::move(textProviderID))
        , textModel(std::move(textModel))
        , imageModel(std::move(imageModel))
        , appEnabled(appEnabled) {}

    std::string ollamaURL;
    std::string lmStudioURL;
    std::string comfyUIURL;
    std::string textProviderID;
    std::string textModel;
    std::string imageModel;
    bool appEnabled;

    bool operator==(const AISettingsSnapshot&) const = default;
};

// Read-only once made: the fields are set by the constructor, in this order, and only read after.
class AIProviderProbeResult {
public:
    // modelCount: negative when the provider reported no count.
    AIProviderProbeResult(std::string providerID, std::string titleKey, bool reachable, long long modelCount,
                          std::string failureCode)
        : providerID_(std::move(providerID))
        , titleKey_(std::move(titleKey))
        , reachable_(reachable)
        , modelCount_(modelCount)
        , failureCode_(std::move(failureCode)) {}

    const std::string& providerID() const { return providerID_; }
    const std::string& titleKey() const { return titleKey_; }
    bool reachable() const { return reachable_; }
    long long modelCount() const { return modelCount_; }
    const std::string& failureCode() const { return failureCode_; }
    const std::string& id() const { return providerID_; }
    bool operator==(const AIProviderProbeResult&) const = default;

private:
    std::string providerID_;
    std::string titleKey_;
    bool reachable_;
    long long modelCount_;
    std::string failureCode_;
};

class AIModelListResult {
public:
    // failureKey: empty when there is nothing to report.
    AIModelListResult(std::vector<std::string> models, std::string failureKey)
        : models_(std::move(models))
        , failureKey_(std::move(failureKey)) {}

    const std::vector<std::string>& models() const { return models_; }
    const std::string& failureKey() const { return failureKey_; }
    bool operator==(const AIModelListResult&) const = default;

private:
    std::vector<std::string> models_;
    std::string failureKey_;
};

// Main thread only. The asynchronous actions get a copy of the snapshot and a completion, which they
// call once, on any thread; the state moves to the main executor before it touches anything and
// publishes there. A completion that arrives after the state has gone does nothing.
class AISettingsState {
public:
    using Save = std::function<bool(const AISettingsSnapshot&)>;
    using Probe =
        std::function<void(AISettingsSnapshot, std::function<void(std::vector<AIProviderProbeResult>)>)>;
    using ListModels = std::function<void(AISettingsSnapshot, std::function<void(AIModelListResult)>)>;

    // Calls no action. Answers are taken on the process's main queue.
    AISettingsState(AISettingsSnapshot initial, bool initialLoadFailed,
                    std::vector<std::string> textProviderIDs, Save save, Probe probe,
                    ListModels listTextModels, ListModels listImageModels);
    AISettingsState(const AISettingsState&) = delete;
    AISettingsState& operator=(const AISettingsState&) = delete;

    const AISettingsSnapshot& snapshot() const { return snapshot_.value(); }
    // Saves when the value differs from the current one; an equal value changes nothing.
    void setSnapshot(AISettingsSnapshot snapshot);
    template <typename F> void changeSnapshot(F&& change) {
        AISettingsSnapshot s = snapshot_.value();
        change(s);
        setSnapshot(std::move(s));
    }

    bool saveFailed() const { return saveFailed_.value(); }
    bool loadFailed() const { return loadFailed_.value(); }
    const std::vector<AIProviderProbeResult>& probeResults() const { return probeResults_.value(); }
    bool isProbing() const { return isProbing_.value(); }
    const std::vector<std::string>& textModels() const { return textModels_.value(); }
    const std::vector<std::string>& imageModels() const { return imageModels_.value(); }
    const std::string& modelListFailureKey() const { return modelListFailureKey_.value(); }
    const std::vector<std::string>& textProviderIDs() const { return textProviderIDs_; }

    void probe();
    void refreshTextModels();
    void refreshImageModels();

    // The change publisher of each published property: its observers get every value assigned to it.
    template <typename T> using Observer = std::function<void(const T&)>;
    [[nodiscard]] reactive::Subscription onSnapshot(Observer<AISettingsSnapshot> o) {
        return snapshot_.subscribe(std::move(o));
    }
    [[nodiscard]] reactive::Subscription onSaveFailed(Observer<bool> o) {
        return saveFailed_.subscribe(std::move(o));
    }
    [[nodiscard]] reactive::Subscription onLoadFailed(Observer<bool> o) {
        return loadFailed_.subscribe(std::move(o));
    }
    [[nodiscard]] reactive::Subscription onProbeResults(Observer<std::vector<AIProviderProbeResult>> o) {
        return probeResults_.subscribe(std::move(o));
    }
    [[nodiscard]] reactive::Subscription onIsProbing(Observer<bool> o) {
        return isProbing_.subscribe(std::move(o));
    }
    [[nodiscard]] reactive::Subscription onTextModels(Observer<std::vector<std::string>> o) {
        return textModels_.subscribe(std::move(o));
    }
    [[nodiscard]] reactive::Subscription onImageModels(Observer<std::vector<std::string>> o) {
        return imageModels_.subscribe(std::move(o));
    }
    [[nodiscard]] reactive::Subscription onModelListFailureKey(Observer<std::string> o) {
        return modelListFailureKey_.subscribe(std::move(o));
    }

    // Called after every assignment of a published property (the snapshot included, also when equal).
    [[nodiscard]] reactive::Subscription onChange(std::function<void()> observer) {
        return changed_.subscribe([o = std::move(observer)](const int&) { o(); });
    }

private:
    // Assigns a published property, then tells onChange.
    template <typename T, typename V> void publish(reactive::Published<T>& property, V&& value) {
        property.set(std::forward<V>(value));
        changed_.set(0);
    }
    // Runs `apply` on the main executor, if the state still exists then.
    template <typename R, typename Apply> std::function<void(R)> onMain(Apply apply) {
        std::weak_ptr<AISettingsState*> weak = self_;
        reactive::Executor* main = &main_;
        return [weak, main, apply = std::move(apply)](R result) {
            main->post([weak, apply, result = std::move(result)]() mutable {
                if (const auto self = weak.lock()) apply(**self, std::move(result));
            });
        };
    }

    reactive::Published<AISettingsSnapshot> snapshot_;
    reactive::Published<bool> saveFailed_{false};
    reactive::Published<bool> loadFailed_;
    reactive::Published<std::vector<AIProviderProbeResult>> probeResults_;
    reactive::Published<bool> isProbing_{false};
    reactive::Published<std::vector<std::string>> textModels_;
    reactive::Published<std::vector<std::string>> imageModels_;
    reactive::Published<std::string> modelListFailureKey_;
    std::vector<std::string> textProviderIDs_;
    Save save_;
    Probe probe_;
    ListModels listTextModels_;
    ListModels listImageModels_;
    reactive::Executor& main_;
    reactive::Published<int> changed_;
    // Completions hold it weakly, so a late answer finds the state gone.
    std::shared_ptr<AISettingsState*> self_ = std::make_shared<AISettingsState*>(this);
};

// The entries of a model picker: the current name first when it is set and not offered, then the list.
std::vector<std::string> modelPickerEntries(const std::string& current,
                                            const std::vector<std::string>& models);

} // namespace kelvo::preferences
