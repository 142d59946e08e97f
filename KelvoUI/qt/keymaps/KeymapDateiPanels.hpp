// The save and open panels of the keyboard settings, behind a small interface so tests answer them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace kelvo::ui {

class KeymapDateiPanels {
public:
    virtual ~KeymapDateiPanels() = default;
    // Modal save panel for JSON files proposing `vorschlag`; none when cancelled.
    virtual std::optional<std::filesystem::path> sichernUnter(const std::string& vorschlag) = 0;
    // Modal open panel for one JSON, ".kys" or ".indk" file; none when cancelled.
    virtual std::optional<std::filesystem::path> oeffnen() = 0;

    // Qt's file dialogs over `parent`.
    static std::unique_ptr<KeymapDateiPanels> standard(QWidget* parent = nullptr);
};

} // namespace kelvo::ui
