// Before any Qt header: the log's member names would meet Qt's keyword macros.

#include "KelvoCADAppLib/inspectors/InspektorAufbau.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include "KelvoCADAppLib/inspectors/CADKoerperInspektorView.hpp"

#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCADAppLib/inspectors/CADFokusWunsch.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo::app {

using cad::CADKoerper;

namespace {

// The document's own materials come first, then the built-in ones. Nothing is merged: an id
// present in both lists appears twice.
std::vector<cad::CADMaterial> materialListe(const cad::CADDocument& d) {
    auto liste = cad::listenzugriff::alle<cad::CADMaterial>(d.materialien);
    const auto& eingebaut = cad::CADMaterialKatalog::alle();
    liste.insert(liste.end(), eingebaut.begin(), eingebaut.end());
    return liste;
}

} // namespace

CADKoerperInspektorView::CADKoerperInspektorView(cad::CADWerkzeugController& controller,
                                                 const UUID& koerperId, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , koerperId_(koerperId) {
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    aktualisiere();
}

// Looks the body up afresh on each call and returns a copy, so no caller keeps a pointer into the
// document across a change. anwenden relies on this when it reads the shape after pushPull. Empty
// when the document has no body with this id.
std::optional<CADKoerper> CADKoerperInspektorView::koerper() const {
    const auto* k =
        cad::CADElementArt<cad::CADAuswahl::Art::koerper>::finde(controller_.dokument(), koerperId_);
    return k ? std::optional<CADKoerper>(*k) : std::nullopt;
}

QString CADKoerperInspektorView::artName(CADKoerper::Art art) {
    const std::string schluessel = "cad.koerper." + std::string(cad::text(art));
    const QString t = inspektorText(schluessel);
    // A text equal to its key means that no translation was found; the shape's raw name is shown
    // then. fromLatin1 reads up to a terminating zero, so that name must be zero-terminated.
    return t.toStdString() == schluessel ? QString::fromLatin1(cad::text(art).data()) : t;
}

// Without a body there are no number rows, and the answer is null for every option.
MMEingabe* CADKoerperInspektorView::feld(std::string_view option) const {
    return zeilen_ ? zeilen_->gemacht(option) : nullptr;
}

// Widgets are rebuilt only when the shape changes or the body appears or vanishes; otherwise the
// values are written into the existing rows, which keeps focus and open menus alive.
void CADKoerperInspektorView::aktualisiere() {
    const auto k = koerper();
    const std::optional<CADKoerper::Art> art = k ? std::optional(k->art) : std::nullopt;
    // The flag is needed for a first call without a body: art and gebautFuer_ are then both empty
    // and equal, and the placeholder would never be built.
    if (!gebaut_ || art != gebautFuer_) {
        gebaut_ = true;
        gebautFuer_ = art;
        baue();
    }
    if (k) werteZeigen(*k);
}

// Replaces the whole content for the current shape. The values of material and rows are completed
// by werteZeigen, which aktualisiere calls afterwards. richtung_ and ablehnungsGrund_ are not
// widgets and survive the rebuild.
void CADKoerperInspektorView::baue() {
    if (inhalt_) {
        // Hidden at once but deleted later, because the rebuild may be running inside a signal of
        // one of the old widgets.
        inhalt_->hide();
        inhalt_->deleteLater();
    }
    // These point into the old content. The other methods take null as "this row does not exist",
    // so none may keep its old value past this point.
    zeilen_.reset();
    positionsSektion_ = nullptr;
    material_ = flaechenWahl_ = nullptr;
    // Clearing the signature makes werteZeigen fill the new, still empty material row even if the
    // list of materials is the same as before.
    materialSignatur_.clear();
    tippwert_ = nullptr;
    anwendenKnopf_ = nullptr;
    ablehnung_ = nullptr;
    nichtVerfuegbar_ = leer_ = nullptr;
    inhalt_ = new QWidget(this);
    auto* stapel = new QVBoxLayout(inhalt_);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    layout()->addWidget(inhalt_);

    const auto k = koerper();
    if (!k) {
        leer_ = new ui::SidebarEmptyState(QStringLiteral("—"));
        stapel->addWidget(leer_, 0, Qt::AlignLeft);
        return;
    }
    // The rows of the body's table in its order, each where its shape shows it (a size the shape does
    // not carry reads 0 and writes to it change nothing), grouped by what they hold: the place (any
    // length), the sizes (lengths above 0) and the turn (degrees).
    zeilen_.emplace(controller_, cad::koerperZahlFelder());
    std::vector<QWidget*> lage, masse, drehung;
    for (const auto& feld : cad::koerperZahlFelder()) {
        if (!cad::zeigtZeile(feld, *k)) continue;
        // The unit is tested before the check, so an angle goes to the turn even if it had to be
        // positive. A length that must be positive is a size, and what remains is the place.
        auto& gruppe = feld.einheit == cad::CADFeldEinheit::grad        ? drehung
                       : feld.pruefung == cad::CADFeldPruefung::positiv ? masse
                                                                        : lage;
        gruppe.push_back(zeilen_->zeile(*k, feld.option));
    }
    positionsSektion_ = InspektorAufbau::abschnitt(artName(k->art) + QStringLiteral(" · ") +
                                                       inspektorText("cad.koerper.position"),
                                                   InspektorAufbau::spalte(lage));
    stapel->addWidget(positionsSektion_);
    stapel->addWidget(
        InspektorAufbau::abschnitt(inspektorText("cad.koerper.masse"), InspektorAufbau::spalte(masse)));
    stapel->addWidget(
        InspektorAufbau::abschnitt(inspektorText("cad.koerper.drehung"), InspektorAufbau::spalte(drehung)));

    auto* materialSpalte = InspektorAufbau::spalte({});
    stapel->addWidget(InspektorAufbau::abschnitt(inspektorText("cad.koerper.material"), materialSpalte));
    material_ = new ui::KelvoSelectRow(inspektorText("cad.koerper.material"), {}, QVariant());
    materialSpalte->layout()->addWidget(material_);

    auto* pp =
        InspektorAufbau::spalte({new ui::SidebarEmptyState(inspektorText("cad.koerper.pushPull.hinweis"))});
    auto* ppStapel = static_cast<QVBoxLayout*>(pp->layout());
    const auto flaechen = cad::pushPullFlaechen(k->art);
    if (flaechen.empty()) {
        nichtVerfuegbar_ = new ui::SidebarEmptyState(inspektorText("cad.koerper.pushPull.nichtVerfuegbar"));
        ppStapel->addWidget(nichtVerfuegbar_);
    } else {
        // Has to run before the select row is built, so that the row starts on a side this shape
        // offers. flaechenWahl_ and ablehnung_ are still null here, so only the stored side and
        // reason can change.
        richtungEinschraenken();
        std::vector<ui::KelvoAuswahl> eintraege;
        for (const auto f : flaechen)
            eintraege.push_back({inspektorText(cad::alltagsSchluessel(f)), static_cast<int>(f)});
        flaechenWahl_ = new ui::KelvoSelectRow(inspektorText("cad.koerper.pushPull.tippwert"), eintraege,
                                               static_cast<int>(richtung_));
        connect(flaechenWahl_, &ui::KelvoSelectRow::selectionChanged, this,
                [this](const QVariant& v) { richtung_ = static_cast<CADKoerper::Flaeche>(v.toInt()); });
        ppStapel->addWidget(flaechenWahl_);

        auto* reihe = new QWidget;
        auto* h = new QHBoxLayout(reihe);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        const QString tippTitel = inspektorText("cad.koerper.pushPull.tippwert");
        tippwert_ = new QLineEdit(QStringLiteral("10"));
        tippwert_->setObjectName(QStringLiteral("kelvocad.koerper.pushPull.tippwert"));
        tippwert_->setAccessibleName(tippTitel);
        tippwert_->setAlignment(Qt::AlignRight);
        anwendenKnopf_ = new QPushButton(inspektorText("cad.koerper.pushPull.anwenden"));
        anwendenKnopf_->setAccessibleName(tippTitel);
        h->addWidget(tippwert_, 1);
        h->addWidget(anwendenKnopf_);
        connect(tippwert_, &QLineEdit::returnPressed, this, &CADKoerperInspektorView::anwenden);
        connect(anwendenKnopf_, &QPushButton::clicked, this, &CADKoerperInspektorView::anwenden);
        QLineEdit* feld = tippwert_;
        // The handler captures this particular line edit and not the member, which a rebuild
        // points elsewhere. The modifier belongs to the line edit and goes with it.
        cadFokusWunsch(tippwert_, CADFokusZiel{&controller_, cad::CADInspektorFeld::koerperPushPull}, [feld] {
            feld->setFocus(Qt::OtherFocusReason);
            feld->selectAll();
        });
        ppStapel->addWidget(new ui::KelvoFieldRow(tippTitel, std::nullopt, std::nullopt, reihe));

        ablehnung_ = new QLabel;
        ablehnung_->setObjectName(QStringLiteral("kelvocad.koerper.pushPull.ablehnung"));
        ablehnung_->setWordWrap(true);
        ablehnung_->setContentsMargins(6, 0, 6, 0);
        ablehnung_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
        ablehnung_->setStyleSheet(QStringLiteral("color: #FF3B30;"));
        ppStapel->addWidget(ablehnung_);
        // A refusal that outlived the rebuild is shown again in the new label; without one the
        // label is hidden.
        ablehnungZeigen();
    }
    stapel->addWidget(InspektorAufbau::abschnitt(inspektorText("cad.shell.pushPull"), pp));
}

// Writes the body's state into whatever rows exist, without rebuilding the sections. Each part
// tests its pointer, since which of them exist depends on the shape.
void CADKoerperInspektorView::werteZeigen(const CADKoerper& k) {
    if (zeilen_) zeilen_->aktualisiere(k);
    if (positionsSektion_)
        positionsSektion_->setTitle(artName(k.art) + QStringLiteral(" · ") +
                                    inspektorText("cad.koerper.position"));
    if (material_) {
        // Entries anew only when the list changed, so an open menu is not rebuilt under the pointer.
        const auto liste = materialListe(controller_.dokument());
        // One line of id and name per material, in list order. Renaming, adding, removing or
        // reordering a material changes the text; assigning another material to the body does not,
        // and is handled by setSelection alone.
        std::string signatur;
        for (const auto& m : liste)
            signatur += m.id.uuidString() + m.name + "\n";
        if (signatur != materialSignatur_) {
            materialSignatur_ = signatur;
            std::vector<ui::KelvoAuswahl> eintraege{
                {inspektorText("cad.koerper.material.keines"), idWert({})}};
            for (const auto& m : liste)
                eintraege.push_back({QString::fromStdString(m.name), idWert(m.id)});
            // The current material goes in through the constructor, before the handler is
            // connected, so setting up the row cannot reach the controller as a choice.
            auto* neu = new ui::KelvoSelectRow(inspektorText("cad.koerper.material"), eintraege,
                                               idWert(k.materialId));
            // The layout hands back the old row's item, which it no longer owns.
            delete material_->parentWidget()->layout()->replaceWidget(material_, neu);
            // Deferred for the same reason as in baue: the old row's own signal may have led here.
            material_->deleteLater();
            material_ = neu;
            const UUID id = koerperId_;
            cad::CADWerkzeugController* c = &controller_;
            // Only a changed choice reaches the controller: the same material again would leave an
            // undo step that undoes nothing.
            connect(material_, &ui::KelvoSelectRow::selectionChanged, this, [c, id](const QVariant& wert) {
                c->koerperMaterialSetzen(id, UUID::parse(wert.toString().toStdString()));
            });
        }
        material_->setSelection(idWert(k.materialId));
    }
    if (flaechenWahl_) flaechenWahl_->setSelection(static_cast<int>(richtung_));
}

// Takes the side as given, without asking whether the shape has it; anwenden checks that before
// pushing.
void CADKoerperInspektorView::richtungSetzen(CADKoerper::Flaeche f) {
    richtung_ = f;
    if (flaechenWahl_) flaechenWahl_->setSelection(static_cast<int>(f));
}

// Keeps a side the shape offers. Otherwise it takes the first one offered, or plusZ as a mere
// filler when there is none, in which case anwenden cannot be reached from the form.
void CADKoerperInspektorView::richtungEinschraenken() {
    const auto k = koerper();
    if (!k) return;
    const auto erlaubt = cad::pushPullFlaechen(k->art);
    if (std::find(erlaubt.begin(), erlaubt.end(), richtung_) != erlaubt.end()) return;
    richtung_ = erlaubt.empty() ? CADKoerper::Flaeche::plusZ : erlaubt.front();
    // The stored refusal was about the previous side and would be misleading next to the new one.
    ablehnungsGrund_.reset();
    if (flaechenWahl_) flaechenWahl_->setSelection(static_cast<int>(richtung_));
    ablehnungZeigen();
}

// Reads the typed distance, checks the side, lets the controller push or pull, and keeps the
// reason if either step refuses. The text is copied first, so a rebuild during the change does not
// matter to it.
void CADKoerperInspektorView::anwenden() {
    const auto k = koerper();
    if (!k || !tippwert_) return;
    std::string t = tippwert_->text().toStdString();
    // Accepts the decimal comma: "2,5" becomes "2.5". A thousands point is not supported, as
    // "1.000,5" turns into "1.000.5", which is no number.
    std::replace(t.begin(), t.end(), ',', '.');
    // A plain finite number only: no unit, no expression, no blanks.
    const auto wert = ui::leseDezimal(t);
    // Unreadable input and zero end here without a message; a refusal already on display stays,
    // because nothing new was attempted.
    if (!wert || *wert == 0) return;
    const auto erlaubt = cad::pushPullFlaechen(k->art);
    // The order separates the two reasons: a side the shape lacks never reaches the controller, so
    // a false from pushPull is reported as a matter of the measure. Success clears an earlier
    // refusal.
    if (std::find(erlaubt.begin(), erlaubt.end(), richtung_) == erlaubt.end())
        ablehnungsGrund_ = "cad.koerper.pushPull.abgelehnt.seite";
    else if (controller_.pushPull(koerperId_, richtung_, *wert))
        ablehnungsGrund_.reset();
    else
        ablehnungsGrund_ = "cad.koerper.pushPull.abgelehnt.mass";
    // Both kinds of refusal are logged, with shape and side as they were when the attempt was
    // made.
    if (ablehnungsGrund_)
        diagnostics::KelvoLog::shared().error("cad_pushpull_abgelehnt",
                                              {{"grund", *ablehnungsGrund_},
                                               {"art", std::string(cad::text(k->art))},
                                               {"flaeche", std::string(cad::text(richtung_))}});
    ablehnungZeigen();
}

// The label exists only for shapes with sides to push. It is hidden when there is no reason, as an
// empty but visible label would still take up room in the column.
void CADKoerperInspektorView::ablehnungZeigen() {
    if (!ablehnung_) return;
    ablehnung_->setText(ablehnungsGrund_ ? inspektorText(*ablehnungsGrund_) : QString());
    ablehnung_->setVisible(ablehnungsGrund_.has_value());
}

} // namespace kelvo::app
