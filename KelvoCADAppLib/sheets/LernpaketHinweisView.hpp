// The result of a learning package's check as a banner: the success text, or the failure title with
// one bulleted line per reason, and a close button. Always 380 wide; reasons wrap instead of widening
// it. The banner changes no state itself: closing only calls `schliessen`.
#pragma once

#include "KelvoCAD/model/CADLernpaket.hpp"

#include <QFrame>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace kelvo::ui {
class KelvoGlyphView;
}

namespace kelvo::app {

class LernpaketHinweisView : public QFrame {
    Q_OBJECT
public:
    static constexpr int breite = 380;

    LernpaketHinweisView(cad::CADLernpaketPruefErgebnis ergebnis, std::function<void()> schliessen,
                         QWidget* parent = nullptr);

    const cad::CADLernpaketPruefErgebnis& ergebnis() const { return ergebnis_; }
    ui::KelvoGlyphView* glyph() const { return glyph_; }
    // The success text or the failure title.
    QLabel* titel() const { return titel_; }
    // One bulleted line per reason, in the check's order.
    const std::vector<QLabel*>& gruende() const { return gruende_; }
    QPushButton* schliessenKnopf() const { return schliessen_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void farbenAbgleichen();

    cad::CADLernpaketPruefErgebnis ergebnis_;
    std::function<void()> schliessenAktion_;
    ui::KelvoGlyphView* glyph_;
    QLabel* titel_;
    std::vector<QLabel*> gruende_;
    QPushButton* schliessen_;
};

} // namespace kelvo::app
