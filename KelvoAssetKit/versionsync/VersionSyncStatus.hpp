// The state of team version sync as the user sees it, with its fixed German texts, and the status that
// describes a failed sync.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace kelvo::assets {

class VersionSyncStatus {
public:
    enum class Kind { ok, server, idle, syncing, unauthorized, forbidden, offline, misconfigured };

    VersionSyncStatus() = default;
    static VersionSyncStatus ok(int64_t lastSyncTimestamp) { return {Kind::ok, lastSyncTimestamp, {}}; }
    static VersionSyncStatus server(std::string message) { return {Kind::server, 0, std::move(message)}; }
    static VersionSyncStatus idle() { return {}; }
    static VersionSyncStatus syncing() { return {Kind::syncing, 0, {}}; }
    static VersionSyncStatus unauthorized() { return {Kind::unauthorized, 0, {}}; }
    static VersionSyncStatus forbidden() { return {Kind::forbidden, 0, {}}; }
    static VersionSyncStatus offline() { return {Kind::offline, 0, {}}; }
    static VersionSyncStatus misconfigured() { return {Kind::misconfigured, 0, {}}; }

    // 401 and 403 of the service, the network failures of libcurl that mean "not reachable now", else
    // a server status with the service's message or the error's description.
    static VersionSyncStatus from(const std::exception& error);
    static VersionSyncStatus from(const std::exception_ptr& error);

    Kind kind() const { return kind_; }
    // ok only.
    int64_t lastSyncTimestamp() const { return lastSyncTimestamp_; }
    // server only.
    const std::string& message() const { return message_; }

    std::string displayMessage() const;
    bool isError() const;

    bool operator==(const VersionSyncStatus& other) const;

private:
    VersionSyncStatus(Kind kind, int64_t timestamp, std::string message)
        : kind_(kind)
        , lastSyncTimestamp_(timestamp)
        , message_(std::move(message)) {}

    Kind kind_ = Kind::idle;
    int64_t lastSyncTimestamp_ = 0;
    std::string message_;
};

} // namespace kelvo::assets
