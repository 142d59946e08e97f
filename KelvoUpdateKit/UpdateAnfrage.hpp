// The feed's query path ("/updates/latest?…") in its two forms; values are inserted unchanged.
#pragma once

#include "KelvoUpdateKit/UpdateVersionsstand.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::update::UpdateAnfrage {

// "linux".
std::string_view plattform();
// The machine name of the running system (uname -m, for example "x86_64").
const std::string& architektur();

// app, version, then build when given, channel when given and not empty, then platform and arch.
std::string pfad(std::string_view app, std::string_view version, std::optional<int64_t> build,
                 std::optional<std::string_view> kanal, std::string_view platform, std::string_view arch);
// With a stand its versionsstring, build and channel; without one ersatzVersion alone. Both end with
// this system's platform and architecture.
std::string pfad(std::string_view app, const std::optional<UpdateVersionsstand>& stand,
                 std::string_view ersatzVersion);

} // namespace kelvo::update::UpdateAnfrage
