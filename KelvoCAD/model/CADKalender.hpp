// Calendar dates as the records store them.
#pragma once

#include <string>

namespace kelvo::cad::CADKalender {

// Today as "yyyy-MM-dd" (Gregorian, fixed digits) in the machine's current time zone.
std::string heute();

} // namespace kelvo::cad::CADKalender
