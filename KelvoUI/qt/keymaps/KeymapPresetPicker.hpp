// The keyboard tab of the settings: the preset choice, export, import (this suite's JSON or another
// program's shortcut file), reset to the default, and the binding editor below. The keymap lives in
// the manager; the picker keeps only its report and error lines.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapDateiPanels.hpp"
#include "KelvoUI/qt/keymaps/KeymapKonfliktAlert.hpp"
#include "KelvoUI/qt/keymaps/KeymapPreset.hpp"

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace kelvo::ui {

class KelvoThemaText;
class KeymapBindingEditor;
class KeymapManager;

class KeymapPresetPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* exportDateiname = "kelvo-keymap.json";

    // Main thread only. Qt's dialogs ask.
    KeymapPresetPicker(KeymapManager& manager, std::vector<KeymapAction> actions, QWidget* parent = nullptr);
    // The same with the caller's file panels and conflict alert (tests answer them); a null one is Qt's.
    KeymapPresetPicker(KeymapManager& manager, std::vector<KeymapAction> actions,
                       std::unique_ptr<KeymapDateiPanels> panels, std::unique_ptr<KeymapKonfliktAlert> alert,
                       QWidget* parent = nullptr);
    ~KeymapPresetPicker() override;

    // Reads the file into the manager. "kys" and "indk" in any case go to the foreign importer,
    // named after the file's base name, and give the report text; any other file is read as this
    // suite's JSON and gives the empty text. Files over 4 MiB are refused. Throws and leaves the
    // keymap unchanged on any failure.
    static std::string importFile(const std::filesystem::path& ort, KeymapManager& manager,
                                  const std::vector<KeymapAction>& actions);

    // The preset the current keymap's name matches, else the default.
    KeymapPreset selection() const;
    // Applies the preset's keymap; hand-made bindings are replaced.
    void setSelection(KeymapPreset preset);

    void resetKeymap();

    const std::optional<std::string>& importError() const { return importError_; }
    const std::optional<std::string>& importReport() const { return importReport_; }

    // For tests and pictures.
    const std::vector<QRadioButton*>& presetRows() const { return zeilen_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* resetButton() const { return reset_; }
    KelvoThemaText* reportLine() const { return reportZeile_; }
    KelvoThemaText* errorLine() const { return fehlerZeile_; }
    KeymapBindingEditor* editor() const { return editor_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void importKeymap();
    void exportKeymap();
    void aktualisieren();
    void zeigeMeldungen();

    KeymapManager& manager_;
    std::vector<KeymapAction> actions_;
    std::unique_ptr<KeymapDateiPanels> panels_;
    std::optional<std::string> importError_;
    std::optional<std::string> importReport_;
    std::vector<KeymapPreset> angeboten_;
    std::vector<QRadioButton*> zeilen_;
    QButtonGroup* gruppe_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* reset_ = nullptr;
    KelvoThemaText* reportZeile_ = nullptr;
    KelvoThemaText* fehlerZeile_ = nullptr;
    KeymapBindingEditor* editor_ = nullptr;
};

} // namespace kelvo::ui
