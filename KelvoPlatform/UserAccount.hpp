// The signed-in account as the passwd database describes it.
#pragma once

#include <string>
#include <string_view>

namespace kelvo::platform::UserAccount {

// The full name in a GECOS text: everything before its first comma (room, phones and the rest follow).
std::string fullNameFromGecos(std::string_view gecos);
// The full name of the process's account (getpwuid_r); empty when the entry or its name is missing.
// Callers pick their own fallback.
std::string fullName();

} // namespace kelvo::platform::UserAccount
