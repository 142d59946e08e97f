// The save and open panels and the alert the workspace file commands show, behind one small interface
// so the commands run without a window in tests.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace kelvo::ui {

class WorkspaceDateiDialoge {
public:
    virtual ~WorkspaceDateiDialoge() = default;
    // Modal save panel proposing `vorschlag`, for ".qvworkspace" files; none when cancelled.
    virtual std::optional<std::filesystem::path> sichernUnter(const std::string& vorschlag) = 0;
    // Modal open panel for one ".qvworkspace" or JSON file; none when cancelled.
    virtual std::optional<std::filesystem::path> oeffnen() = 0;
    // Modal alert with the text and one "common.ok" button.
    virtual void hinweis(const std::string& text) = 0;

    // Qt's file dialogs and a message box over `parent`.
    static std::unique_ptr<WorkspaceDateiDialoge> standard(QWidget* parent = nullptr);
};

} // namespace kelvo::ui
