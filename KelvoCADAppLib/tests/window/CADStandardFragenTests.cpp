#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCADAppLib/exchange/AustauschPanels.hpp"
#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"
#include "KelvoCADAppLib/state/CADAppDelegate.hpp"
#include "KelvoCADAppLib/window/CADStandardFragen.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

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

// The open and save panels start beside the open document, so its neighbours are one step away.
TEST_F(CADStandardFragenTest, FilePanelsOpenBesideTheDocument) {
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-fragen");
    const auto datei = ordner / "projekt" / "Haus.qvcad";
    std::filesystem::create_directories(datei.parent_path());
    kelvo::cad::CADDocument haus;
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
