#include "KelvoInteropKit/linked/LinkedObjectSession.hpp"

namespace kelvo::interop {

LinkedObjectSession::LinkedObjectSession(std::shared_ptr<LinkedObjectRegistry> registry,
                                         std::shared_ptr<LinkedObjectMonitor> monitor,
                                         reactive::LinkedObjectDelivery delivery)
    : registry_(std::move(registry))
    , monitor_(std::move(monitor))
    , delivery_(std::move(delivery)) {}

std::shared_ptr<LinkedObjectSession>
LinkedObjectSession::create(std::shared_ptr<LinkedObjectRegistry> registry,
                            std::shared_ptr<LinkedObjectMonitor> monitor) {
    return create(std::move(registry), std::move(monitor), reactive::LinkedObjectDelivery::standard());
}

std::shared_ptr<LinkedObjectSession>
LinkedObjectSession::create(std::shared_ptr<LinkedObjectRegistry> registry,
                            std::shared_ptr<LinkedObjectMonitor> monitor,
                            reactive::LinkedObjectDelivery delivery) {
    return std::shared_ptr<LinkedObjectSession>(
        new LinkedObjectSession(std::move(registry), std::move(monitor), std::move(delivery)));
}

std::shared_ptr<LinkedObjectSession> LinkedObjectSession::shared() {
    static const auto instance = create(linkedObjectRegistry(), LinkedObjectMonitor::shared());
    return instance;
}

// The registration stays with the centre: its function holds the session only weakly, finds it gone
// and does nothing.
LinkedObjectSession::~LinkedObjectSession() = default;

void LinkedObjectSession::start(AssetURLProvider assetURLProvider, ChangeHandler onChange) {
    changeHandler_ = std::move(onChange);
    if (!observer_ && delivery_.center) {
        std::weak_ptr<LinkedObjectSession> weak = weak_from_this();
        observer_ =
            delivery_.center->addObserver(std::string(linkedObjectDidChangeNotification),
                                          [weak](const reactive::LinkedObjectNotification& notification) {
                                              if (const auto self = weak.lock()) self->receive(notification);
                                          });
    }
    if (delivery_.main == nullptr) return;
    delivery_.main->post([self = shared_from_this(), provider = std::move(assetURLProvider)] {
        refreshAssetCache(self, provider, [self] {
            self->monitor_->start();
            if (self->onStarted) self->onStarted(self->registry_->linkedObjects().size());
        });
    });
}

void LinkedObjectSession::refreshAssetCache(AssetURLProvider assetURLProvider) {
    if (delivery_.main == nullptr) return;
    delivery_.main->post([self = shared_from_this(), provider = std::move(assetURLProvider)] {
        refreshAssetCache(self, provider, [] {});
    });
}

void LinkedObjectSession::refreshAssetCache(std::shared_ptr<LinkedObjectSession> self,
                                            AssetURLProvider provider, std::function<void()> done) {
    auto assetIDs = std::make_shared<std::vector<std::string>>();
    for (const auto& link : self->registry_->linkedObjects())
        if (link.sourceType == LinkedSourceType::asset) assetIDs->push_back(link.sourceID);
    refreshStep(std::move(self), std::move(provider), std::move(assetIDs), 0, std::move(done));
}

void LinkedObjectSession::refreshStep(std::shared_ptr<LinkedObjectSession> self, AssetURLProvider provider,
                                      std::shared_ptr<const std::vector<std::string>> assetIDs,
                                      std::size_t index, std::function<void()> done) {
    if (index >= assetIDs->size() || !provider) {
        done();
        return;
    }
    const std::string& assetID = (*assetIDs)[index];
    auto* main = self->delivery_.main;
    provider(assetID, [self, provider, assetIDs, index, done, main](std::optional<URL> url) {
        // Back on the main thread, whichever thread the provider answered on.
        main->post([self, provider, assetIDs, index, done, url = std::move(url)] {
            if (url) self->registry_->cacheAssetURL(*url, (*assetIDs)[index]);
            refreshStep(self, provider, assetIDs, index + 1, done);
        });
    });
}

void LinkedObjectSession::stop() {
    monitor_->stop();
    if (observer_ && delivery_.center) delivery_.center->removeObserver(*observer_);
    observer_.reset();
    changeHandler_ = nullptr;
}

bool LinkedObjectSession::isRunning() const {
    return monitor_->isRunning();
}

void LinkedObjectSession::receive(const reactive::LinkedObjectNotification& notification) {
    if (!notification.userInfo) return;
    const auto& info = *notification.userInfo;
    const auto linkEntry = info.find(std::string(linkedObjectLinkKey));
    if (linkEntry == info.end()) return;
    const auto* link = std::any_cast<LinkedObject>(&linkEntry->second);
    if (link == nullptr) return;
    auto kind = LinkedObjectChangeKind::updated;
    if (const auto kindEntry = info.find(std::string(linkedObjectKindKey)); kindEntry != info.end()) {
        if (const auto* text = std::any_cast<std::string>(&kindEntry->second)) {
            if (*text == "needsUpdate") kind = LinkedObjectChangeKind::needsUpdate;
            if (*text == "sourceMissing") kind = LinkedObjectChangeKind::sourceMissing;
        }
    }
    if (changeHandler_) changeHandler_(*link, kind);
}

} // namespace kelvo::interop
