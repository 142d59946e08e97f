/*
 * Looks up the process's user in the passwd database and cuts the full name out of the GECOS text,
 * answering an empty string on failure.
 */
#include "KelvoPlatform/UserAccount.hpp"

#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kelvo::platform {

std::string UserAccount::fullNameFromGecos(std::string_view gecos) {
    // Without a comma find gives npos, so the whole text is kept.
    return std::string(gecos.substr(0, gecos.find(',')));
}

std::string UserAccount::fullName() {
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    for (;;) {
        const int rc = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        // From 1024 bytes, ten doublings reach the 1 MiB bound; ERANGE there ends in an empty
        // name.
        if (rc == ERANGE && buffer.size() < (size_t{1} << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || found == nullptr || entry.pw_gecos == nullptr) return {};
        return fullNameFromGecos(entry.pw_gecos);
    }
}

} // namespace kelvo::platform
