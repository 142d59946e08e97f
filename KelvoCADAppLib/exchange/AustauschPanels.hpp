// The questions the exchange dialogs put to a person, as functions so tests can answer them: where to
// write a file, and a modal warning that returns once it is closed.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace kelvo::app {

struct AustauschPanels {
    // A save panel proposing `vorschlag` and filtering for `endung`; none when cancelled.
    std::function<std::optional<std::filesystem::path>(const std::string& vorschlag, std::string_view endung)>
        zielFragen;
    // Warning style, the title from its key, the message as given, one default button.
    std::function<void(const std::string& titelSchluessel, const QString& meldung)> warnen;

    // The desktop's dialogs, parented to `eltern`.
    static AustauschPanels standard(QWidget* eltern);
};

} // namespace kelvo::app
