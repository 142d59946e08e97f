// Parsing a big array's elements in runs, each run apart (on any thread), and joining the runs.
#pragma once

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <cstddef>
#include <span>
#include <string_view>

namespace kelvo::json {

class JSONTextBuffer;

// Parses `utf8` as a run of an array's elements: the text between the array's brackets, or a piece of
// it cut at separating commas (without them). `depth` is the nesting of the elements in the whole
// document (2 for the elements of an array that is a member of the top object), so the nesting limit
// is the one the whole text meets. A run that parses holds values the whole array's parse takes the
// same way. Throws JSONValue::ParseError, its offset counted from the run's start; an empty run fails.
// `limits` bound the run's own elements and values (LimitError).
JSONArray parseArrayElements(std::string_view utf8, std::size_t depth, const JSONParseLimits& limits = {});
// The same with the texts and small containers placed in `texts`: runs parsed one after the other on a
// thread fill its chunks on, instead of each leaving the unused end of its own.
JSONArray parseArrayElements(std::string_view utf8, std::size_t depth, const JSONParseLimits& limits,
                             JSONTextBuffer& texts);

// One array of the runs' elements in order, moved over without copying; the runs are left empty.
JSONArray joinArrays(std::span<JSONArray> runs);

} // namespace kelvo::json
