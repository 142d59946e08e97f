#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCADAppLib/exchange/AustauschPanels.hpp"
#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"
#include "KelvoCADAppLib/plan/PlanDruck.hpp"
#include "KelvoCADAppLib/state/CADAppDelegate.hpp"
#include "KelvoCADAppLib/window/CADStandardFragen.hpp"
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <vector>

namespace cad_standard_fragen_tests {

using namespace kelvo::app;
using namespace kelvo::app::test;
using kelvo::ui::testhilfe::beantworte;

struct CADStandardFragenTest : kelvo::ui::testhilfe::SprachTest {};

TEST_F(CADStandardFragenTest, SavePromptShowsItsButtonsInOrderAndAnswersTheirIndex) {
    std::unique_ptr<QMessageBox> box(
        CADStandardFragen::verlustMeldung(CADVerlustFrage::fuer("Haus", true), nullptr));
    EXPECT_EQ(box->text(), QStringLiteral("Save changes?"));
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral("“Haus”")));
    // The desktop's button layout orders them by role; the keys name them.
    const auto text = [&](const char* name) {
        return box->findChild<QPushButton*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(text("cad.ablage.verlust.sichern"), QStringLiteral("Save…"));
    EXPECT_EQ(text("cad.ablage.verlust.nichtSichern"), QStringLiteral("Don’t Save"));
    EXPECT_EQ(text("cad.ablage.verlust.abbrechen"), QStringLiteral("Cancel"));
    EXPECT_EQ(box->defaultButton()->objectName(), QStringLiteral("cad.ablage.verlust.sichern"));

    Fenster f;
    const auto fragen = CADStandardFragen::fuer(*f);
    const auto antwort = [&](bool schliessen, std::function<void(QMessageBox*)> handlung) {
        CADVerlustAntwort a = -5;
        beantworte(handlung, [&] { a = fragen.verlustFrage(CADVerlustFrage::fuer("Haus", schliessen)); });
        return a;
    };
    const auto knopf = [](const char* name) {
        return [name](QMessageBox* b) { b->findChild<QPushButton*>(QString::fromLatin1(name))->click(); };
    };
    EXPECT_EQ(antwort(true, knopf("cad.ablage.verlust.sichern")), 0);
    EXPECT_EQ(antwort(true, knopf("cad.ablage.verlust.nichtSichern")), 1);
    EXPECT_EQ(antwort(false, knopf("cad.ablage.verlust.verwerfen")), 1);
    EXPECT_EQ(antwort(false, knopf("cad.ablage.verlust.abbrechen")), 2);
    EXPECT_EQ(antwort(true, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }), 2);
}

TEST_F(CADStandardFragenTest, ErrorAlertShowsTheResolvedTitleAndTheText) {
    std::unique_ptr<QMessageBox> box(
        CADStandardFragen::fehlerMeldung("cad.ablage.fehler.oeffnen", "kaputt", nullptr));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(), QStringLiteral("The document could not be opened"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("kaputt"));
    EXPECT_EQ(box->buttons().size(), 1);
}

// What a message box puts on screen: its text, then its informative text.
QString gezeigteTexte(const QMessageBox* box) {
    QString texte;
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"})
        if (const auto* l = box->findChild<QLabel*>(QString::fromLatin1(name)))
            texte += kelvo::ui::test::labelZeigt(l) + QLatin1Char('|');
    return texte;
}

// A document title, a file name or a system error that looks like markup is shown as it is, in the
// app's questions and in the warnings of the exchange, print and schedule sheets.
TEST_F(CADStandardFragenTest, MessageBoxesShowDocumentAndErrorTextsAsWritten) {
    const std::string markup = "<b>x</b> & <br>y";
    const QString qMarkup = QString::fromStdString(markup);
    std::unique_ptr<QMessageBox> verlust(
        CADStandardFragen::verlustMeldung(CADVerlustFrage::fuer(markup, true), nullptr));
    EXPECT_TRUE(gezeigteTexte(verlust.get()).contains(QStringLiteral("“") + qMarkup + QStringLiteral("”")))
        << gezeigteTexte(verlust.get()).toStdString();
    std::unique_ptr<QMessageBox> fehler(
        CADStandardFragen::fehlerMeldung("cad.ablage.fehler.oeffnen", markup, nullptr));
    EXPECT_EQ(gezeigteTexte(fehler.get()).toStdString(), "The document could not be opened|" + markup + "|");

    const QString info = QStringLiteral("open: /tmp/<u>Plan</u>.pdf &amp; mehr");
    const std::vector<std::pair<const char*, std::function<void()>>> warnungen = {
        {"plan sheets", [&] { PlanBlattDienste::standard().warnung(nullptr, qMarkup, info); }},
        {"print", [&] { kelvo::app::PlanDruck::Dienste::standard().warnung(nullptr, qMarkup, info); }},
        {"exchange", [&] { AustauschPanels::standard(nullptr).warnen("cad.ablage.fehler.oeffnen", info); }},
    };
    for (const auto& [wo, zeigen] : warnungen) {
        QString gezeigt;
        beantworte(
            [&](QMessageBox* box) {
                gezeigt = gezeigteTexte(box);
                box->buttons().at(0)->click();
            },
            zeigen);
        EXPECT_TRUE(gezeigt.endsWith(QLatin1Char('|') + info + QLatin1Char('|')))
            << wo << ": " << gezeigt.toStdString();
        if (std::string(wo) != "exchange") {
            EXPECT_TRUE(gezeigt.startsWith(qMarkup + QLatin1Char('|'))) << wo;
        }
    }
}

// The open and save panels start beside the open document, so its neighbours are one step away.
TEST_F(CADStandardFragenTest, FilePanelsOpenBesideTheDocument) {
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-fragen");
    const auto datei = ordner / "projekt" / "Haus.qvcad";
    std::filesystem::create_directories(datei.parent_path());
    kelvo::cad::CADDocument haus = kelvo::cad::testhilfen::leeresDokument();
    haus.titel = "Haus";
    kelvo::cad::CADDocumentStore::save(haus, datei, nullptr, kelvo::cad::CADVersion::current);
    Fenster f;
    f->oeffnen(datei);
    ASSERT_TRUE(f->aktiv()->dokumentURL);
    const auto fragen = CADStandardFragen::fuer(*f);
    const auto ordnerDes = [](auto&& zeigen) {
        QString gezeigt;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            gezeigt = dialog->directory().absolutePath();
            dialog->reject();
        });
        zeigen();
        return std::filesystem::weakly_canonical(gezeigt.toStdString()).string();
    };
    const std::string erwartet = std::filesystem::canonical(datei.parent_path()).string();
    EXPECT_EQ(ordnerDes([&] { fragen.sichernZielFragen("Haus.qvcad"); }), erwartet);
    EXPECT_EQ(ordnerDes([&] { fragen.druckZielFragen("Haus.pdf"); }), erwartet);
    EXPECT_EQ(ordnerDes([&] { fragen.oeffnenZielFragen({"*.qvcad"}); }), erwartet);
    // The panels of the plan sheets and the exchange export start beside the main window's document.
    CADAppDelegate::zustand = f.state.get();
    EXPECT_EQ(ordnerDes([&] { PlanBlattDienste::standard().sichernZiel(nullptr, "Raumbuch.csv", ".csv"); }),
              erwartet);
    EXPECT_EQ(ordnerDes([&] { AustauschPanels::standard(nullptr).zielFragen("Haus.glb", "glb"); }), erwartet);
    CADAppDelegate::zustand = nullptr;
}

} // namespace cad_standard_fragen_tests
