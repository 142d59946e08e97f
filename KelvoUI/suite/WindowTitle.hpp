// The title of a document window: the trimmed document name (the untitled text when nothing is
// left), an en dash and the application's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::ui::WindowTitle {

std::string title(std::string_view documentName, const AppIdentity& app);
std::string title(const std::optional<std::string>& documentName, const AppIdentity& app);
inline std::string title(const char* documentName, const AppIdentity& app) {
    return title(std::string_view(documentName), app);
}

} // namespace kelvo::ui::WindowTitle
