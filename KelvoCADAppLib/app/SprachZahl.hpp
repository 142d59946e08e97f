// How the panels write a measured number for the user: a fixed count of decimals and the decimal mark of
// the interface language, not of the system or the process locale.
#pragma once

#include <string>

namespace kelvo::app {

// The number with exactly `stellen` fraction digits as "%.*f" writes it in the C locale (no grouping,
// a leading "-", ties as the exact binary value rounds), then the point swapped for the decimal mark
// of the interface language, read at every call.
std::string sprachZahl(double wert, int stellen);

} // namespace kelvo::app
