#include "KelvoInteropKit/linked/LinkedObjectService.hpp"

#include "KelvoInteropKit/linked/LinkedSourceURL.hpp"
#include "KelvoPlatform/UnicodeNormalization.hpp"

namespace kelvo::interop {

LinkedObjectService::LinkedObjectService(std::shared_ptr<LinkedObjectRegistry> registry,
                                         std::shared_ptr<LinkedObjectMonitor> monitor)
    : registry_(std::move(registry))
    , monitor_(std::move(monitor)) {}

LinkedObjectService& LinkedObjectService::shared() {
    static LinkedObjectService* const instance =
        new LinkedObjectService(linkedObjectRegistry(), LinkedObjectMonitor::shared());
    return *instance;
}

LinkedObject LinkedObjectService::placeLinkedAsset(const std::string& sourceID, LinkedSourceType sourceType,
                                                   const std::optional<URL>& sourceURL,
                                                   const std::string& targetApp,
                                                   const std::optional<std::string>& targetDocumentID,
                                                   const UUID& targetObjectID, std::optional<Bytes> embedCopy,
                                                   LinkedUpdatePolicy updatePolicy) {
    LinkedObject link;
    link.id = UUID::generate();
    link.sourceID = sourceID;
    link.sourceType = sourceType;
    link.targetApp = targetApp;
    link.targetDocumentID = targetDocumentID;
    link.targetObjectID = targetObjectID;
    link.updatePolicy = updatePolicy;
    link.lastUpdatedAt = std::chrono::system_clock::now();
    link.status = LinkedObjectStatus::ok;
    if (sourceURL) link.sourcePath = LinkedSourceURL::path(*sourceURL);
    link.embeddedCopy = std::move(embedCopy);
    registry_->registerLink(link);
    if (sourceURL && sourceType == LinkedSourceType::asset) registry_->cacheAssetURL(*sourceURL, sourceID);
    if (monitor_ && monitor_->isRunning()) monitor_->refreshFileWatcher();
    return link;
}

LinkedUpdateReport LinkedObjectService::updateOne(const LinkedObject& link) {
    const LinkedObjectStatus previous = link.status;
    LinkedUpdateResult result = registry_->update(link);
    return {linkedObject(link.id).value_or(link), std::move(result), previous};
}

std::vector<LinkedUpdateReport> LinkedObjectService::updateLinkedObjects(const std::string& documentID,
                                                                         const std::string& targetApp) {
    std::vector<LinkedUpdateReport> reports;
    for (const auto& link : registry_->linksForDocument(documentID)) {
        // It was decided that texts compare by canonical equivalence, the target application too.
        if (!platform::UnicodeNormalization::canonicallyEqual(link.targetApp, targetApp)) continue;
        reports.push_back(updateOne(link));
    }
    return reports;
}

std::optional<LinkedUpdateReport> LinkedObjectService::updateLinkedObject(const UUID& id) {
    const auto link = linkedObject(id);
    if (!link) return std::nullopt;
    return updateOne(*link);
}

void LinkedObjectService::updateLinkedObjects(
    const std::string& documentID, const std::string& targetApp, reactive::Executor& background,
    reactive::Executor& resume, std::function<void(std::vector<LinkedUpdateReport>)> completion) {
    background.post([this, documentID, targetApp, &resume, completion = std::move(completion)] {
        auto reports = updateLinkedObjects(documentID, targetApp);
        resume.post([completion, reports = std::move(reports)] { completion(reports); });
    });
}

void LinkedObjectService::updateLinkedObject(
    const UUID& id, reactive::Executor& background, reactive::Executor& resume,
    std::function<void(std::optional<LinkedUpdateReport>)> completion) {
    background.post([this, id, &resume, completion = std::move(completion)] {
        auto report = updateLinkedObject(id);
        resume.post([completion, report = std::move(report)] { completion(report); });
    });
}

std::optional<LinkedObject> LinkedObjectService::embedLinkedObject(const UUID& id, Bytes embeddedCopy) {
    return registry_->embed(id, std::move(embeddedCopy));
}

std::optional<LinkedObject> LinkedObjectService::linkedObject(const UUID& id) const {
    for (auto& link : registry_->linkedObjects())
        if (link.id == id) return link;
    return std::nullopt;
}

void LinkedObjectService::removeLinkedObject(const UUID& id) {
    registry_->unregister(id);
    if (monitor_ && monitor_->isRunning()) monitor_->refreshFileWatcher();
}

} // namespace kelvo::interop
