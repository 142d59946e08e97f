#include "KelvoUpdateKit/UpdateAnfrage.hpp"

#include <sys/utsname.h>

namespace kelvo::update::UpdateAnfrage {

std::string_view plattform() {
    return "linux";
}

const std::string& architektur() {
    static const std::string name = [] {
        utsname u{};
        return ::uname(&u) == 0 ? std::string(u.machine) : std::string("unknown");
    }();
    return name;
}

std::string pfad(std::string_view app, std::string_view version, std::optional<int64_t> build,
                 std::optional<std::string_view> kanal, std::string_view platform, std::string_view arch) {
    std::string p = "/updates/latest?app=";
    p += app;
    p += "&version=";
    p += version;
    if (build) p += "&build=" + std::to_string(*build);
    if (kanal && !kanal->empty()) {
        p += "&channel=";
        p += *kanal;
    }
    p += "&platform=";
    p += platform;
    p += "&arch=";
    p += arch;
    return p;
}

std::string pfad(std::string_view app, const std::optional<UpdateVersionsstand>& stand,
                 std::string_view ersatzVersion) {
    if (!stand) return pfad(app, ersatzVersion, std::nullopt, std::nullopt, plattform(), architektur());
    return pfad(app, stand->versionsstring(), stand->build, rohwert(stand->kanal), plattform(),
                architektur());
}

} // namespace kelvo::update::UpdateAnfrage
