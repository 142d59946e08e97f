// The customisation sheet: column choice, the tools in their customised order with a check box each
// (hidden ones unchecked) that rows can be dragged in, reset and done. Every change is made through
// the model at once; there is nothing to cancel.
#pragma once

#include <set>
#include <vector>

#include <QDialog>
#include <QListWidget>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace kelvo::ui {

class ToolPaletteAnpassung;

// The tool list of the sheet: a drop hands the dragged rows and the place before which they go to
// the model instead of moving the rows itself.
class ToolPaletteAnpassenListe : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

    // Drops the selected rows at a point of the viewport: before the row there, after it in its lower
    // half, at the end below the last. False when no row is selected.
    bool ablegen(QPoint ort);

signals:
    void verschoben(const std::set<std::size_t>& von, std::size_t nach);

protected:
    void dropEvent(QDropEvent* event) override;
};

class ToolPaletteAnpassenView : public QDialog {
    Q_OBJECT
public:
    static constexpr int breite = 340;
    static constexpr int listenHoehe = 260;

    // A window-modal sheet of the window, in the given theme; the model must outlive it.
    ToolPaletteAnpassenView(std::vector<ToolPaletteItem> items, ToolPaletteAnpassung& anpassung,
                            const DesignTokens::Theme& theme, QWidget* fenster);

    // Segments for automatic, one and two columns, in this order.
    QAbstractButton* segment(int index) const;
    ToolPaletteAnpassenListe* liste() const { return liste_; }
    // The check box of the row at the position.
    QCheckBox* zeile(int row) const;
    QPushButton* zuruecksetzenKnopf() const { return zuruecksetzen_; }
    QPushButton* fertigKnopf() const { return fertig_; }

private:
    void auffrischen();

    std::vector<ToolPaletteItem> items_;
    ToolPaletteAnpassung& anpassung_;
    std::vector<std::string> zeilenIds_;
    QButtonGroup* segmente_;
    ToolPaletteAnpassenListe* liste_;
    QPushButton* zuruecksetzen_;
    QPushButton* fertig_;
};

} // namespace kelvo::ui
