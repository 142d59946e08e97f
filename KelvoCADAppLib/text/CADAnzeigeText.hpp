// The one rule that turns a failure into the text an alert shows.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace kelvo::app {

// The user text of one of the suite's errors when it has one, else what(); an error that carries
// only its kind names its component and kind. Never empty.
std::string cadAnzeigeText(const std::exception& fehler);

// The same for a failure of a Blender run that served another operation than rendering: a cancelled
// run says so in the text of `abbruchSchluessel`, which names that operation.
std::string cadAnzeigeText(const std::exception& fehler, std::string_view abbruchSchluessel);

} // namespace kelvo::app
