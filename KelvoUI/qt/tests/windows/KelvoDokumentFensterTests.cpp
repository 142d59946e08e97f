// Document windows ask their workspace before closing; the window binding and identities in widgets.
#include "KelvoUI/qt/tests/windows/FensterTestHilfe.hpp"

#include "KelvoUI/qt/windows/KelvoDateiImporter.hpp"
#include "KelvoUI/qt/windows/KelvoFensterAnbindung.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>

#include <deque>
#include <type_traits>

using namespace kelvo::ui;
using namespace kelvo::ui::testhilfe;

// Marking a window takes the widget and the identity only; a changed identity always reports anew.
static_assert(!std::is_invocable_v<decltype(&kelvoFenster), QWidget*, const KelvoFensterAnsicht&, bool>);
// The two-argument call has to stay valid; otherwise the assertion above would also hold for a
// signature that had changed altogether, and would say nothing about the third argument.
static_assert(std::is_invocable_v<decltype(&kelvoFenster), QWidget*, const KelvoFensterAnsicht&>);

namespace {

// Documents with a changed flag; the questions are answered from a list.
class Arbeitsbereich : public KelvoDokumentArbeitsbereich {
public:
    enum class Antwort { sichern, verwerfen, abbrechen };
    // An aggregate, so `{true}` in the tests sets `geaendert` and leaves `gesichert` false. Only
    // the answer `sichern` sets `gesichert`.
    struct Dokument {
        bool geaendert = false;
        bool gesichert = false;
    };
    std::vector<Dokument> dokumente;
    // Used up from the front, one answer for each changed document. An empty list counts as
    // `abbrechen`, so a question the test did not expect keeps the window open.
    std::deque<Antwort> antworten;
    // Counts over the whole life of the workspace and is not reset between close requests, which
    // is why the first test expects 2 and then 3.
    int fragen = 0;

    bool hatUngesicherteDokumente() const override {
        return std::any_of(dokumente.begin(), dokumente.end(), [](const Dokument& d) { return d.geaendert; });
    }
    // Asks about the changed documents in order and stops at the first cancel. Documents answered
    // before that keep their result: with `sichern, abbrechen` for two changed documents, the
    // first is saved and no longer changed, the second stays changed, and the next call asks about
    // the second alone.
    bool schliessenSichernOderVerwerfen() override {
        for (auto& d : dokumente) {
            if (!d.geaendert) continue;
            ++fragen;
            // The check for an empty list comes first because `front()` on an empty deque is
            // undefined; the same holds for `pop_front()` below.
            const Antwort a = antworten.empty() ? Antwort::abbrechen : antworten.front();
            if (!antworten.empty()) antworten.pop_front();
            if (a == Antwort::abbrechen) return false;
            if (a == Antwort::sichern) d.gesichert = true;
            // Saving and discarding both clear the flag, so a later call skips this document.
            d.geaendert = false;
        }
        return true;
    }
};

} // namespace

TEST(KelvoDokumentFenster, AsksBeforeLosingChangesAndStaysOpenOnCancel) {
    Arbeitsbereich bereich;
    bereich.dokumente = {{true}, {true}, {false}};
    bereich.antworten = {Arbeitsbereich::Antwort::sichern, Arbeitsbereich::Antwort::abbrechen};
    KelvoDokumentFenster fenster;
    // With `true` the window asks the workspace before it closes; the next test passes `false` and
    // expects no question.
    fenster.setzeArbeitsbereich(&bereich, true);
    EXPECT_EQ(bereich.zugehoerigesFenster(), &fenster);
    fenster.show();

    EXPECT_FALSE(fenster.close());
    EXPECT_TRUE(fenster.isVisible());
    // One question for each of the two changed documents; the second answer cancels before the
    // unchanged third is reached.
    EXPECT_EQ(bereich.fragen, 2);
    EXPECT_TRUE(bereich.dokumente[0].gesichert);
    EXPECT_TRUE(bereich.dokumente[1].geaendert);

    // Asked again on the next request; discarding lets it close.
    bereich.antworten = {Arbeitsbereich::Antwort::verwerfen};
    // One answer is enough, as the first document was saved in the earlier attempt and only the
    // second is still changed. That makes three questions in total.
    EXPECT_TRUE(fenster.close());
    EXPECT_EQ(bereich.fragen, 3);
}

TEST(KelvoDokumentFenster, ClosesUnaskedWhenNothingIsLostOrTheWorkspaceIsGone) {
    Arbeitsbereich leer;
    KelvoDokumentFenster a;
    a.setzeArbeitsbereich(&leer, true);
    a.show();
    EXPECT_TRUE(a.close());
    EXPECT_EQ(leer.fragen, 0);

    // The main window's closing is the application's: no question here.
    Arbeitsbereich geaendert;
    geaendert.dokumente = {{true}};
    KelvoDokumentFenster haupt;
    haupt.setzeArbeitsbereich(&geaendert, false);
    // `false` affects closing only: the workspace can still be found through its window.
    EXPECT_EQ(kelvoArbeitsbereich(&haupt), &geaendert);
    haupt.show();
    EXPECT_TRUE(haupt.close());
    EXPECT_EQ(geaendert.fragen, 0);

    KelvoDokumentFenster c;
    {
        Arbeitsbereich weg;
        weg.dokumente = {{true}};
        // The window outlives `weg`, so on closing it must notice that the workspace is gone
        // instead of calling it. The changed document makes sure that a living workspace would
        // have had a reason to ask.
        c.setzeArbeitsbereich(&weg, true);
    }
    c.show();
    EXPECT_TRUE(c.close());
}

TEST(KelvoFensterAnbindung, ReportsTheHostingWindowLaterAndNeverToAGoneObject) {
    Arbeitsbereich bereich;
    std::vector<QWidget*> gemeldet;
    auto* inhalt = new QWidget;
    KelvoFensterAnbindung::binde<Arbeitsbereich>(inhalt, &bereich,
                                                 [&](Arbeitsbereich&, QWidget* f) { gemeldet.push_back(f); });
    EXPECT_TRUE(gemeldet.empty()); // deferred to the next turn
    QApplication::processEvents();
    ASSERT_EQ(gemeldet, std::vector<QWidget*>{nullptr}); // not yet in a window
    // Declared after `gemeldet` and `bereich`, so it is destroyed before them, and a report made
    // while it goes away would still find both alive. It takes over `inhalt` as a child and
    // deletes it.
    QWidget fenster;
    inhalt->setParent(&fenster);
    // Unlike the first report, this one is there without another `processEvents()`: the change of
    // parent is reported at once.
    EXPECT_EQ(gemeldet.back(), &fenster);

    auto* zweiter = new QWidget;
    int aufrufe = 0;
    {
        // The binding queues its first report, and `weg` is gone before the events are processed.
        // The queued call must then be dropped, so the count stays 0.
        Arbeitsbereich weg;
        KelvoFensterAnbindung::binde<Arbeitsbereich>(zweiter, &weg,
                                                     [&](Arbeitsbereich&, QWidget*) { ++aufrufe; });
    }
    QApplication::processEvents();
    EXPECT_EQ(aufrufe, 0);
    // This widget never got a parent, so the test has to delete it.
    delete zweiter;
}

TEST_F(FensterTest, WidgetsReadTheirWindowsIdentity) {
    Programm p;
    QWidget fenster;
    auto* inhalt = new QWidget(&fenster);
    // A window that was given no identity counts as the main window.
    EXPECT_TRUE(kelvoFensterAnsicht(inhalt).istHaupt());
    const auto d = dokument("/plaene/Haus.qvcad");
    kelvoFenster(inhalt, d);
    EXPECT_EQ(kelvoFensterAnsicht(inhalt).parameter, "/plaene/Haus.qvcad");

    // "Open in new window" appears once an opener exists, with a fresh kennung each time.
    std::unique_ptr<QMenu> ohne(neuesFensterMenue("dokument", "/plaene/Haus.qvcad", *p.satz, nullptr));
    // Without an opener the entry is left out altogether, not shown disabled.
    EXPECT_TRUE(ohne->isEmpty());
    std::vector<KelvoFensterAnsicht> geoeffnet;
    p.satz->setOeffner([&](const KelvoFensterAnsicht& a) { geoeffnet.push_back(a); });
    std::unique_ptr<QMenu> mit(neuesFensterMenue("dokument", "/plaene/Haus.qvcad", *p.satz, nullptr));
    ASSERT_EQ(mit->actions().size(), 1);
    EXPECT_EQ(mit->actions()[0]->text(), "Open in New Window");
    mit->actions()[0]->trigger();
    // Triggering the same action twice shows that the kennung is made at each trigger and not once
    // when the menu is built.
    mit->actions()[0]->trigger();
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_NE(geoeffnet[0].kennung, geoeffnet[1].kennung);
    EXPECT_EQ(geoeffnet[1].parameter, "/plaene/Haus.qvcad");
}

TEST_F(FensterTest, TrackerReportsAnewOnlyWhenKindArgumentOrKennungChange) {
    Programm p;
    auto d = dokument("/plaene/Haus.qvcad");
    // Starts without a parameter, so that setting one further down is a real change of identity.
    d.parameter.reset();
    auto* f = p.zeige(d, {200, 150, 500, 400});
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d); }));
    auto* verfolger = KelvoFensterVerfolger::von(f);
    ASSERT_TRUE(verfolger);

    // `loest` is not among the values that cause a new report, so the window must stay registered
    // throughout.
    auto nurLoest = d;
    nurLoest.loest = true;
    kelvoFenster(f, nurLoest);
    EXPECT_TRUE(p.gemeldet(d)); // no re-registration

    // The kennung stays the same, so `d` still serves to look the window up although its parameter
    // now differs.
    auto mitParameter = d;
    mitParameter.parameter = "/plaene/Haus.qvcad";
    kelvoFenster(f, mitParameter);
    EXPECT_FALSE(p.gemeldet(d)); // unregistered, reported again 0.3 s later
    ASSERT_TRUE(warteBis([&] { return p.gemeldet(d); }));
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("KelvoCAD \u2014 Haus.qvcad"));

    // Entering and leaving full screen are recorded as moves.
    f->showFullScreen();
    // Polled, because the change of window state reaches the record only after events have run.
    // The second argument names the screen arrangement the entry is stored under.
    ASSERT_TRUE(warteBis([&] { return p.eintrag(d, "Links#0+Rechts#1")->vollbild; }));
    f->showNormal();
    ASSERT_TRUE(warteBis([&] { return !p.eintrag(d, "Links#0+Rechts#1")->vollbild; }));
}

TEST(KelvoDateiImporter, FileDialogGetsTypesAndSelectionModeAndCancelGivesNothing) {
    static_assert(!std::is_default_constructible_v<KelvoDateiImporter::Anfrage>); // both values given
    QWidget fenster;
    fenster.show();
    std::vector<KelvoDateiImporter::Ergebnis> antworten;
    KelvoDateiImporter::zeige(&fenster, {{"qvcad", "dxf"}, true},
                              [&](const KelvoDateiImporter::Ergebnis& e) { antworten.push_back(e); });
    // `zeige` returns while the dialog is still open, so the test can find it by object name and
    // inspect it before any answer arrives.
    auto* dialog = fenster.findChild<QFileDialog*>("kelvo.dateiImporter");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    // Both types share one filter, so the user sees them together and need not switch between two.
    EXPECT_EQ(dialog->nameFilters(), QStringList{"*.qvcad *.dxf"});
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    dialog->reject();
    ASSERT_EQ(antworten.size(), 1u);
    // Cancelling still calls back, exactly once, with an empty result; a caller can rely on
    // getting an answer.
    EXPECT_FALSE(antworten[0]);

    // A replaced presenter answers without a dialog; its result arrives unchanged.
    KelvoDateiImporter::setAnzeige(
        [](QWidget*, const KelvoDateiImporter::Anfrage& a, KelvoDateiImporter::Fertig f) {
            f(std::vector<std::filesystem::path>{a.mehrfach ? "/viele" : "/eine.qvcad"});
        });
    KelvoDateiImporter::zeige(&fenster, {{"qvcad"}, false},
                              [&](const KelvoDateiImporter::Ergebnis& e) { antworten.push_back(e); });
    // The presenter is set through a static function and outlasts this test, so it is reset before
    // later tests ask for a dialog.
    KelvoDateiImporter::setAnzeige(nullptr);
    ASSERT_EQ(antworten.size(), 2u);
    // The presenter returns `/viele` for multiple selection, so this path also proves that `false`
    // reached it.
    EXPECT_EQ(*antworten[1], std::vector<std::filesystem::path>{"/eine.qvcad"});
}
