#include "KelvoPlatform/FileSystemSpace.hpp"

#include <sys/statvfs.h>
#include <unistd.h>

namespace kelvo::platform::FileSystemSpace {

bool full(const std::filesystem::path& path) {
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0) return false;
    // Root may use the blocks kept back for it; everyone else only those available.
    const bool root = ::geteuid() == 0;
    const auto bloecke = root ? st.f_bfree : st.f_bavail;
    const auto eintraege = root ? st.f_ffree : st.f_favail;
    // A file system without a count of file entries (some report 0 of 0) does not run out of them.
    return bloecke == 0 || (st.f_files != 0 && eintraege == 0);
}

} // namespace kelvo::platform::FileSystemSpace
