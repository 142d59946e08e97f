// Resolver storage and placeholder filling for the interop library's messages.
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/SystemErrorText.hpp"

#include <mutex>

namespace kelvo::interop::KelvoInteropLocalization {

namespace {
// Built on first use, so a call made during another file's static initialisation still finds a
// live mutex.
std::mutex& resolverMutex() {
    static std::mutex m;
    return m;
}
Resolver& currentResolver() {
    static Resolver r;
    return r;
}
} // namespace

void setResolver(Resolver resolver) {
    std::lock_guard lock(resolverMutex());
    currentResolver() = std::move(resolver);
}

std::string text(const std::string& key, const std::string& germanFallback) {
    Resolver r;
    {
        // The resolver is copied under the lock and called after its release, so a resolver that
        // itself calls text or setResolver does not deadlock on this non-recursive mutex.
        std::lock_guard lock(resolverMutex());
        r = currentResolver();
    }
    if (!r) return germanFallback;
    auto resolved = r(key);
    // An echoed key counts as a miss, so a table text identical to its key gives the fallback too.
    return resolved == key ? germanFallback : resolved;
}

std::string format(const std::string& pattern, const std::vector<std::string>& arguments) {
    std::string out;
    size_t next = 0; // for placeholders without a position
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // A '%' at the very end is copied like ordinary text, which keeps pattern[i + 1] below in
        // range.
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            ++i;
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        size_t j = i + 1;
        size_t position = 0;
        bool positional = false;
        // At most three digits are taken, so position stays within 999; "%1234$@" has a digit
        // where '$' must stand and remains text.
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i < 4) {
            position = position * 10 + static_cast<size_t>(pattern[j] - '0');
            ++j;
        }
        if (j > i + 1 && j < pattern.size() && pattern[j] == '$') {
            positional = true;
            ++j;
        } else {
            // Digits without '$' are no position: "%5d" is looked at again from the '5', matches
            // neither form and is copied unchanged.
            j = i + 1;
        }
        if (j < pattern.size() && (pattern[j] == '@' || pattern[j] == 'd')) {
            // For "%0$@" the subtraction wraps to the largest size_t; the position > 0 test
            // refuses it.
            const size_t index = positional ? position - 1 : next++;
            if ((!positional || position > 0) && index < arguments.size()) {
                out += arguments[index];
                i = j + 1;
                continue;
            }
        } else if (j + 2 < pattern.size() && pattern.compare(j, 3, "lld") == 0) {
            const size_t index = positional ? position - 1 : next++;
            if ((!positional || position > 0) && index < arguments.size()) {
                out += arguments[index];
                i = j + 3;
                continue;
            }
        }
        // Only the '%' is copied here and the rest follows as ordinary characters: "%@ %@" with
        // the single argument "a" gives "a %@".
        out += c;
        ++i;
    }
    return out;
}

std::string systemGrund(int code) {
    const auto key = platform::SystemErrorText::localizationKey(code);
    const auto deutsch = platform::SystemErrorText::germanText(code);
    // A code without a key gets the German text without asking the resolver.
    return key ? text(*key, deutsch) : deutsch;
}

std::string schreibGrund(const platform::AtomicFileError& fehler) {
    using Kind = platform::AtomicFileError::Kind;
    if (!fehler.code || fehler.kind == Kind::notRegularFile || fehler.kind == Kind::readOnly ||
        fehler.kind == Kind::replaced || fehler.kind == Kind::renamedAway)
        return {};
    return " (" + systemGrund(fehler.code.value()) + ")";
}

} // namespace kelvo::interop::KelvoInteropLocalization
