#include "KelvoCADAppLib/editor/CADTabLeiste.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoUI/qt/windows/DocumentTabBar.hpp"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QScrollArea>
#include <QScrollBar>

#include <cstddef>
#include <optional>
#include <utility>

namespace kelvo::app {

CADTabLeiste::Aktionen CADTabLeiste::aktionen(CADAppState& ablage, IdAktion loesen) {
    QPointer<CADAppState> a(&ablage);
    Aktionen ergebnis;
    ergebnis.waehlen = [a](const UUID& id) {
        if (a) a->aktiviere(id);
    };
    ergebnis.schliessen = [a](const UUID& id) {
        if (a) a->schliesse(id);
    };
    ergebnis.neu = [a] {
        if (!a) return;
        a->neuOhneAssistent();
        a->setzeZeigen(CADAppState::Blatt::assistent, true);
    };
    ergebnis.loesen = [a, loesen = std::move(loesen)](const UUID& id) {
        if (a && loesen) loesen(id);
    };
    return ergebnis;
}

CADTabLeiste::CADTabLeiste(CADAppState& ablage, IdAktion loesen, QWidget* parent)
    : QWidget(parent)
    , ablage_(&ablage)
    , aktionen_(aktionen(ablage, std::move(loesen))) {
    setObjectName(QStringLiteral("cadTabLeiste"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    zeile_ = new QHBoxLayout(this);
    zeile_->setContentsMargins(0, 0, 0, 0);
    zeile_->setSpacing(0);
    // Every published change of the state or of one of its sessions is announced here first; the
    // strip reads the result a turn later, once the change has completed.
    connect(&ablage, &CADAppState::wirdGeaendert, this, &CADTabLeiste::vormerken);
    connect(&ablage, &CADAppState::controllerGewechselt, this, &CADTabLeiste::folgeAktivemDokument);
    folgeAktivemDokument();
    aktualisiere();
}

CADTabLeiste::~CADTabLeiste() = default;

void CADTabLeiste::folgeAktivemDokument() {
    titelBeobachter_ = {};
    if (!ablage_ || !ablage_->aktiv()) return;
    // An untitled tab shows the document's title, which changes without the state announcing it.
    QPointer<CADTabLeiste> selbst(this);
    titelBeobachter_ =
        ablage_->aktiv()->ablage().controller()->dokument.beobachte([selbst](const cad::CADDocument& d) {
            if (!selbst || !selbst->gezeigtAktiv_) return;
            for (const auto& tab : selbst->gezeigt_)
                if (tab.id == *selbst->gezeigtAktiv_ && !tab.fileURL && tab.title != d.titel)
                    selbst->vormerken();
        });
}

void CADTabLeiste::vormerken() {
    if (vorgemerkt_) return;
    vorgemerkt_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            vorgemerkt_ = false;
            // An action still running re-marks the strip when it returns.
            if (inAktion_ == 0) aktualisiere();
        },
        Qt::QueuedConnection);
}

std::function<void()> CADTabLeiste::geschuetzt(std::function<void()> aktion) {
    QPointer<CADTabLeiste> selbst(this);
    return [selbst, aktion = std::move(aktion)] {
        if (!selbst) return;
        ++selbst->inAktion_;
        aktion();
        if (!selbst) return;
        if (--selbst->inAktion_ == 0) selbst->vormerken();
    };
}

void CADTabLeiste::aktualisiere() {
    if (!ablage_ || inAktion_ > 0) return;
    auto tabs = ablage_->tabs();
    std::optional<UUID> aktiv;
    if (ablage_->aktiv()) aktiv = ablage_->aktiv()->id;
    if (leiste_ && tabs == gezeigt_ && aktiv == gezeigtAktiv_) return;
    gezeigt_ = tabs;
    gezeigtAktiv_ = aktiv;
    const auto id = [this](IdAktion CADTabLeiste::Aktionen::*feld) -> IdAktion {
        return [this, feld](const UUID& u) { geschuetzt([this, feld, u] { (aktionen_.*feld)(u); })(); };
    };
    auto* neu =
        new ui::DocumentTabBar(std::move(tabs), aktiv, id(&Aktionen::waehlen), id(&Aktionen::schliessen),
                               geschuetzt([this] { aktionen_.neu(); }), id(&Aktionen::loesen), this);
    int scrollWert = 0;
    if (leiste_) {
        scrollWert = leiste_->scrollArea()->horizontalScrollBar()->value();
        // The layout hands back the old item, which is ours to delete.
        delete zeile_->replaceWidget(leiste_, neu);
        // The old strip may still be delivering the event that led here.
        leiste_->hide();
        leiste_->deleteLater();
    } else {
        zeile_->addWidget(neu);
    }
    // A long row keeps its place, and the active tab comes into view, once the new row is laid out.
    std::optional<std::size_t> aktivIndex;
    for (std::size_t i = 0; i < gezeigt_.size(); ++i)
        if (aktiv && gezeigt_[i].id == *aktiv) aktivIndex = i;
    QMetaObject::invokeMethod(
        neu,
        [neu, scrollWert, aktivIndex] {
            neu->scrollArea()->horizontalScrollBar()->setValue(scrollWert);
            if (aktivIndex) neu->scrollArea()->ensureWidgetVisible(neu->reiter(*aktivIndex), 0, 0);
        },
        Qt::QueuedConnection);
    leiste_ = neu;
}

} // namespace kelvo::app
