// Collects questions "update this linked object?" for the user and remembers a decision for all links for
// a few seconds. It decides what the update alert shows and what closing it does; views only present it.
#pragma once

#include "KelvoInteropKit/linked/LinkedObject.hpp"
#include "KelvoInteropKit/linked/LinkedObjectChange.hpp"
#include "KelvoReactiveKit/Published.hpp"
#include "KelvoReactiveKit/TimerService.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::interop {

struct LinkedObjectUpdateRequest {
    LinkedObjectUpdateRequest(UUID id, LinkedObject link, LinkedObjectChangeKind changeKind)
        : id(id)
        , link(std::move(link))
        , changeKind(changeKind) {}

    UUID id;
    LinkedObject link; // as the requester saw it
    LinkedObjectChangeKind changeKind;

    bool operator==(const LinkedObjectUpdateRequest&) const = default;
};

enum class LinkedObjectUpdateDecision { update, ignore, updateAll, ignoreAll };

// What the alert shows for one request; texts already localised.
struct LinkedObjectUpdateAlertContent {
    enum class Role { defaultAction, cancel };
    struct Button {
        std::string title;
        Role role;
        LinkedObjectUpdateDecision decision;
    };
    std::string title;
    std::string message;
    std::array<Button, 4> buttons; // in display order
};

// Main thread only; takes no lock.
class LinkedObjectUpdateCoordinator {
public:
    static constexpr double globalDecisionWindow = 5.0; // seconds

    LinkedObjectUpdateCoordinator();
    // Where the time of a decision for all links comes from: the process's timer thread unless
    // replaced (a test's manual clock). It only gives the time; nothing is scheduled on it.
    void setClock(const reactive::TimerService& clock) { clock_ = &clock; }
    static LinkedObjectUpdateCoordinator& shared();

    // A decision for all links in force answers at once (and the request is not queued); otherwise the
    // request waits, unless one for the same link already does.
    std::optional<LinkedObjectUpdateDecision> addRequest(LinkedObjectUpdateRequest request);
    // updateAll or ignoreAll while a decision for all links is younger than the window (this empties the
    // pending requests); otherwise nothing.
    std::optional<LinkedObjectUpdateDecision> applyGlobalDecision();
    // updateAll/ignoreAll start the window and empty the pending requests; update/ignore remove the requests
    // with the request's id.
    void decide(LinkedObjectUpdateDecision decision, const LinkedObjectUpdateRequest& request);
    void reset();

    const std::vector<LinkedObjectUpdateRequest>& pendingRequests() const { return pending_.value(); }
    reactive::Published<std::vector<LinkedObjectUpdateRequest>>& pendingRequestsPublisher() {
        return pending_;
    }

    // The alert: shown while requests wait, presenting the oldest.
    bool isAlertPresented() const { return !pendingRequests().empty(); }
    std::optional<LinkedObjectUpdateRequest> presentedRequest() const;
    // The alert that showed this request closed (whichever button closed it): only that request goes;
    // the other requests and a decision for all links stay.
    void alertDidClose(const UUID& shownRequestID);
    static LinkedObjectUpdateAlertContent alertContent(const LinkedObjectUpdateRequest& request);

private:
    enum class All { update, ignore };
    struct GlobalDecision {
        All decision;
        reactive::TimerService::Clock::time_point at;
    };
    void removeRequests(const UUID& id);

    const reactive::TimerService* clock_;
    reactive::Published<std::vector<LinkedObjectUpdateRequest>> pending_;
    std::optional<GlobalDecision> lastGlobalDecision_;
};

} // namespace kelvo::interop
