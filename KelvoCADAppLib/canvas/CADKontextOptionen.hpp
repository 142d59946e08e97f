// The active tool's inline options behind the step bar's divider: number fields for the thickness and
// height of new walls, switches for chaining and the smart-wall modes, the strip of catalogue symbols,
// abort buttons for the arc and mirror tools, finish and close for the polyline and a button that
// starts the wall tool. The controls keep no state: they show and write the controller and the canvas.
#pragma once

#include "KelvoCAD/commands/CADKontextText.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class ZeichenflaecheView;

// One catalogue symbol of the strip: a bordered button whose text and fill take the accent while it is
// the chosen symbol and the secondary text colour otherwise.
class CADSymbolKnopf : public QAbstractButton {
    Q_OBJECT
public:
    CADSymbolKnopf(const QString& id, const QString& titel, QWidget* parent = nullptr);

    QString symbolId() const { return objectName(); }
    bool getoent() const { return getoent_; }
    void setGetoent(bool getoent);
    // The colour of text and fill as the theme in force stands.
    QColor tintFarbe() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool getoent_ = false;
};

class CADKontextOptionen : public QWidget {
    Q_OBJECT
public:
    static constexpr int feldBreite = 90;
    static constexpr int symbolLeisteBreite = 380;

    CADKontextOptionen(ZeichenflaecheView& canvas, std::vector<cad::CADKontextOption> optionen,
                       QWidget* parent = nullptr);
    ~CADKontextOptionen() override;

    const std::vector<cad::CADKontextOption>& optionen() const { return optionen_; }
    // The control of an option, named "option.<case>"; null when the list lacks the option.
    QWidget* steuerung(cad::CADKontextOption option) const;
    // The strip's button of a catalogue id; null when there is no strip or no such symbol.
    CADSymbolKnopf* symbolKnopf(const QString& id) const;

    // Values, tints and enabled states follow the controller and the canvas; nothing is rebuilt, so a
    // field being typed into keeps its text and focus.
    void aktualisiere();

    // Runs after a control changed the canvas' own state (the chosen symbol, pending points).
    std::function<void()> geaendert;

    // The abort actions of the arc and mirror tools (their buttons and the canvas' Ctrl+Escape).
    static void bogenAbbrechen(cad::CADWerkzeugController& controller, ZeichenZustand& zustand);
    static void spiegelnAbbrechen(cad::CADWerkzeugController& controller, ZeichenZustand& zustand);

private:
    QWidget* baue(cad::CADKontextOption option);
    QWidget* wertZeile(cad::CADKontextOption option, double wert, const QString& platzhalter);
    QWidget* schalter(cad::CADKontextOption option, bool an, std::function<void(bool)> setzen);
    QWidget* knopf(cad::CADKontextOption option, std::function<void()> aktion);
    QWidget* symbolLeiste();
    // A committed wall field: finite values above zero that differ from the controller's are written.
    void wertUebernehmen(cad::CADKontextOption option);
    void gemeldet();

    ZeichenflaecheView& canvas_;
    cad::CADWerkzeugController& controller_;
    std::vector<cad::CADKontextOption> optionen_;
    std::map<cad::CADKontextOption, QWidget*> steuerungen_;
    std::vector<CADSymbolKnopf*> symbole_;
};

} // namespace kelvo::app
