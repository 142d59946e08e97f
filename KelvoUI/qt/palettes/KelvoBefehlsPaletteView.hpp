// The command palette's panel: a search row, the ranked hits (title, category, shortcut text) or the
// empty state. Up, Down and Escape typed in its own window move the selection and close it; Return in
// the field and a click on a row run a command after the panel has closed.
#pragma once

#include <functional>

#include <QFrame>

#include "KelvoUI/qt/palettes/KelvoBefehlsKatalog.hpp"

class QLabel;
class QLineEdit;
class QListWidget;

namespace kelvo::ui {

class KelvoBefehlsPaletteModell;

// Main thread only. A fresh model is made from the catalogue with every panel.
class KelvoBefehlsPaletteView : public QFrame {
    Q_OBJECT
public:
    static constexpr int breite = 480;
    static constexpr int listeMaxHoehe = 320;

    KelvoBefehlsPaletteView(KelvoBefehlsKatalog katalog, std::function<void()> schliessen,
                            QWidget* parent = nullptr);
    ~KelvoBefehlsPaletteView() override;

    KelvoBefehlsPaletteModell& modell() const { return *modell_; }
    QLineEdit* suchfeld() const { return feld_; }
    QListWidget* liste() const { return liste_; }
    QLabel* leerText() const { return leer_; }

    // An unavailable command leaves the panel open; otherwise it closes and the command runs on a
    // later turn of the event loop.
    void fuehreAus(const KelvoBefehl& befehl);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Clicks inside the panel stay here; only those outside close it.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void zeilenAufbauen();
    void auswahlZeigen(int auswahl);
    void einfaerben();

    KelvoBefehlsPaletteModell* modell_;
    std::function<void()> schliessen_;
    QLineEdit* feld_;
    QListWidget* liste_;
    QLabel* leer_;
    bool monitor_ = false;
};

} // namespace kelvo::ui
