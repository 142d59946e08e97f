#include "KelvoUI/design/AppearanceHost.hpp"

#include <utility>

namespace kelvo::ui {

struct SettableAppearance::Shared {
    mutable std::mutex mutex;
    std::optional<AppearanceName> system;
    std::optional<AppearanceName> explicitAppearance;
    int explicitWrites = 0;
    size_t nextID = 0;
    std::vector<std::pair<size_t, std::shared_ptr<std::function<void()>>>> observers;

    std::optional<AppearanceName> effective() const {
        return explicitAppearance ? explicitAppearance : system;
    }
};

SettableAppearance::SettableAppearance(std::optional<AppearanceName> system)
    : shared_(std::make_shared<Shared>()) {
    shared_->system = system;
}

void SettableAppearance::notifyIfChanged(std::optional<AppearanceName> before) {
    std::vector<std::shared_ptr<std::function<void()>>> callbacks;
    {
        std::lock_guard guard(shared_->mutex);
        if (shared_->effective() == before) return;
        for (const auto& [id, callback] : shared_->observers)
            callbacks.push_back(callback);
    }
    for (const auto& callback : callbacks)
        (*callback)();
}

void SettableAppearance::setSystemAppearance(std::optional<AppearanceName> appearance) {
    std::optional<AppearanceName> before;
    {
        std::lock_guard guard(shared_->mutex);
        before = shared_->effective();
        shared_->system = appearance;
    }
    notifyIfChanged(before);
}

int SettableAppearance::explicitAppearanceWrites() const {
    std::lock_guard guard(shared_->mutex);
    return shared_->explicitWrites;
}

std::optional<AppearanceName> SettableAppearance::effectiveAppearance() const {
    std::lock_guard guard(shared_->mutex);
    return shared_->effective();
}

std::optional<AppearanceName> SettableAppearance::explicitAppearance() const {
    std::lock_guard guard(shared_->mutex);
    return shared_->explicitAppearance;
}

void SettableAppearance::setExplicitAppearance(std::optional<AppearanceName> appearance) {
    std::optional<AppearanceName> before;
    {
        std::lock_guard guard(shared_->mutex);
        before = shared_->effective();
        shared_->explicitAppearance = appearance;
        ++shared_->explicitWrites;
    }
    notifyIfChanged(before);
}

std::unique_ptr<AppearanceObservation>
SettableAppearance::observeEffectiveAppearance(std::function<void()> changed) {
    class Token : public AppearanceObservation {
    public:
        Token(std::weak_ptr<Shared> shared, size_t id)
            : shared_(std::move(shared))
            , id_(id) {}
        ~Token() override {
            if (auto shared = shared_.lock()) {
                std::lock_guard guard(shared->mutex);
                std::erase_if(shared->observers, [&](const auto& entry) { return entry.first == id_; });
            }
        }

    private:
        std::weak_ptr<Shared> shared_;
        size_t id_;
    };
    std::lock_guard guard(shared_->mutex);
    const size_t id = shared_->nextID++;
    shared_->observers.emplace_back(id, std::make_shared<std::function<void()>>(std::move(changed)));
    return std::make_unique<Token>(shared_, id);
}

std::shared_ptr<SettableAppearance> defaultAppearanceHost() {
    static const auto host = std::make_shared<SettableAppearance>();
    return host;
}

} // namespace kelvo::ui
