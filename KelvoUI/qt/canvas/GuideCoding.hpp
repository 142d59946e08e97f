// The strict readers shared by the guide and margin records.
#pragma once

#include <string>
#include <string_view>

#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui::guidecoding {

const json::JSONObject& objekt(const json::JSONValue& wert);
const json::JSONValue& pflicht(const json::JSONObject& o, std::string_view key);
double zahl(const json::JSONObject& o, std::string_view key);
int ganzzahl(const json::JSONObject& o, std::string_view key);
bool wahrheit(const json::JSONObject& o, std::string_view key);
std::string text(const json::JSONObject& o, std::string_view key);
// Throws for NaN and infinities, naming the key.
json::JSONValue endlich(double wert, std::string_view key);

} // namespace kelvo::ui::guidecoding
