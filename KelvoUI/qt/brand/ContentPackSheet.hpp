// A modal sheet listing the content packs installed for one suite program with their files; with an
// open action a click on a file hands its path to the action and closes the sheet. The pack list is
// read once, when the sheet is made.
#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "KelvoUI/suite/AppIdentity.hpp"
#include "KelvoUI/suite/InstalliertesPack.hpp"

class QLabel;
class QPushButton;
class QScrollArea;

namespace kelvo::ui {

class ContentPackSheet : public QDialog {
    Q_OBJECT
public:
    using Oeffnen = std::function<void(const std::filesystem::path&)>;

    ContentPackSheet(AppIdentity identity, const std::optional<std::filesystem::path>& wurzel = std::nullopt,
                     Oeffnen onOpen = {}, QWidget* parent = nullptr);

    const std::vector<InstalliertesPack>& pakete() const { return pakete_; }
    QLabel* titel() const { return titel_; }
    // The text shown when no pack is installed; null otherwise.
    QLabel* leerText() const { return leerText_; }
    // The list of pack sections; null when no pack is installed.
    QScrollArea* liste() const { return liste_; }
    QPushButton* schliessen() const { return schliessen_; }
    // The rows of the files, in the order shown; each row's accessible name is the file's name.
    std::vector<QWidget*> dateizeilen() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void abschnitteBauen();
    QWidget* paketAbschnitt(const InstalliertesPack& pack);
    QWidget* dateizeile(const std::filesystem::path& datei);
    void themaAbgleichen();

    AppIdentity identity_;
    Oeffnen onOpen_;
    std::vector<InstalliertesPack> pakete_;
    QLabel* titel_;
    QLabel* leerText_ = nullptr;
    QScrollArea* liste_ = nullptr;
    QPushButton* schliessen_;
    std::vector<QWidget*> zeilen_;
};

} // namespace kelvo::ui
