// The number field tables of every element kind against the inspectors, on the offscreen platform in
// German: an inspector's number rows are exactly its kind's table, each field one row showing the
// field's value, a value that is not finite changes nothing and makes no step, and a bad value typed
// into a row comes back as the table's refusal.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADTextFeld.hpp"
#include "KelvoCAD/operations/CADWahlFeld.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/DachAnbautenSektion.hpp"
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/inspectors/WandtypSektion.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

namespace zahl_feld_tabellen_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
namespace ops = CADDokumentOperationen;
using Art = CADAuswahl::Art;

void laufen(int runden = 3) {
    for (int i = 0; i < runden; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

kelvo::platform::UserDefaults& vorgaben() {
    static kelvo::platform::UserDefaults v("kelvo-zahlfeld-tabellen-tests-" + UUID::generate().uuidString());
    return v;
}

struct Aufbau {
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    QWidget fenster;
    InspektorView* view;

    Aufbau() {
        kelvo::ui::InspectorSectionZustand::setDefaults(vorgaben());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(false);
        auto* spalte = new QVBoxLayout(&fenster);
        view = new InspektorView(controller, nullptr, true);
        spalte->addWidget(view);
        fenster.resize(340, 1600);
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
        laufen();
    }
    ~Aufbau() {
        kelvo::ui::InspectorSectionZustand::setDefaults(kelvo::platform::UserDefaults::standard());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(true);
    }

    const CADDocument& d() const { return controller.dokument(); }
    UUID geschoss() const { return d().geschosse[0].id; }
    UUID ebene() const { return d().ebenen[0].id; }
    template <typename R> UUID neu(R r) {
        if constexpr (requires { r.mitId(UUID::generate()); }) {
            r = r.mitId(UUID::generate());
        } else {
            r.id = UUID::generate();
        }
        aendereDokument(controller, [&](CADDocument& dok) { CADElementArten::haengeAn(dok, r); });
        return r.id;
    }
};

// One element of each kind whose table has rows, with what it needs around it.
UUID lege(Aufbau& a, std::type_identity<Wand>) {
    Wand w(UUID(), a.geschoss(), a.ebene(), CADPoint(), {5000, 0}, 200, 2800, WandAusrichtung::mittig, "",
           "vollwand");
    return a.neu(w);
}
UUID lege(Aufbau& a, std::type_identity<Oeffnung>) {
    Oeffnung o(UUID(), lege(a, std::type_identity<Wand>{}), a.ebene(), 2000, 1010, 2100, 900,
               OeffnungsArt::tuer, AnschlagSeite::links, false, std::nullopt, std::nullopt);
    return a.neu(o);
}
UUID lege(Aufbau& a, std::type_identity<Raum>) {
    Raum r({}, a.geschoss(), a.ebene(), {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Raum", {}, 2500, {},
           std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 20, std::nullopt,
           std::nullopt);
    return a.neu(r);
}
UUID lege(Aufbau& a, std::type_identity<CADLinie>) {
    CADLinie l(UUID(), a.ebene(), CADPoint{}, {3000, 0}, 150);
    return a.neu(l);
}
UUID lege(Aufbau& a, std::type_identity<CADBogen>) {
    CADBogen b(UUID(), a.ebene(), CADPoint{}, 1200, 0, 90, 40);
    return a.neu(b);
}
UUID lege(Aufbau& a, std::type_identity<CADPolylinie>) {
    CADPolylinie p(UUID(), a.ebene(), {{0, 0}, {1000, 0}, {1000, 800}}, 60, false);
    return a.neu(p);
}
UUID lege(Aufbau& a, std::type_identity<CADSymbol>) {
    CADSymbol s({}, "door-swing-left", a.geschoss(), a.ebene(), {500, 500, 30}, 30, 1.5, std::nullopt,
                std::nullopt, std::nullopt);
    return a.neu(s);
}
UUID lege(Aufbau& a, std::type_identity<CADTreppe>) {
    CADTreppe t({}, a.geschoss(), a.ebene(), "Treppe 1", {700, 900}, 90, 1000, 16, 2800, std::nullopt);
    return a.neu(t);
}
UUID lege(Aufbau& a, std::type_identity<CADDach>) {
    return a.controller
        .dachNachMass(CADDach::Form::satteldach, {5000, 4000}, 10000, 8000, 35, 500, 500, std::nullopt)
        ->id;
}
UUID lege(Aufbau& a, std::type_identity<CADSchnitt>) {
    return a.neu(CADSchnitt(UUID(), a.ebene(), "Schnitt A", {0, 1000}, {6000, 1000}, true));
}
UUID lege(Aufbau& a, std::type_identity<Bemassung>) {
    // A level mark: the one kind of dimension that shows both rows.
    return a.neu(Bemassung(UUID{}, a.ebene(), BemassungsArt::kote, {{0, 0}}, 0,
                           CADVorlagenWerte::Bemassungsstil::modern, {}, {}, 3.5, 2.75));
}
UUID lege(Aufbau& a, std::type_identity<CADKoerper>) {
    auto k = CADKoerper::vorlage(CADKoerper::Art::quader, a.geschoss(), a.ebene(), "Box", {0, 0, 0});
    k.breite = k.tiefe = k.hoehe = 500;
    return a.neu(k);
}
// The kinds without number rows: their inspectors must not make any of their own.
UUID lege(Aufbau& a, std::type_identity<CADPolyeder>) {
    auto k = CADKoerper::vorlage(CADKoerper::Art::quader, a.geschoss(), a.ebene(), "Box", {0, 0, 0});
    k.breite = k.tiefe = k.hoehe = 1000;
    auto p = *CADPolyederGeometrie::ausKoerper(k);
    p.name = "Würfel";
    return a.neu(p);
}
UUID lege(Aufbau& a, std::type_identity<CADMeshReferenz>) {
    CADMeshReferenz r(UUID::generate(), "Dreieck.stl", "", {0, 0, 0, 1000, 0, 0, 0, 1000, 0},
                      {0, 0, 1, 0, 0, 1, 0, 0, 1}, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    return a.neu(r);
}

template <typename R> QString titelVon(const CADZahlFeld<R>& feld) {
    return feld.zeile.titelWoertlich
               ? QString::fromUtf8(feld.labelSchluessel.data(), qsizetype(feld.labelSchluessel.size()))
               : inspektorText(feld.labelSchluessel);
}

// A number row of an inspector: the shared row or a body's own, with its text field and shown value.
struct Zahlzeile {
    QLineEdit* eingabe;
    double wert;
};

// The inspector's number rows of the element itself, in the order they were made; a wall type's layers
// and a roof's dormers are records of their own with rows of their own.
std::vector<Zahlzeile> eigeneZeilen(QWidget* inspektor) {
    std::vector<Zahlzeile> zeilen;
    const auto fremd = [inspektor](QWidget* w) {
        for (QObject* o = w->parent(); o && o != inspektor; o = o->parent())
            if (qobject_cast<WandtypSektion*>(o) || qobject_cast<DachAnbautenSektion*>(o)) return true;
        return false;
    };
    for (MMEingabe* m : inspektor->findChildren<MMEingabe*>())
        if (!fremd(m)) zeilen.push_back({m->eingabe(), m->wert()});
    return zeilen;
}

// The inspector row of the field: the one number row carrying its title.
template <typename R> std::vector<Zahlzeile> zeilenVon(QWidget* inspektor, const CADZahlFeld<R>& feld) {
    std::vector<Zahlzeile> treffer;
    for (const Zahlzeile& z : eigeneZeilen(inspektor))
        if (z.eingabe->accessibleName() == titelVon(feld)) treffer.push_back(z);
    return treffer;
}

void tippe(const Zahlzeile& z, const QString& text) {
    QLineEdit* e = z.eingabe;
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    laufen();
}

// A bad value typed into a row and what the field then holds.
struct Ablehnung {
    QString eingabe;
    double danach;
};

// Bad values of the fields whose check refuses a typed number; each comes back as the table's rule.
const std::map<std::pair<Art, std::string>, Ablehnung>& ablehnungen() {
    static const std::map<std::pair<Art, std::string>, Ablehnung> faelle{
        {{Art::wand, "dicke"}, {"-5", 1}},
        {{Art::wand, "hoehe"}, {"0", 1}},
        {{Art::wand, "laenge"}, {"0", 5000}}, // refused: the wall keeps its length
        {{Art::oeffnung, "breite"}, {"-5", 1}},
        {{Art::oeffnung, "hoehe"}, {"0", 1}},
        {{Art::oeffnung, "bruestung"}, {"-300", 0}}, // down to the floor
        {{Art::oeffnung, "abstand"}, {"-300", 0}},   // at the wall's start
        {{Art::raum, "lichte-hoehe"}, {"-5", 1}},
        {{Art::linie, "laenge"}, {"-5", 3000}},
        {{Art::bogen, "radius"}, {"0", 1}},
        {{Art::symbol, "skalierung"}, {"0", 0.1}},
        {{Art::treppe, "laufbreite"}, {"120", 300}},
        {{Art::treppe, "steigungen"}, {"-3", 2}},     // the controller's least count
        {{Art::treppe, "hoehe"}, {"-5", 2800}},       // refused: the stair keeps its rise
        {{Art::bemassung, "texthoehe"}, {"-1", 2.5}}, // back to the style's height
        {{Art::koerper, "hoehe"}, {"0", 500}},        // refused: the body keeps its size
        {{Art::koerper, "breite"}, {"-5", 500}},
    };
    return faelle;
}

TEST(ZahlFeldTabellenTest, EveryFieldOfEveryKindIsARowOfItsInspectorWithTheTablesRefusal) {
    const double keineZahlen[] = {std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity()};
    std::size_t abgelehnt = 0;
    fuerJedeElementArt([&](auto art) {
        using ArtT = decltype(art);
        using R = typename ArtT::Record;
        const auto tabelle = CADZahlFelder<R>::tabelle();
        SCOPED_TRACE(static_cast<int>(ArtT::art));
        Aufbau a;
        const UUID id = lege(a, std::type_identity<R>{});
        a.controller.waehle(std::optional<CADAuswahl>(CADAuswahl{ArtT::art, id}));
        laufen();
        QWidget* inspektor = a.view->auswahlInhalt();
        ASSERT_NE(inspektor, nullptr);
        // No number row is made by hand beside the table's rows shown for this element.
        const R element = *ArtT::finde(a.d(), id);
        std::size_t gezeigt = 0;
        for (const auto& feld : tabelle)
            gezeigt += zeigtZeile(feld, element) ? 1 : 0;
        EXPECT_EQ(eigeneZeilen(inspektor).size(), gezeigt);
        // The rows' setters and readers are made only for the kinds that have rows.
        if constexpr (!std::is_same_v<R, CADPolyeder> && !std::is_same_v<R, CADMeshReferenz>) {
            for (const auto& feld : tabelle) {
                SCOPED_TRACE(std::string(feld.option));
                const R vorher = *ArtT::finde(a.d(), id);
                const auto zeilen = zeilenVon(inspektor, feld);
                ASSERT_EQ(zeilen.size(), zeigtZeile(feld, vorher) ? 1u : 0u);
                if (zeilen.empty()) continue;
                EXPECT_DOUBLE_EQ(zeilen[0].wert, anzeigeWert(a.controller, vorher, feld));

                const int schritte = a.controller.anzahlUndoSchritte();
                for (const double w : keineZahlen)
                    a.controller.setzeZahlFeld(id, feld, w);
                EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);
                EXPECT_TRUE(*ArtT::finde(a.d(), id) == vorher);

                const auto fall = ablehnungen().find({ArtT::art, std::string(feld.option)});
                if (fall == ablehnungen().end()) continue;
                ++abgelehnt;
                // The inspector may rebuild after a change; the row is looked up again.
                tippe(zeilenVon(a.view->auswahlInhalt(), feld).at(0), fall->second.eingabe);
                EXPECT_DOUBLE_EQ(anzeigeWert(a.controller, *ArtT::finde(a.d(), id), feld),
                                 fall->second.danach);
            }
        }
    });
    // Every refusal case met its field.
    EXPECT_EQ(abgelehnt, ablehnungen().size());
}

// A body's rows depend on its shape: each shape's inspector shows exactly the table's rows shown for it,
// in the table's order, with the table's values, X and Y in the user's frame. Typing one of them
// through the table moves the body with the other kept in that frame, in one step.
TEST(ZahlFeldTabellenTest, EachBodyShapeShowsTheTablesRowsForItsShape) {
    using A = CADKoerper::Art;
    for (const A form : {A::quader, A::zylinder, A::extrusion, A::revolve, A::sweep}) {
        SCOPED_TRACE(static_cast<int>(form));
        Aufbau a;
        const UUID id = a.neu(CADKoerper::vorlage(form, a.geschoss(), a.ebene(), "Körper", {1000, 500, 250}));
        aendereDokument(a.controller, [](CADDocument& d) { d.benutzerKS = CADBenutzerKS{{1000, 0, 0}, 90}; });
        a.controller.ksAktiv.setze(true);
        a.controller.waehle(std::optional<CADAuswahl>(CADAuswahl::koerper(id)));
        laufen();
        const auto finde = [&] { return *CADElementArt<Art::koerper>::finde(a.d(), id); };
        const CADKoerper k = finde();

        std::vector<std::pair<QString, double>> erwartet, gezeigt;
        for (const auto& feld : koerperZahlFelder())
            if (zeigtZeile(feld, k))
                erwartet.emplace_back(titelVon(feld), anzeigeWert(a.controller, k, feld));
        for (const Zahlzeile& z : eigeneZeilen(a.view->auswahlInhalt()))
            gezeigt.emplace_back(z.eingabe->accessibleName(), z.wert);
        EXPECT_EQ(gezeigt, erwartet);
        // Width, depth, height and turn for every shape, the diameter for a cylinder only.
        EXPECT_EQ(erwartet.size(), form == A::zylinder ? 8u : 7u);
        // (1000, 500) in a frame at (1000, 0) turned by 90 degrees.
        EXPECT_EQ(gezeigt.at(0).second, 500);
        EXPECT_EQ(gezeigt.at(1).second, 0);

        const int schritte = a.controller.anzahlUndoSchritte();
        a.controller.setzeZahlFeld(id, zahlFeldMit(koerperZahlFelder(), "positionX"), 800);
        EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte + 1);
        const CADPoint3D p = finde().position;
        EXPECT_NEAR(p.x, 1000, 1e-9);
        EXPECT_NEAR(p.y, 800, 1e-9);
        EXPECT_EQ(p.z, 250);
        // A size not above 0 and a size the shape does not carry change nothing.
        a.controller.setzeZahlFeld(id, zahlFeldMit(koerperZahlFelder(), "hoehe"), 0);
        a.controller.setzeZahlFeld(id, zahlFeldMit(koerperZahlFelder(), "durchmesser"), 700);
        if (form != A::zylinder) {
            EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte + 1);
        }
        EXPECT_EQ(finde().hoehe, k.hoehe);
    }
}

// The choice and text tables of the kinds that have them.
std::span<const CADWahlFeld<Wand>> wahlFelder(std::type_identity<Wand>) {
    return wandWahlFelder();
}
std::span<const CADWahlFeld<Oeffnung>> wahlFelder(std::type_identity<Oeffnung>) {
    return oeffnungWahlFelder();
}
std::span<const CADWahlFeld<Raum>> wahlFelder(std::type_identity<Raum>) {
    return raumWahlFelder();
}
std::span<const CADWahlFeld<CADPolylinie>> wahlFelder(std::type_identity<CADPolylinie>) {
    return polylinieWahlFelder();
}
std::span<const CADWahlFeld<CADSchnitt>> wahlFelder(std::type_identity<CADSchnitt>) {
    return schnittWahlFelder();
}
std::span<const CADTextFeld<Raum>> textFelder(std::type_identity<Raum>) {
    return raumTextFelder();
}
std::span<const CADTextFeld<CADSymbol>> textFelder(std::type_identity<CADSymbol>) {
    return symbolTextFelder();
}

// The choice a row shows: a menu's or segments' value is the choice's place, a switch is on for the
// first choice.
std::optional<std::size_t> gezeigteWahl(QWidget* zeile) {
    if (auto* m = qobject_cast<kelvo::ui::KelvoSelectRow*>(zeile)) return m->selection().toUInt();
    if (auto* s = qobject_cast<kelvo::ui::KelvoSegmentRow*>(zeile)) return s->selection().toUInt();
    if (auto* t = qobject_cast<kelvo::ui::KelvoToggleRow*>(zeile)) return t->isOn() ? 0 : 1;
    return std::nullopt;
}

// The choice rows captioned with the title.
std::vector<QWidget*> wahlZeilenVon(QWidget* inspektor, const QString& titel) {
    std::vector<QWidget*> treffer;
    for (auto* b : inspektor->findChildren<kelvo::ui::KelvoBeschriftung*>())
        if (b->text() == titel && gezeigteWahl(b->parentWidget())) treffer.push_back(b->parentWidget());
    return treffer;
}

// The inspectors and the change command name their rows; a name the table lacks is an error that
// names it (which the two tests around this one would show), not a null row.
TEST(ZahlFeldTabellenTest, AMisspeltRowNameIsRefusedByName) {
    EXPECT_EQ(&zahlFeldMit(wandZahlFelder(), "dicke"), zahlFeld(wandZahlFelder(), "dicke"));
    try {
        (void)zahlFeldMit(wandZahlFelder(), "dikce");
        ADD_FAILURE() << "no refusal";
    } catch (const CADFeldSucheFehler& f) {
        EXPECT_NE(std::string(f.what()).find("dikce"), std::string::npos);
    }
    EXPECT_THROW((void)textFeldMit(raumTextFelder(), "Name"), CADFeldSucheFehler);
    EXPECT_THROW((void)wahlFeldMit(wandWahlFelder(), ""), CADFeldSucheFehler);
}

TEST(ZahlFeldTabellenTest, ChoiceAndTextFieldsOfTheTablesAreRowsOfTheirInspectors) {
    std::size_t wahlZeilen = 0, textZeilen = 0;
    fuerJedeElementArt([&](auto art) {
        using ArtT = decltype(art);
        using R = typename ArtT::Record;
        constexpr bool wahlen = requires {
            wahlFelder(std::type_identity<R>{});
        };
        constexpr bool texte = requires {
            textFelder(std::type_identity<R>{});
        };
        if constexpr (wahlen || texte) {
            SCOPED_TRACE(static_cast<int>(ArtT::art));
            Aufbau a;
            const UUID id = lege(a, std::type_identity<R>{});
            a.controller.waehle(std::optional<CADAuswahl>(CADAuswahl{ArtT::art, id}));
            laufen();
            QWidget* inspektor = a.view->auswahlInhalt();
            ASSERT_NE(inspektor, nullptr);
            const R element = *ArtT::finde(a.d(), id);
            if constexpr (wahlen) {
                for (const auto& feld : wahlFelder(std::type_identity<R>{})) {
                    SCOPED_TRACE(std::string(feld.option));
                    // A place past the field's choices is refused without a step.
                    const int schritte = a.controller.anzahlUndoSchritte();
                    a.controller.setzeWahlFeld(id, feld, feld.wahlen.size());
                    EXPECT_EQ(a.controller.anzahlUndoSchritte(), schritte);
                    EXPECT_TRUE(*ArtT::finde(a.d(), id) == element);
                    if (feld.labelSchluessel.empty()) continue; // no row of its own
                    const auto zeilen = wahlZeilenVon(inspektor, inspektorText(feld.labelSchluessel));
                    ASSERT_EQ(zeilen.size(), 1u);
                    EXPECT_EQ(gezeigteWahl(zeilen[0]), feld.lies(element));
                    ++wahlZeilen;
                }
            }
            if constexpr (texte) {
                for (const auto& feld : textFelder(std::type_identity<R>{})) {
                    if (feld.labelSchluessel.empty()) continue;
                    SCOPED_TRACE(std::string(feld.option));
                    std::size_t gefunden = 0;
                    for (auto* t : inspektor->findChildren<CommitTextField*>())
                        if (t->eingabe()->accessibleName() == inspektorText(feld.labelSchluessel)) {
                            ++gefunden;
                            EXPECT_EQ(t->eingabe()->text().toStdString(), feld.lies(element));
                        }
                    EXPECT_EQ(gefunden, 1u);
                    ++textZeilen;
                }
            }
        }
    });
    // Wall, opening (two), room, polyline and section; the room's four texts.
    EXPECT_EQ(wahlZeilen, 6u);
    EXPECT_EQ(textZeilen, 4u);
}

} // namespace zahl_feld_tabellen_tests
