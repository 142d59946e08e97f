#include "KelvoCADAppLib/editor/CADBedienfelderState.hpp"

#include "KelvoPlatform/UserDefaults.hpp"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace kelvo::app {

namespace {

std::vector<QPointer<CADBedienfelderState>>& lebende() {
    static std::vector<QPointer<CADBedienfelderState>> liste;
    return liste;
}

void anmelden(CADBedienfelderState* state) {
    auto& liste = lebende();
    std::erase_if(liste, [](const QPointer<CADBedienfelderState>& p) { return p.isNull(); });
    liste.emplace_back(state);
}

} // namespace

CADBedienfelderState::CADBedienfelderState(std::optional<std::string> suiteName, QObject* parent)
    : QObject(parent) {
    if (suiteName) {
        try {
            eigene_ = std::make_unique<platform::UserDefaults>(*suiteName);
        } catch (const platform::UserDefaultsError&) {
            eigene_.reset();
        }
    }
    defaults_ = eigene_ ? eigene_.get() : &platform::UserDefaults::standard();
    lineale_ = gespeicherteLineale(*defaults_);
    anmelden(this);
}

CADBedienfelderState::~CADBedienfelderState() = default;

CADBedienfelderState& CADBedienfelderState::fuer(QWidget& widget) {
    QWidget* fenster = widget.window();
    if (auto* da = fenster->findChild<CADBedienfelderState*>(QString(), Qt::FindDirectChildrenOnly))
        return *da;
    return *new CADBedienfelderState(std::nullopt, fenster);
}

bool CADBedienfelderState::gespeicherteLineale(const platform::UserDefaults& defaults) {
    // Only a stored Bool counts; a number or text left by anything else means the default, on.
    return defaults.boolean(linealeSchluessel).value_or(true);
}

void CADBedienfelderState::setArbeitsbereich(cad::CADArbeitsbereich bereich) {
    if (bereich == arbeitsbereich_) return;
    arbeitsbereich_ = bereich;
    emit arbeitsbereichGeaendert(bereich);
}

void CADBedienfelderState::setArbeitsbereichWahl(std::optional<cad::CADArbeitsbereich> wahl) {
    // Choosing the current work area again is a wish too: the root view takes it and clears it.
    wahl_ = wahl;
    emit arbeitsbereichWahlGeaendert(wahl);
}

void CADBedienfelderState::uebernimmLineale(bool an) {
    if (an == lineale_) return;
    lineale_ = an;
    emit linealeGeaendert(an);
}

void CADBedienfelderState::setLineale(bool an) {
    // One stored switch: every window has a View menu of its own (the desktop has no shared menu bar),
    // and each shows that one switch.
    uebernimmLineale(an);
    defaults_->setBoolean(linealeSchluessel, lineale_);
    for (const auto& anderer : lebende())
        if (anderer && anderer != this && anderer->defaults_->suiteName() == defaults_->suiteName())
            anderer->uebernimmLineale(lineale_);
}

} // namespace kelvo::app
