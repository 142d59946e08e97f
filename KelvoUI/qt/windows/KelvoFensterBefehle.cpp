/*
 * Builds four window actions, wires them to the window set and keeps their titles and enabled
 * states current. Three of them trigger the set's own slots; the fourth opens a second window with
 * the kind and argument of the current one. One refresh routine serves every trigger: changes in
 * screens, opener or focus, and the opening of the menu. The window set is held by reference and
 * must outlive this object's use of it.
 */
#include "KelvoUI/qt/windows/KelvoFensterBefehle.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"
#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWindow>

namespace kelvo::ui {

KelvoFensterBefehle::KelvoFensterBefehle(KelvoFensterSatz& satz, QObject* parent)
    : QObject(parent)
    , satz_(satz)
    , neuesFenster_(new QAction(this))
    , naechsterBildschirm_(new QAction(this))
    , alleHierher_(new QAction(this))
    , anordnungZuruecksetzen_(new QAction(this)) {
    // The object names double as the localisation keys from which the titles are resolved, so
    // renaming one changes the visible text.
    neuesFenster_->setObjectName("window.newWindow");
    naechsterBildschirm_->setObjectName("window.nextScreen");
    alleHierher_->setObjectName("window.gatherHere");
    anordnungZuruecksetzen_->setObjectName("window.resetArrangement");
    // Own actions of the application: their keys yield to the common actions' bindings.
    using M = ModifierFlags;
    auto& vergabe = KelvoKuerzelVergabe::shared();
    vergabe.registriere(*neuesFenster_, "window.newWindow", nullptr, {{"n", {M::command | M::control}}});
    vergabe.registriere(*naechsterBildschirm_, "window.nextScreen", nullptr,
                        {{"right", {M::command | M::option | M::control}}});

    connect(neuesFenster_, &QAction::triggered, this, [this] {
        const auto aktuell = kelvoAktuelleAnsicht();
        // The enabled state dates from the last refresh, so the current window is looked up again
        // and may be gone by now.
        if (!aktuell) return;
        // Windows are equal by UUID alone, so a reused one would make the new window count as the
        // existing one. The empty last field means that no document session is taken over.
        satz_.oeffne({aktuell->art, aktuell->parameter, kelvo::UUID::generate(), std::nullopt});
    });
    connect(naechsterBildschirm_, &QAction::triggered, &satz_, &KelvoFensterSatz::aufNaechstenBildschirm);
    connect(alleHierher_, &QAction::triggered, &satz_, &KelvoFensterSatz::alleHierher);
    connect(anordnungZuruecksetzen_, &QAction::triggered, &satz_, &KelvoFensterSatz::anordnungZuruecksetzen);

    connect(&satz_, &KelvoFensterSatz::bildschirmAnzahlGeaendert, this, &KelvoFensterBefehle::aktualisiere);
    connect(&satz_, &KelvoFensterSatz::oeffnerGeaendert, this, &KelvoFensterBefehle::aktualisiere);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &KelvoFensterBefehle::aktualisiere);
    // The signals report only later changes; without this first call the actions would have no
    // titles.
    aktualisiere();
}

void KelvoFensterBefehle::fuelle(QMenu* menue) {
    // An empty menu gives a null anchor, with which Qt appends; otherwise actions and separator
    // both go before the old first item, the separator last.
    QAction* vor = menue->actions().isEmpty() ? nullptr : menue->actions().front();
    menue->insertActions(vor, {neuesFenster_, naechsterBildschirm_, alleHierher_, anordnungZuruecksetzen_});
    menue->insertSeparator(vor);
    // Titles are looked up whenever the menu opens.
    connect(menue, &QMenu::aboutToShow, this, &KelvoFensterBefehle::aktualisiere);
}

void KelvoFensterBefehle::aktualisiere() {
    auto titel = [](QAction* a) {
        a->setText(QString::fromStdString(L10n::resolve(a->objectName().toStdString())));
    };
    for (auto* a : {neuesFenster_, naechsterBildschirm_, alleHierher_, anordnungZuruecksetzen_})
        titel(a);
    // The same lookup that the action performs decides here, joined with the need for an opener in
    // the set.
    neuesFenster_->setEnabled(kelvoAktuelleAnsicht().has_value() && satz_.hatOeffner());
    // With a single screen there is neither a next one nor another to gather windows from.
    const bool mehrere = satz_.bildschirmAnzahl() >= 2;
    naechsterBildschirm_->setEnabled(mehrere);
    alleHierher_->setEnabled(mehrere);
    anordnungZuruecksetzen_->setEnabled(true);
}

} // namespace kelvo::ui
