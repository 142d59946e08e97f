// A parsed version: numeric components without trailing zeros, channel and build, ordered by
// components, then channel, then build.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUpdateKit/UpdateKanal.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::update {

// Made from its three fields in field order, stored unchanged; none has a default.
struct UpdateVersionsstand {
    UpdateVersionsstand(std::vector<int64_t> basis, UpdateKanal kanal, int64_t build)
        : basis(std::move(basis))
        , kanal(kanal)
        , build(build) {}

    std::vector<int64_t> basis;
    UpdateKanal kanal;
    int64_t build;

    // The version text as published ("1.4.0", "2.0-beta", "1.2+77") with a build; none for a negative
    // build, an empty text, an empty or non-numeric component. Blanks around the text are trimmed,
    // line breaks are not.
    static std::optional<UpdateVersionsstand> parse(std::string_view version, int64_t build);
    // Components joined by "." and, for alpha and beta, "-" and the channel.
    std::string versionsstring() const;
    // Both texts parse and the installed stand is older than the offered one.
    static bool istUpdate(std::string_view angebotenVersion, int64_t angebotenBuild,
                          std::string_view installiertVersion, int64_t installiertBuild);

    json::JSONValue toJSON() const;
    // All three keys required; throws UpdateDekodierFehler.
    static UpdateVersionsstand fromJSON(const json::JSONValue& value);

    bool operator==(const UpdateVersionsstand&) const = default;
};

bool operator<(const UpdateVersionsstand& a, const UpdateVersionsstand& b);
inline bool operator>(const UpdateVersionsstand& a, const UpdateVersionsstand& b) {
    return b < a;
}
inline bool operator<=(const UpdateVersionsstand& a, const UpdateVersionsstand& b) {
    return !(b < a);
}
inline bool operator>=(const UpdateVersionsstand& a, const UpdateVersionsstand& b) {
    return !(a < b);
}

} // namespace kelvo::update
