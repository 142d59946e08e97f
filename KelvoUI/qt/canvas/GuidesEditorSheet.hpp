// The sheet that edits a page's guides and margins in place: every change goes to the host through
// its setters at once, and the one button only closes the sheet. There is no cancel, no copy and no
// validation; rows are rebuilt when guides are added or removed and keyed on the guide's id.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDialog>
#include <QWidget>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/canvas/Guide.hpp"
#include "KelvoUI/qt/canvas/MarginSettings.hpp"

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace kelvo::ui {

class GuidesEditorSheet : public QDialog {
    Q_OBJECT
public:
    // Two-way access to the host's data; the sheet reads before every change and writes the whole
    // value back with one field replaced.
    struct Bindungen {
        std::function<std::vector<Guide>()> guides;
        std::function<void(std::vector<Guide>)> setGuides;
        std::function<MarginSettings()> margins;
        std::function<void(const MarginSettings&)> setMargins;
    };

    static constexpr int mindestBreite = 660;
    static constexpr int mindestHoehe = 540;
    static constexpr int kleinsteSpalten = 1;
    static constexpr int meisteSpalten = 12;

    // What "add" appends: horizontal, at 100, "#1D4ED8", solid, visible, unlocked, a new id.
    static Guide neueGuide();

    // A window-modal sheet of `fenster`; callers show it with open().
    GuidesEditorSheet(Bindungen bindungen, QWidget* fenster);

    // Appends a new guide; the add button's action.
    void addGuide();
    // Removes every guide with this id, keeping the order of the rest; a row's remove action.
    void removeGuide(const kelvo::UUID& id);
    // Rebuilds the rows and refreshes the margin fields from the host (after outside changes).
    void neuLaden();

    // The rows in list order, each named "guideRow" with its controls named by column.
    std::vector<QWidget*> zeilen() const;
    QLabel* leerText() const { return leer_; }
    QToolButton* addKnopf() const { return hinzufuegen_; }
    QToolButton* doneKnopf() const { return fertig_; }
    // The margin field of one key such as "common.guides.marginTop".
    QLineEdit* randFeld(const char* key) const;
    QLabel* spaltenText() const { return spaltenText_; }
    QToolButton* spaltenPlus() const { return spaltenPlus_; }
    QToolButton* spaltenMinus() const { return spaltenMinus_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void themaAbgleichen();
    QWidget* baueZeile(const Guide& guide);
    void aendereGuide(const kelvo::UUID& id, const std::function<void(Guide&)>& aenderung);
    void aendereRaender(const std::function<void(MarginSettings&)>& aenderung);
    void zeigeSpalten();

    Bindungen bindungen_;
    std::optional<DesignTokens::Theme> angewandt_;
    QVBoxLayout* zeilenListe_ = nullptr;
    QLabel* leer_ = nullptr;
    QToolButton* hinzufuegen_ = nullptr;
    QToolButton* fertig_ = nullptr;
    std::vector<std::pair<const char*, QLineEdit*>> randFelder_;
    QLabel* spaltenText_ = nullptr;
    QToolButton* spaltenPlus_ = nullptr;
    QToolButton* spaltenMinus_ = nullptr;
};

} // namespace kelvo::ui
