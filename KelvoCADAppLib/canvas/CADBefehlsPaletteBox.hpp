// The canvas command palette below the step bar: a search field, the matching tools, modify tools and
// application commands with the highlighted row, or a note when nothing matches. Return runs the
// choice, a click runs its row; Ctrl+Up and Ctrl+Down move the highlight and Ctrl+Escape closes the
// palette, taken by the search field and, with the keyboard elsewhere in the window, by three invisible
// buttons. Plain Escape leaves it open.
#pragma once

#include "KelvoCAD/commands/CADBefehl.hpp"

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace kelvo::app {

class ZeichenflaecheView;

// One result row: the command's icon framed at 18 × 18 and its title, on the accent at 15 % while
// highlighted.
class CADBefehlsZeile : public QAbstractButton {
    Q_OBJECT
public:
    CADBefehlsZeile(const cad::CADBefehl& befehl, QWidget* parent = nullptr);

    bool hervorgehoben() const { return hervorgehoben_; }
    void setHervorgehoben(bool an);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool hervorgehoben_ = false;
};

class CADBefehlsPaletteBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int breite = 400;
    static constexpr int listeHoehe = 300;

    explicit CADBefehlsPaletteBox(ZeichenflaecheView& canvas, QWidget* parent = nullptr);

    // Follows the canvas state: shown while the palette is open; on opening the search field takes the
    // keyboard and the highlight goes to the first row.
    void aktualisiere();

    QLineEdit* suchfeld() const { return suche_; }
    QScrollArea* liste() const { return liste_; }
    QLabel* leerHinweis() const { return leer_; }
    const std::vector<cad::CADBefehl>& treffer() const { return treffer_; }
    std::vector<CADBefehlsZeile*> zeilen() const { return zeilen_; }
    // The highlighted row's position; none without rows.
    std::optional<int> hervorgehoben() const;
    // The three invisible buttons under the list that carry Ctrl+Up, Ctrl+Down and Ctrl+Escape.
    const std::array<QAbstractButton*, 3>& befehlsKnoepfe() const { return befehlsKnoepfe_; }

    // After the palette changed the canvas state (closed, ran a command).
    std::function<void()> geaendert;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void anfrageGeaendert(const QString& text);
    void baueZeilen();
    void markiere();
    void fuehreAus(std::optional<int> gewaehlt, const std::string& anfrage);
    void schliessen();
    void gemeldet();

    ZeichenflaecheView& canvas_;
    QLineEdit* suche_;
    QScrollArea* liste_;
    QWidget* spalte_;
    QVBoxLayout* zeilenLayout_;
    QLabel* leer_;
    std::vector<cad::CADBefehl> treffer_;
    std::vector<CADBefehlsZeile*> zeilen_;
    std::array<QAbstractButton*, 3> befehlsKnoepfe_{};
    bool warOffen_ = false;
};

} // namespace kelvo::app
