#include "KelvoUI/localisation/Locale.hpp"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string_view>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

namespace kelvo::ui {

namespace {

struct Symbols {
    std::string decimal;
    std::string grouping;
};

Symbols symbolsFor(const std::string& identifier) {
    static std::mutex mutex;
    static std::map<std::string, Symbols> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(identifier); it != cache.end()) return it->second;
    Symbols symbols{".", ","};
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols icuSymbols(icu::Locale(identifier.c_str()), status);
    if (U_SUCCESS(status)) {
        symbols.decimal.clear();
        symbols.grouping.clear();
        icuSymbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)
            .toUTF8String(symbols.decimal);
        icuSymbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)
            .toUTF8String(symbols.grouping);
    }
    cache.emplace(identifier, symbols);
    return symbols;
}

// "de_DE.UTF-8@euro" -> "de_DE"
std::string posixToIdentifier(std::string_view posix) {
    const size_t cut = posix.find_first_of(".@");
    if (cut != std::string_view::npos) posix = posix.substr(0, cut);
    if (posix.empty() || posix == "C" || posix == "POSIX") return {};
    return std::string(posix);
}

} // namespace

Locale Locale::current() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') continue;
        const std::string identifier = posixToIdentifier(value);
        if (identifier.empty()) break;
        return Locale{identifier};
    }
    return Locale{"en_US_POSIX"};
}

std::string Locale::languageCode() const {
    return identifier.substr(0, identifier.find_first_of("_-"));
}

std::string Locale::decimalSeparator() const {
    return symbolsFor(identifier).decimal;
}

std::string Locale::groupingSeparator() const {
    return symbolsFor(identifier).grouping;
}

} // namespace kelvo::ui
