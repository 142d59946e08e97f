/*
 * Shows the inspector that fits the current selection and keeps it in step with the document.
 * Observers only mark the content stale; the bridge's signal then leads to `synchronisiere`, which
 * either rebuilds through `baue` or runs the refresh function stored in `auffrischen_`. That
 * function belongs to the content built last, so the two are always replaced together. Outside the
 * dock the widget merely hosts the panels it was given and follows nothing.
 */
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCADAppLib/inspectors/CADMehrfachAuswahlZusammenfassung.hpp"
#include "KelvoCADAppLib/inspectors/InspektorArt.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/text/SprachZahl.hpp"
#include "KelvoUI/qt/panels/Inspector.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

#include <QEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <type_traits>

namespace kelvo::app {

using cad::CADAuswahl;

namespace {

// Whether the kind's inspector is made from the element's id alone.
bool nimmtId(CADAuswahl::Art art) {
    // Must stay the same test as the `if constexpr` in `einzelAuswahl`; if the two disagreed,
    // `synchronisiere` would misjudge whether the element was found.
    return cad::mitElementArt(art, [](auto k) {
        using View = typename InspektorArt<decltype(k)::art>::View;
        return std::is_constructible_v<View, cad::CADWerkzeugController&, const UUID&>;
    });
}

} // namespace

InspektorView::InspektorView(cad::CADWerkzeugController& controller, QWidget* dockedPanels, bool imDock,
                             QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , imDock_(imDock) {
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    // Returns before any observer or `stapel_` is set up, which is why `synchronisiere` and
    // `changeEvent` check `imDock_` before they touch the content.
    if (!imDock_) {
        auto* spalte = new ui::Inspector(this);
        if (dockedPanels) spalte->addRow(dockedPanels);
        aussen->addWidget(spalte);
        return;
    }
    // The docked form has no place for these panels, yet the constructor has taken them over, so
    // they are deleted here.
    delete dockedPanels;
    stapel_ = aussen;
    // Only a flag is set, so several changes before the next `synchronisiere` cost one refresh.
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
    // Each request makes a new menu; without this attribute closed menus would pile up until the
    // inspector itself goes.
    menue->setAttribute(Qt::WA_DeleteOnClose);
    return menue;
}

void InspektorView::synchronisiere() {
    if (!imDock_) return;
    // Checked before the stale flag, since a new selection needs new content even when the
    // document is unchanged.
    if (controller_.auswahlMenge() != menge_) {
        baue();
        return;
    }
    if (!veraltet_) return;
    veraltet_ = false;
    // The element vanished (or came back): the other content.
    const auto a = controller_.auswahl();
    // Kinds built from an id count as found even when missing, as in `einzelAuswahl`. Example: a
    // selected wall is deleted but stays selected, so this turns false while `gefunden_` is true
    // and the empty view is built; when the wall returns, the reverse happens. With two or more
    // selected both are false, and no refresh function is set.
    const bool gefunden = menge_.size() == 1 && a &&
                          (nimmtId(a->art) || cad::CADElementArten::existiert(controller_.dokument(), *a));
    if (gefunden != gefunden_) {
        baue();
        return;
    }
    if (auffrischen_) auffrischen_();
}

void InspektorView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Every text of the sections is taken when they are built: they are built again.
    if (event->type() == QEvent::LanguageChange && imDock_) baue();
}

void InspektorView::baue() {
    menge_ = controller_.auswahlMenge();
    veraltet_ = false;
    leerHinweis_ = nullptr;
    leerZusammenfassung_ = nullptr;
    // Dropped before the old content goes, because it holds a bare pointer to a widget inside it.
    auffrischen_ = nullptr;
    gefunden_ = false;
    if (auswahlInhalt_) {
        // Hidden at once so that it never shows beside its successor, but deleted later, since a
        // widget inside it may still be handling the event that led here.
        auswahlInhalt_->hide();
        auswahlInhalt_->deleteLater();
    }
    auswahlInhalt_ = new QWidget(this);
    auto* spalte = new QVBoxLayout(auswahlInhalt_);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    spalte->addWidget(menge_.size() >= 2 ? new CADMehrfachAuswahlZusammenfassung(controller_)
                                         : einzelAuswahl());
    // Takes up the spare height, so the content stays at the top.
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
    // The return type is spelled out because the branches yield different types: a null pointer or
    // a pointer to the kind's own view.
    QWidget* inspektor = cad::mitElementArt(a->art, [&](auto art) -> QWidget* {
        using Art = decltype(art);
        using View = typename InspektorArt<Art::art>::View;
        const UUID id = a->id;
        if constexpr (std::is_constructible_v<View, cad::CADWerkzeugController&, const UUID&>) {
            // Not looked up: the inspector shows a missing element itself.
            gefunden_ = true;
            auto* v = new View(controller_, id);
            auffrischen_ = [v] { v->aktualisiere(); };
            return v;
        } else {
            const auto* element = Art::finde(d, id);
            if (!element) return nullptr;
            gefunden_ = true;
            auto* v = new View(controller_, *element);
            // Looks the element up by id on every refresh instead of keeping `element`, which
            // points into a document that may have changed since. A missing element leaves the
            // view as it is; swapping the content is up to `synchronisiere`.
            auffrischen_ = [this, v, id] {
                if (const auto* neu = Art::finde(controller_.dokument(), id)) v->aktualisiere(*neu);
            };
            return v;
        }
    });
    // A selected element the document lacks gets the empty view, with `gefunden_` still false from
    // `baue`.
    return inspektor ? inspektor : leer();
}

QWidget* InspektorView::leer() {
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    // Reads the document anew on each call and captures only `this`, so the refresh function can
    // keep a copy and recount after this method has returned.
    const auto zaehlung = [this] {
        const cad::CADDocument& d = controller_.dokument();
        const auto anzahl = [&](CADAuswahl::Art art) {
            return std::int64_t(cad::CADElementArten::anzahl(d, art));
        };
        // Each count comes with its noun in the number's singular or plural: the bare figures
        // read "1 walls" in the summary's own words.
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
