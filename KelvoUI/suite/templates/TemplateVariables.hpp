// Variables in double braces ("{{ key }}") in a template's texts: finding, resolving and filling them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoUI/suite/templates/TemplateContext.hpp"

namespace kelvo::ui::TemplateVariables {

// Every variable replaced by its value; one fresh UUID per call serves all its "uuid" variables. A
// text without variables comes back unchanged and makes no UUID.
std::string render(std::string_view text, const TemplateContext& context,
                   const TemplateRenderOptions& options);

// Built-in keys (brand.*, datum, datum.kurz, zeit, jahr, uuid) before the context's values, so a
// value can never replace a built-in. The key is trimmed of blanks first.
std::optional<std::string> resolve(std::string_view key, const TemplateContext& context,
                                   std::string_view renderUUID);

// The trimmed keys of all variables, each once, in order of first appearance.
std::vector<std::string> extractKeys(std::string_view text);

// "#" and 3, 6 or 8 hex digits from the rendered, trimmed text, else the fallback.
std::string renderColorHex(std::string_view text, const TemplateContext& context, std::string_view fallback);

// The label of a numbered key ("text3", "dropZone-1", "widget+2") in the interface language; any
// other key unchanged.
std::string anzeigeName(std::string_view key);

} // namespace kelvo::ui::TemplateVariables
