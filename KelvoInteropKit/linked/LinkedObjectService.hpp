// The command interface of linked objects: place, update, embed, look up and remove links.
#pragma once

#include "KelvoInteropKit/linked/LinkedObjectMonitor.hpp"
#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::interop {

struct LinkedUpdateReport {
    LinkedObject link; // as the registry holds it after the update (the given record when it is gone)
    LinkedUpdateResult result;
    LinkedObjectStatus previousStatus;

    LinkedUpdateReport(LinkedObject link, LinkedUpdateResult result, LinkedObjectStatus previousStatus)
        : link(std::move(link))
        , result(std::move(result))
        , previousStatus(previousStatus) {}

    bool operator==(const LinkedUpdateReport&) const = default;
};

class LinkedObjectService {
public:
    using URL = LinkedObjectRegistry::URL;

    LinkedObjectService(std::shared_ptr<LinkedObjectRegistry> registry,
                        std::shared_ptr<LinkedObjectMonitor> monitor);
    // Over the process-wide registry and the shared monitor.
    static LinkedObjectService& shared();

    const std::shared_ptr<LinkedObjectRegistry>& registry() const { return registry_; }
    const std::shared_ptr<LinkedObjectMonitor>& monitor() const { return monitor_; }

    // A new link (new id, no checksum yet, status ok, made now); sourcePath is the path of sourceURL. An
    // asset source's URL goes into the registry's asset URL cache.
    LinkedObject placeLinkedAsset(const std::string& sourceID, LinkedSourceType sourceType,
                                  const std::optional<URL>& sourceURL, const std::string& targetApp,
                                  const std::optional<std::string>& targetDocumentID,
                                  const UUID& targetObjectID, std::optional<Bytes> embedCopy,
                                  LinkedUpdatePolicy updatePolicy);

    // The document's links of that application (taken now), updated one after the other whatever their
    // policy by the registry's updates, which run beside the caller. The completion gets the reports in
    // that order on the background thread of the last update (at once on the caller's thread when there
    // is none); a caller that needs another thread posts there itself. The service may go before it.
    void updateLinkedObjects(const std::string& documentID, const std::string& targetApp,
                             std::function<void(std::vector<LinkedUpdateReport>)> completion);
    // The same for the link with that id; nothing (at once) when it is unknown.
    void updateLinkedObject(const UUID& id,
                            std::function<void(std::optional<LinkedUpdateReport>)> completion);

    std::optional<LinkedObject> embedLinkedObject(const UUID& id, Bytes embeddedCopy);
    std::optional<LinkedObject> linkedObject(const UUID& id) const;
    void removeLinkedObject(const UUID& id);

private:
    const std::shared_ptr<LinkedObjectRegistry> registry_;
    const std::shared_ptr<LinkedObjectMonitor> monitor_;
};

} // namespace kelvo::interop
