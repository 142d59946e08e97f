// The Draw menu: the selection tool, the fourteen drawing tools as checkable entries, the command
// that builds rooms from walls and the Modify menu at the end. It reads the active session's
// controller each time it is about to show and binds no keys (the palette's letters are the keys).
#pragma once

#include "KelvoCAD/model/Werkzeug.hpp"

#include <QMenu>
#include <QPointer>

#include <array>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADAppState;
class CADAendernMenue;

namespace CADZeichnenMenue {

inline constexpr std::array<cad::Werkzeug, 14> zeichnen{
    cad::Werkzeug::wand,   cad::Werkzeug::tuer,      cad::Werkzeug::fenster, cad::Werkzeug::durchgang,
    cad::Werkzeug::raum,   cad::Werkzeug::treppe,    cad::Werkzeug::dach,    cad::Werkzeug::schnitt,
    cad::Werkzeug::symbol, cad::Werkzeug::bemassung, cad::Werkzeug::text,    cad::Werkzeug::linie,
    cad::Werkzeug::bogen,  cad::Werkzeug::polylinie};
inline constexpr std::array<cad::Werkzeug, 2> aendernOhneGruppe{cad::Werkzeug::kopieren,
                                                                cad::Werkzeug::loeschen};

// Checked exactly while the tool is active.
bool haken(cad::Werkzeug werkzeug, const cad::CADWerkzeugController& controller);
// Choosing an entry activates its tool, also when it was checked already.
void hakenSchreiben(cad::Werkzeug werkzeug, cad::CADWerkzeugController& controller);

} // namespace CADZeichnenMenue

class CADZeichnenCommands : public QMenu {
    Q_OBJECT
public:
    explicit CADZeichnenCommands(CADAppState& ablage, QWidget* parent = nullptr);

    // Fills the menu from the active session's controller as it is now.
    void aufbauen();
    CADAendernMenue* aendernMenue() const { return aendern_; }

private:
    QPointer<CADAppState> ablage_;
    CADAendernMenue* aendern_;
};

} // namespace kelvo::app
