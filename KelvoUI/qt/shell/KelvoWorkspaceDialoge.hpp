// What the workspace controls ask of a person: a name, a popover beside a control, a sheet over a
// window. Tests answer through their own implementation.
#pragma once

#include <optional>
#include <string>

class QDialog;
class QWidget;

namespace kelvo::ui {

class KelvoWorkspaceDialoge {
public:
    virtual ~KelvoWorkspaceDialoge() = default;

    // The text as typed when the person confirms; none when cancelled.
    virtual std::optional<std::string> nameEingeben(QWidget* eltern, const std::string& titel,
                                                    const std::string& vorgabe) = 0;
    // Shows `inhalt` (which it takes over) below `anker`; it closes on a click elsewhere.
    virtual void popoverZeigen(QWidget* anker, QWidget* inhalt) = 0;
    // Shows the sheet (which it takes over) modal to the window of `eltern`, without waiting.
    virtual void sheetZeigen(QWidget* eltern, QDialog* sheet) = 0;

    // Qt's: a modal alert with a 260 × 24 field, a Qt::Popup frame and a window-modal dialog.
    static KelvoWorkspaceDialoge& standard();
};

namespace KelvoWorkspaceCommands {
// Asks for a name; the answer trimmed of white space and line breaks, none when empty or cancelled.
std::optional<std::string> frageNachNamen(KelvoWorkspaceDialoge& dialoge, QWidget* eltern,
                                          const std::string& titel, const std::string& vorgabe);
} // namespace KelvoWorkspaceCommands

} // namespace kelvo::ui
