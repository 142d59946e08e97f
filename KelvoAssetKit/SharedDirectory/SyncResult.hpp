// The outcome of one shared-folder sync.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::assets {

struct SyncResult {
    enum class Status { success, localScanFailed, pushFailed, pullFailed };

    Status status = Status::success;
    int64_t uploaded = 0;                   // entries the service accepted in the push
    int64_t downloaded = 0;                 // files written from the service
    int64_t removed = 0;                    // remote deletions applied
    int64_t conflicts = 0;                  // conflict copies made
    std::vector<std::string> conflictPaths; // file names of the copies, in the order made
    std::vector<std::string> errorMessages;

    bool operator==(const SyncResult&) const = default;
};

} // namespace kelvo::assets
