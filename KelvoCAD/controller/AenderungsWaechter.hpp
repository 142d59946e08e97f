// Decides whether one session's document has unsaved changes: every document the watched controller
// publishes marks it changed, until the owner clears the mark after a save.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <functional>
#include <memory>
#include <string>

namespace kelvo::cad {

class AenderungsWaechter {
public:
    // Asked before changes are lost; true (window closing) or false (document replaced) says why. The
    // answer true means: go on and discard the changes.
    using VerlustFrage = std::function<bool(bool fensterSchliesst)>;

    // Clean at first; only later documents of the controller count as changes.
    AenderungsWaechter(std::shared_ptr<CADWerkzeugController> controller, VerlustFrage frage);
    AenderungsWaechter(const AenderungsWaechter&) = delete;
    AenderungsWaechter& operator=(const AenderungsWaechter&) = delete;

private:
    CADAenderungsSignal wirdGeaendert_{0};

public:
    CADNurLesbar<bool, AenderungsWaechter> geaendert{false, &wirdGeaendert_};
    CADNurLesbar<std::shared_ptr<CADWerkzeugController>, AenderungsWaechter> controller;

    // The question must be given (an empty one is refused with std::invalid_argument).
    void setzeVerlustFrage(VerlustFrage frage);
    // Watches the new controller only; the flag itself is left as it is.
    void setzeController(std::shared_ptr<CADWerkzeugController> neu);
    void markeZuruecksetzen() { geaendert.setze(false); }
    void markiereGeendertDurchImport() { geaendert.setze(true); }
    // True without asking while clean; otherwise the question's answer.
    bool bestaetigeVerlust();
    bool fensterDarfSchliessen();
    // "● " (U+25CF and a space) before the document title while changed.
    std::string titelMitMarke() const;

private:
    void armieren();

    VerlustFrage verlustFrage_;
    reactive::Subscription beobachter_;
};

} // namespace kelvo::cad
