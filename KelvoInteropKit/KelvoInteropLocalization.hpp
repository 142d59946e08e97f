// Text lookup of the interop library: a replaceable resolver over the localisation tables, with
// the built-in German texts as fallback, and placeholder filling that never goes through printf.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelvo::platform {
class AtomicFileError;
}

namespace kelvo::interop {

namespace KelvoInteropLocalization {

// The resolver answers the key itself when no table has it (the contract of the localisation service).
using Resolver = std::function<std::string(const std::string& key)>;

// Installed by the program at start (its localisation service with this library's bundle); until
// then, and with an empty resolver, every text is its German fallback.
void setResolver(Resolver resolver);

// The localised text of the key, or the fallback when no table has it.
std::string text(const std::string& key, const std::string& germanFallback);

// Fills "%1$@" / "%1$d" style positional placeholders (and plain "%@" / "%d" in order) with the
// given texts; "%%" gives "%". Unknown or missing positions are left as they stand.
std::string format(const std::string& pattern, const std::vector<std::string>& arguments);

// The system's reason for error number `code` in the interface language; the C library's own texts
// are English only.
std::string systemGrund(int code);
// " (reason)" to follow the text of a write the system refused, as a failed save names it; empty
// where the text says it all (no regular file, write-protected) or the failure has no error number.
std::string schreibGrund(const platform::AtomicFileError& fehler);

} // namespace KelvoInteropLocalization

namespace KelvoInteropKit {
inline constexpr const char* version = "0.1.0";
} // namespace KelvoInteropKit

} // namespace kelvo::interop
