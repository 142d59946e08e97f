// Read-outs of the stair, roof and section inspectors: a fixed count of decimals printed without any
// locale or grouping, the decimal point then shown as a comma whatever the interface language.
#pragma once

#include <QString>

#include <string>

namespace kelvo::app {

// "%.*f" without locale or grouping ("1234.50"); "–" for a value that is not finite.
std::string festText(double wert, int stellen);
// festText with every "." replaced by "," ("1234,50").
QString festKomma(double wert, int stellen);

} // namespace kelvo::app
