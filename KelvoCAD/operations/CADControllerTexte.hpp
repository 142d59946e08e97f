// Texts the editing controller shows: looked up like the model's texts, with built-in German texts
// where no table has the key, and filled with integer arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::cad::CADControllerTexte {

std::string text(std::string_view key);
// The text used as a format ("%d", "%1$d" …) in the current language's locale.
std::string text(std::string_view key, const std::vector<std::int64_t>& zahlen);

} // namespace kelvo::cad::CADControllerTexte
