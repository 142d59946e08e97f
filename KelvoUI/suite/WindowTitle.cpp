#include "KelvoUI/suite/WindowTitle.hpp"

#include "KelvoUI/localisation/GraphemeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui::WindowTitle {

std::string title(std::string_view documentName, const AppIdentity& app) {
    std::string name = GraphemeText::trimmingWhitespaceAndNewlines(documentName);
    if (name.empty()) name = L10n::resolve("document.title.untitled");
    return name + " \u2013 " + app.name;
}

std::string title(const std::optional<std::string>& documentName, const AppIdentity& app) {
    return title(documentName ? std::string_view(*documentName) : std::string_view{}, app);
}

} // namespace kelvo::ui::WindowTitle
