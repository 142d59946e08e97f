#include "KelvoCADAppLib/inspectors/InspektorView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCADAppLib/inspectors/BemassungsInspektor.hpp"
#include "KelvoCADAppLib/inspectors/BogenInspektor.hpp"
#include "KelvoCADAppLib/inspectors/CADKoerperInspektorView.hpp"
#include "KelvoCADAppLib/inspectors/CADMehrfachAuswahlZusammenfassung.hpp"
#include "KelvoCADAppLib/inspectors/CADPolyederInspektorView.hpp"
#include "KelvoCADAppLib/inspectors/DachInspektor.hpp"
#include "KelvoCADAppLib/inspectors/LinieInspektor.hpp"
#include "KelvoCADAppLib/inspectors/OeffnungsInspektor.hpp"
#include "KelvoCADAppLib/inspectors/PolylinienInspektor.hpp"
#include "KelvoCADAppLib/inspectors/RaumInspektor.hpp"
#include "KelvoCADAppLib/inspectors/ReferenzInspektor.hpp"
#include "KelvoCADAppLib/inspectors/SchnittInspektor.hpp"
#include "KelvoCADAppLib/inspectors/SymbolInspektor.hpp"
#include "KelvoCADAppLib/inspectors/TreppeInspektor.hpp"
#include "KelvoCADAppLib/inspectors/WandInspektor.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/text/SprachZahl.hpp"
#include "KelvoUI/qt/panels/Inspector.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

#include <QMenu>
#include <QVBoxLayout>

namespace kelvo::app {

using cad::CADAuswahl;

InspektorView::InspektorView(cad::CADWerkzeugController& controller, QWidget* dockedPanels, bool imDock,
                             QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , imDock_(imDock) {
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    if (!imDock_) {
        auto* spalte = new ui::Inspector(this);
        if (dockedPanels) spalte->addRow(dockedPanels);
        aussen->addWidget(spalte);
        return;
    }
    delete dockedPanels;
    stapel_ = aussen;
    dokumentAbo_ = controller_.dokument.beobachte([this](const cad::CADDocument&) { veraltet_ = true; });
    ksAbo_ = controller_.ksAktiv.beobachte([this](const bool&) { veraltet_ = true; });
    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &InspektorView::synchronisiere);
    baue();
}

CADKontextZiel InspektorView::kontextZiel() const {
    return cadKontextZiel(controller_.auswahl());
}

QMenu* InspektorView::kontextmenue() {
    QMenu* menue = cadKontextmenue(kontextZiel(), controller_, this);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    return menue;
}

void InspektorView::synchronisiere() {
    if (!imDock_) return;
    if (controller_.auswahlMenge() != menge_) {
        baue();
        return;
    }
    if (!veraltet_) return;
    veraltet_ = false;
    // The element vanished (or came back): the other content.
    const auto a = controller_.auswahl();
    const bool gefunden =
        menge_.size() == 1 && a && cad::CADElementArten::existiert(controller_.dokument(), *a);
    if (gefunden != gefunden_) {
        baue();
        return;
    }
    if (auffrischen_) auffrischen_();
}

void InspektorView::baue() {
    menge_ = controller_.auswahlMenge();
    veraltet_ = false;
    leerHinweis_ = nullptr;
    leerZusammenfassung_ = nullptr;
    auffrischen_ = nullptr;
    gefunden_ = false;
    if (auswahlInhalt_) {
        auswahlInhalt_->hide();
        auswahlInhalt_->deleteLater();
    }
    auswahlInhalt_ = new QWidget(this);
    auto* spalte = new QVBoxLayout(auswahlInhalt_);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    spalte->addWidget(menge_.size() >= 2 ? new CADMehrfachAuswahlZusammenfassung(controller_)
                                         : einzelAuswahl());
    spalte->addStretch(1);
    auswahlInhalt_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(auswahlInhalt_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { kontextmenue()->popup(auswahlInhalt_->mapToGlobal(p)); });
    stapel_->addWidget(auswahlInhalt_);
}

QWidget* InspektorView::einzelAuswahl() {
    const auto a = controller_.auswahl();
    if (!a) return leer();
    const cad::CADDocument& d = controller_.dokument();
    // An inspector that refreshes in place from the element as the document now holds it.
    const auto eingesetzt = [this](auto* inspektor, auto art, const UUID& id) -> QWidget* {
        using Art = decltype(art);
        auffrischen_ = [this, inspektor, id] {
            if (const auto* neu = Art::finde(controller_.dokument(), id)) inspektor->aktualisiere(*neu);
        };
        return inspektor;
    };
    // Kinds whose inspector has not landed yet show the empty state.
    QWidget* inspektor = cad::mitElementArt(a->art, [&](auto art) -> QWidget* {
        using Art = decltype(art);
        const auto* element = Art::finde(d, a->id);
        if (!element) return nullptr;
        gefunden_ = true;
        if constexpr (Art::art == CADAuswahl::Art::wand) {
            auto* w = new WandInspektor(controller_, *element);
            const UUID id = a->id;
            auffrischen_ = [this, w, id] {
                if (const auto* neu = controller_.dokument().wand(id)) w->aktualisiere(*neu);
            };
            return w;
        } else if constexpr (Art::art == CADAuswahl::Art::koerper) {
            auto* k = new CADKoerperInspektorView(controller_, a->id);
            auffrischen_ = [k] { k->aktualisiere(); };
            return k;
        } else if constexpr (Art::art == CADAuswahl::Art::polyeder) {
            auto* p = new CADPolyederInspektorView(controller_, a->id);
            auffrischen_ = [p] { p->aktualisiere(); };
            return p;
        } else if constexpr (Art::art == CADAuswahl::Art::oeffnung) {
            return eingesetzt(new OeffnungsInspektor(controller_, *element), art, a->id);
        } else if constexpr (Art::art == CADAuswahl::Art::raum) {
            return eingesetzt(new RaumInspektor(controller_, *element), art, a->id);
        } else if constexpr (Art::art == CADAuswahl::Art::linie) {
            return eingesetzt(new LinieInspektor(controller_, *element), art, a->id);
        } else if constexpr (Art::art == CADAuswahl::Art::bogen) {
            return eingesetzt(new BogenInspektor(controller_, *element), art, a->id);
        } else if constexpr (Art::art == CADAuswahl::Art::polylinie) {
            return eingesetzt(new PolylinienInspektor(controller_, *element), art, a->id);
        } else if constexpr (Art::art == CADAuswahl::Art::symbol) {
            return eingesetzt(new SymbolInspektor(controller_, *element), art, a->id);
        } else if constexpr (Art::art == CADAuswahl::Art::bemassung) {
            return eingesetzt(new BemassungsInspektor(controller_, *element), art, a->id);
        } else if constexpr (Art::art == CADAuswahl::Art::referenz) {
            return eingesetzt(new ReferenzInspektor(controller_, *element), art, a->id);
        } else if constexpr (Art::art == CADAuswahl::Art::treppe) {
            auto* t = new TreppeInspektor(controller_, *element);
            const UUID id = a->id;
            auffrischen_ = [this, t, id] {
                if (const auto* neu = controller_.dokument().treppe(id)) t->aktualisiere(*neu);
            };
            return t;
        } else if constexpr (Art::art == CADAuswahl::Art::schnitt) {
            auto* s = new SchnittInspektor(controller_, *element);
            const UUID id = a->id;
            auffrischen_ = [this, s, id] {
                if (const auto* neu = controller_.dokument().schnitt(id)) s->aktualisiere(*neu);
            };
            return s;
        } else if constexpr (Art::art == CADAuswahl::Art::dach) {
            auto* r = new DachInspektor(controller_, *element);
            const UUID id = a->id;
            auffrischen_ = [this, r, id] {
                if (const auto* neu = Art::finde(controller_.dokument(), id)) r->aktualisiere(*neu);
            };
            return r;
        } else {
            return nullptr;
        }
    });
    return inspektor ? inspektor : leer();
}

QWidget* InspektorView::leer() {
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    const auto zaehlung = [this] {
        const cad::CADDocument& d = controller_.dokument();
        const auto anzahl = [&](CADAuswahl::Art art) {
            return std::int64_t(cad::CADElementArten::anzahl(d, art));
        };
        return inspektorText("cad.inspektor.zusammenfassung",
                             anzahlText("cad.anzahl.waende", anzahl(CADAuswahl::Art::wand)),
                             anzahlText("cad.anzahl.oeffnungen", anzahl(CADAuswahl::Art::oeffnung)),
                             anzahlText("cad.anzahl.raeume", anzahl(CADAuswahl::Art::raum)));
    };
    leerHinweis_ = new ui::SidebarEmptyState(inspektorText("cad.inspektor.leer"));
    leerZusammenfassung_ = new ui::SidebarEmptyState(zaehlung());
    spalte->addWidget(leerHinweis_);
    spalte->addWidget(leerZusammenfassung_);
    auffrischen_ = [this, zaehlung] {
        if (leerZusammenfassung_) leerZusammenfassung_->setText(zaehlung());
    };
    return inhalt;
}

} // namespace kelvo::app
