// The one rule that turns a failure into the text an alert shows.
#pragma once

#include <exception>
#include <string>

namespace kelvo::app {

// The user text of one of the suite's errors when it has one, else what(); an error that carries
// only its kind names its component and kind. Never empty.
std::string cadAnzeigeText(const std::exception& fehler);

} // namespace kelvo::app
