#include "KelvoCADAppLib/inspectors/SymbolInspektor.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/state/CADBibliotheksSpeicher.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo::app {

using cad::CADSymbol;
using cad::CADWerkzeugController;

namespace {

QString sektionsTitel(const CADSymbol& s) {
    const auto eintrag = cad::CADSymbolKatalog::eintrag(s.symbolId);
    return inspektorText("cad.inspektor.symbolMitName", eintrag ? eintrag->anzeigeName() : s.symbolId);
}

} // namespace

SymbolInspektor::SymbolInspektor(CADWerkzeugController& controller, const CADSymbol& symbol, QWidget* parent)
    : ElementInspektor(controller, symbol, parent) {
    const auto felder = cad::symbolZahlFelder();
    z_ = inspektorZahlZeile(controller_, symbol, cad::zahlFeldMit(felder, "z"));
    winkel_ = inspektorZahlZeile(controller_, symbol, cad::zahlFeldMit(felder, "drehung"));
    skalierung_ = inspektorZahlZeile(controller_, symbol, cad::zahlFeldMit(felder, "skalierung"));
    auto* werteInhalt = new QWidget;
    auto* werteZeilen = new QVBoxLayout(werteInhalt);
    werteZeilen->setContentsMargins(0, 0, 0, 0);
    werteZeilen->setSpacing(6);
    werteZeilen->addWidget(z_);
    werteZeilen->addWidget(winkel_);
    werteZeilen->addWidget(skalierung_);
    werte_ = new ui::InspectorSection(sektionsTitel(symbol), true, "", nullptr, werteInhalt);

    bibliothek_ = new QPushButton(inspektorText("cad.bibliothek.zuMeiner"));
    bibliothek_->setObjectName(QStringLiteral("cad.bibliothek.zuMeiner"));
    bibliothek_->setAccessibleName(bibliothek_->text());
    connect(bibliothek_, &QPushButton::clicked, this, &SymbolInspektor::speichereInBibliothek);
    meldung_ = new ui::SidebarEmptyState(QString());
    meldung_->hide();
    auto* bibliotheksInhalt = new QWidget;
    auto* bibliotheksZeilen = new QVBoxLayout(bibliotheksInhalt);
    bibliotheksZeilen->setContentsMargins(0, 0, 0, 0);
    bibliotheksZeilen->setSpacing(6);
    // The button alone is inset; the message under it uses the section's full width.
    auto* knopfRand = new QHBoxLayout;
    knopfRand->setContentsMargins(6, 0, 6, 0);
    knopfRand->addWidget(bibliothek_);
    bibliotheksZeilen->addLayout(knopfRand);
    bibliotheksZeilen->addWidget(meldung_);

    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    stapel->addWidget(werte_);
    stapel->addWidget(new ui::InspectorSection(inspektorText("cad.katalog.sektion.bibliothek"), true, "",
                                               nullptr, bibliotheksInhalt));
    stapel->addStretch(1);
}

void SymbolInspektor::aktualisiere(const CADSymbol& symbol) {
    element_ = symbol;
    z_->setWert(symbol.einfuegepunkt.z);
    winkel_->setWert(controller_.winkelAnzeige(symbol.drehungGrad));
    skalierung_->setWert(symbol.skalierung);
    werte_->setTitle(sektionsTitel(symbol));
}

void SymbolInspektor::speichereInBibliothek() {
    if (speichernLaeuft_) return;
    speichernLaeuft_ = true;
    bibliothek_->setEnabled(false);
    // The report may come after this panel is gone (the selection changed meanwhile).
    QPointer<SymbolInspektor> selbst(this);
    CADBibliotheksSpeicher::speichere(element_, [selbst](std::optional<std::string> text) {
        if (!selbst) return;
        selbst->bibliotheksMeldung_ = QString::fromStdString(text.value_or(std::string()));
        selbst->speichernLaeuft_ = false;
        selbst->bibliothek_->setEnabled(true);
        selbst->meldungZeigen();
    });
}

void SymbolInspektor::meldungZeigen() {
    meldung_->setText(bibliotheksMeldung_.value_or(QString()));
    meldung_->setVisible(bibliotheksMeldung_.has_value());
}

} // namespace kelvo::app
