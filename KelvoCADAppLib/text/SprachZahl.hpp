// How the panels write a measured number for the user: a fixed count of decimals and the decimal mark of
// the interface language, not of the system or the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::app {

// The number with exactly `stellen` fraction digits as "%.*f" writes it in the C locale (no grouping,
// a leading "-", ties as the exact binary value rounds), then the point swapped for the decimal mark
// of the interface language, read at every call.
std::string sprachZahl(double wert, int stellen);

// A count with its noun: "<stamm>.eins" where the interface language takes the singular (1; in French
// also 0), else "<stamm>"; both filled with the count through "%d". The caller registers the bundle.
std::string anzahlText(std::string_view stamm, std::int64_t anzahl);

} // namespace kelvo::app
