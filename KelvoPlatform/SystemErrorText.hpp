// The reasons of the system's file errors for people: a localisation key for the common ones, and
// their German text where no table translates them. The C library's own texts are English only.
#pragma once

#include <optional>
#include <string>

namespace kelvo::platform::SystemErrorText {

// "system.error.ENOENT" and the like for the errors of opening, writing and replacing files; none
// for any other code.
std::optional<std::string> localizationKey(int code);

// The German text of such a code; the system's text for any other.
std::string germanText(int code);

} // namespace kelvo::platform::SystemErrorText
