/*
 * Keeps the open update questions in a published list and, beside it, the latest answer given for
 * all links. A new request first goes through applyGlobalDecision, which may answer it on the
 * spot; otherwise it joins the end of the list, whose front is what the alert presents. decide and
 * alertDidClose take requests out again. The list is never edited in place: a changed copy
 * replaces it through set.
 */
#include "KelvoInteropKit/linked/LinkedObjectUpdateCoordinator.hpp"

#include "KelvoInteropKit/KelvoInteropLocalization.hpp"

#include <algorithm>
#include <chrono>

namespace kelvo::interop {

namespace {

std::string localized(const std::string& key) {
    return KelvoInteropLocalization::text(key, key);
}

} // namespace

LinkedObjectUpdateCoordinator::LinkedObjectUpdateCoordinator()
    : clock_(&reactive::TimerService::shared()) {}

LinkedObjectUpdateCoordinator& LinkedObjectUpdateCoordinator::shared() {
    // Allocated once and never deleted, so it is still there for code that runs during static
    // destruction.
    static LinkedObjectUpdateCoordinator* const instance = new LinkedObjectUpdateCoordinator();
    return *instance;
}

std::optional<LinkedObjectUpdateDecision> LinkedObjectUpdateCoordinator::applyGlobalDecision() {
    if (!lastGlobalDecision_) return std::nullopt;
    const std::chrono::duration<double> elapsed = clock_->now() - lastGlobalDecision_->at;
    // The window counts from the decision itself, and answering requests does not extend it. With
    // a decision at second 10, a request at 14.9 is answered (4.9 is below 5), while one at 15.0
    // is queued.
    if (elapsed.count() >= globalDecisionWindow) return std::nullopt;
    if (!pending_.value().empty()) pending_.set({});
    return lastGlobalDecision_->decision == All::update ? LinkedObjectUpdateDecision::updateAll
                                                        : LinkedObjectUpdateDecision::ignoreAll;
}

std::optional<LinkedObjectUpdateDecision>
LinkedObjectUpdateCoordinator::addRequest(LinkedObjectUpdateRequest request) {
    if (const auto decision = applyGlobalDecision()) return decision;
    const auto& pending = pending_.value();
    // Duplicates are told by the link's id, not by the request's own. The later request is dropped
    // and the waiting one keeps its link and change kind; the caller gets no value, just as for a
    // queued request.
    if (std::any_of(pending.begin(), pending.end(),
                    [&](const LinkedObjectUpdateRequest& r) { return r.link.id == request.link.id; }))
        return std::nullopt;
    auto next = pending;
    next.push_back(std::move(request));
    pending_.set(std::move(next));
    return std::nullopt;
}

void LinkedObjectUpdateCoordinator::decide(LinkedObjectUpdateDecision decision,
                                           const LinkedObjectUpdateRequest& request) {
    switch (decision) {
    case LinkedObjectUpdateDecision::updateAll:
    case LinkedObjectUpdateDecision::ignoreAll:
        // Set before the list is emptied, so that whatever answers the emptied list with a new
        // request already meets this decision. Deciding for all links again overwrites the time
        // and starts the window anew.
        lastGlobalDecision_ = GlobalDecision{
            decision == LinkedObjectUpdateDecision::updateAll ? All::update : All::ignore, clock_->now()};
        pending_.set({});
        break;
    case LinkedObjectUpdateDecision::update:
    case LinkedObjectUpdateDecision::ignore:
        removeRequests(request.id);
        break;
    }
}

void LinkedObjectUpdateCoordinator::reset() {
    // The decision must go too, or requests within its window would still be answered instead of
    // queued.
    lastGlobalDecision_.reset();
    pending_.set({});
}

void LinkedObjectUpdateCoordinator::removeRequests(const UUID& id) {
    const auto& pending = pending_.value();
    // Without a match the list is not set again. This is the case when alertDidClose follows a
    // decide that has already taken the request out.
    if (std::none_of(pending.begin(), pending.end(), [&](const auto& r) { return r.id == id; })) return;
    auto next = pending;
    std::erase_if(next, [&](const LinkedObjectUpdateRequest& r) { return r.id == id; });
    pending_.set(std::move(next));
}

std::optional<LinkedObjectUpdateRequest> LinkedObjectUpdateCoordinator::presentedRequest() const {
    if (pendingRequests().empty()) return std::nullopt;
    return pendingRequests().front();
}

void LinkedObjectUpdateCoordinator::alertDidClose(const UUID& shownRequestID) {
    removeRequests(shownRequestID);
}

LinkedObjectUpdateAlertContent
LinkedObjectUpdateCoordinator::alertContent(const LinkedObjectUpdateRequest& request) {
    using Role = LinkedObjectUpdateAlertContent::Role;
    using Decision = LinkedObjectUpdateDecision;
    LinkedObjectUpdateAlertContent content;
    content.title = localized("Verknüpfte Objekte aktualisieren");
    content.message = KelvoInteropLocalization::format(localized("Die Quelle von \"%@\" wurde geändert."),
                                                       {request.link.sourceID});
    content.buttons = {{
        {localized("Aktualisieren"), Role::defaultAction, Decision::update},
        {localized("Alle aktualisieren"), Role::defaultAction, Decision::updateAll},
        {localized("Ignorieren"), Role::cancel, Decision::ignore},
        {localized("Alle ignorieren"), Role::defaultAction, Decision::ignoreAll},
    }};
    return content;
}

} // namespace kelvo::interop
