// Cell and number texts shared by the semicolon-separated reports.
#pragma once

#include <string>
#include <vector>

namespace kelvo::cad::CSVText {

// "%.2f" with a point, whatever the process locale.
std::string zweiStellen(double wert);
// Whole values as integers ("3", "2800"), others in the shortest form that reads back exactly.
std::string schlicht(double wert);
// Every "." becomes ",".
std::string komma(std::string zelle);
// Whether the whole text reads as one floating-point number in the C locale: an optional sign,
// digits with an optional point and an optional exponent, or the words for infinity and not-a-number.
// Leading white space does not count.
bool istZahl(const std::string& text);
// Quoted with doubled quotes when it holds ";", a double quote, a line feed or a carriage return.
std::string zelle(const std::string& text);
// Cells joined with ";" and ended by "\n".
std::string zeile(const std::vector<std::string>& zellen);

} // namespace kelvo::cad::CSVText
