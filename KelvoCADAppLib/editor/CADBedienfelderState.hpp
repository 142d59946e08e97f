// The CAD view switches of one window that its View menu and its root view share: the work area the
// menu shows as current, a work-area wish from the menu, and whether rulers are shown. Rulers are
// stored under "cad.panel.lineale" and follow in every window on the same defaults; the work area is
// not stored. Main thread only.
#pragma once

#include "KelvoCAD/records/CADArbeitsbereich.hpp"

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::app {

class CADBedienfelderState : public QObject {
    Q_OBJECT
public:
    static constexpr std::string_view linealeSchluessel = "cad.panel.lineale";

    // With a suite name, that defaults domain, or the standard one when the name is refused; without,
    // the standard one.
    explicit CADBedienfelderState(std::optional<std::string> suiteName, QObject* parent = nullptr);
    ~CADBedienfelderState() override;

    // The state of the window that `widget` belongs to, made on first use and living as long as the
    // window; so the menu bar and the window's content find the same one whichever comes first.
    static CADBedienfelderState& fuer(QWidget& widget);

    platform::UserDefaults& defaults() const { return *defaults_; }

    cad::CADArbeitsbereich arbeitsbereich() const { return arbeitsbereich_; }
    void setArbeitsbereich(cad::CADArbeitsbereich bereich);
    const std::optional<cad::CADArbeitsbereich>& arbeitsbereichWahl() const { return wahl_; }
    void setArbeitsbereichWahl(std::optional<cad::CADArbeitsbereich> wahl);
    bool lineale() const { return lineale_; }
    // Publishes, then stores the value as a Bool; other states on the same defaults follow.
    void setLineale(bool an);

signals:
    void arbeitsbereichGeaendert(kelvo::cad::CADArbeitsbereich bereich);
    // Also for the change back to none.
    void arbeitsbereichWahlGeaendert(std::optional<kelvo::cad::CADArbeitsbereich> wahl);
    void linealeGeaendert(bool an);

private:
    void uebernimmLineale(bool an);
    static bool gespeicherteLineale(const platform::UserDefaults& defaults);

    std::unique_ptr<platform::UserDefaults> eigene_;
    platform::UserDefaults* defaults_;
    cad::CADArbeitsbereich arbeitsbereich_ = cad::CADArbeitsbereich::grundriss;
    std::optional<cad::CADArbeitsbereich> wahl_;
    bool lineale_ = true;
};

} // namespace kelvo::app
