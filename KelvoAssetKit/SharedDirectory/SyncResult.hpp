// The outcome of one shared-folder sync.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

struct SyncResult {
    enum class Status { success, localScanFailed, pushFailed, pullFailed };

    SyncResult(Status status, int64_t uploaded, int64_t downloaded, int64_t removed, int64_t conflicts,
               std::vector<std::string> conflictPaths, std::vector<std::string> errorMessages)
        : status(status)
        , uploaded(uploaded)
        , downloaded(downloaded)
        , removed(removed)
        , conflicts(conflicts)
        , conflictPaths(std::move(conflictPaths))
        , errorMessages(std::move(errorMessages)) {}

    Status status;
    int64_t uploaded;                       // entries the service accepted in the push
    int64_t downloaded;                     // files written from the service
    int64_t removed;                        // remote deletions applied
    int64_t conflicts;                      // conflict copies made
    std::vector<std::string> conflictPaths; // file names of the copies, in the order made
    std::vector<std::string> errorMessages;

    bool operator==(const SyncResult&) const = default;
};

} // namespace kelvo::assets
