/*
 * Answers the title-block questions from a list of brand kits fixed at construction and a name
 * function called on each read. The drawer falls back to the project text, which is itself empty
 * without a brand kit.
 */
#include "KelvoCADAppLib/plan/BrandkitStempelQuelle.hpp"

#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace kelvo::app {

BrandkitStempelQuelle::BrandkitStempelQuelle(std::vector<assets::Brandkit> brandkits)
    : BrandkitStempelQuelle(std::move(brandkits), NamensQuelle(&BrandkitStempelQuelle::systemVollerName)) {}

BrandkitStempelQuelle::BrandkitStempelQuelle(std::vector<assets::Brandkit> brandkits, NamensQuelle vollerName)
    : brandkits_(std::move(brandkits))
    , vollerName_(vollerName ? std::move(vollerName)
                             : NamensQuelle(&BrandkitStempelQuelle::systemVollerName)) {}

BrandkitStempelQuelle BrandkitStempelQuelle::aktuell() {
    return BrandkitStempelQuelle(assets::BrandkitLibrary::shared().brandkits());
}

std::string BrandkitStempelQuelle::stempelProjekt() const {
    return brandkits_.empty() ? std::string() : brandkits_.front().name;
}

std::string BrandkitStempelQuelle::stempelZeichner() const {
    if (auto name = vollerName_(); !name.empty()) return name;
    return stempelProjekt();
}

std::optional<std::string> BrandkitStempelQuelle::stempelFarbeHex() const {
    if (brandkits_.empty()) return std::nullopt;
    if (const auto farbe = brandkits_.front().primaryColor()) return farbe->hex;
    return std::nullopt;
}

std::string BrandkitStempelQuelle::systemVollerName() {
    long groesse = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; the buffer then gets 16384 bytes.
    std::vector<char> puffer(static_cast<std::size_t>(groesse > 0 ? groesse : 16384));
    passwd eintrag{};
    passwd* gefunden = nullptr;
    // A return of 0 with a null result means that the account has no entry, so both are tested.
    if (getpwuid_r(getuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) != 0 || gefunden == nullptr ||
        gefunden->pw_gecos == nullptr)
        return {};
    std::string gecos = gefunden->pw_gecos;
    // "Full Name,Room 5" gives "Full Name". Without a comma find returns npos and the whole field
    // is kept.
    return gecos.substr(0, gecos.find(','));
}

} // namespace kelvo::app
