// Starts a program that outlives this one: its own session, standard streams on /dev/null, never
// waited for (nothing is left as a zombie).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelvo::platform {

// True once the program has been executed; false when it could not be started (missing, not
// executable, no resources). The environment is this process's own.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments = {});

} // namespace kelvo::platform
