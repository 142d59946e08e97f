/*
 * Turns a failed read during a scan into an exception whose text joins the item's relative path
 * and the system's message for the errno.
 */
#include "KelvoAssetKit/SharedDirectory/SharedFolderError.hpp"

#include <system_error>

namespace kelvo::assets {

// Bases are initialised before members, so the text is built before `path` is moved into its
// member.
SharedFolderError::SharedFolderError(Kind kind, std::string path, int systemError)
    : KelvoError("sharedFolder", kind, path + ": " + std::generic_category().message(systemError), path)
    , kind(kind)
    , path(std::move(path))
    , systemError(systemError) {}

} // namespace kelvo::assets
