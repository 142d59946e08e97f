// The unsaved-changes question answered by the test: by button position, Escape, closing and a stopped run.
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/windows/UnsavedChangesAlert.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace unsaved_changes_alert_tests {

using namespace kelvo::ui;
using namespace kelvo::ui::testhilfe;
using Decision = UnsavedChangesAlert::Decision;

namespace {

void klicke(QMessageBox* box, int i) {
    box->buttons().at(i)->click();
}

void escape(QMessageBox* box) {
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &taste);
}

struct Fall {
    const char* was;
    std::function<void(QMessageBox*)> antwort;
    Decision erwartet;
};

} // namespace

TEST(UnsavedChangesAlertTest, RunMapsButtonsByPositionAndEverythingElseToCancel) {
    const Fall faelle[] = {
        {"first", [](QMessageBox* b) { klicke(b, 0); }, Decision::save},
        {"second", [](QMessageBox* b) { klicke(b, 1); }, Decision::discard},
        {"third", [](QMessageBox* b) { klicke(b, 2); }, Decision::cancel},
        {"Escape", escape, Decision::cancel},
        {"closed", [](QMessageBox* b) { b->close(); }, Decision::cancel},
        {"stopped", [](QMessageBox* b) { b->done(1002); }, Decision::cancel},
    };
    for (const auto& f : faelle) {
        QStringList knoepfe;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::WindowModality modalitaet = Qt::NonModal;
        QString standard, text, informativ;
        Decision d = Decision::save;
        beantworte(
            [&](QMessageBox* box) {
                knoepfe = titel(box);
                icon = box->icon();
                modalitaet = box->windowModality();
                standard = box->defaultButton() ? box->defaultButton()->text() : QString();
                text = box->text();
                informativ = box->informativeText();
                f.antwort(box);
            },
            [&] {
                d = UnsavedChangesAlert::run("Änderungen an „Haus“ sichern?",
                                             "<b>Sonst</b> gehen sie verloren.", "Sichern", "Nicht sichern",
                                             "Abbrechen");
            });
        EXPECT_EQ(d, f.erwartet) << f.was;
        EXPECT_EQ(knoepfe, (QStringList{"Sichern", "Nicht sichern", "Abbrechen"}));
        EXPECT_EQ(standard, QStringLiteral("Sichern"));
        EXPECT_EQ(icon, QMessageBox::Warning);
        EXPECT_EQ(modalitaet, Qt::ApplicationModal);
        EXPECT_EQ(text, QStringLiteral("Änderungen an „Haus“ sichern?"));
        EXPECT_EQ(informativ, QStringLiteral("<b>Sonst</b> gehen sie verloren."));
    }
}

TEST(UnsavedChangesAlertTest, WithoutSaveNeverAnswersSaveAndSameTitlesMapByPosition) {
    const Fall faelle[] = {
        {"first", [](QMessageBox* b) { klicke(b, 0); }, Decision::discard},
        {"second", [](QMessageBox* b) { klicke(b, 1); }, Decision::cancel},
        {"Escape", escape, Decision::cancel},
    };
    for (const auto& f : faelle) {
        QStringList knoepfe;
        Decision d = Decision::save;
        beantworte(
            [&](QMessageBox* box) {
                knoepfe = titel(box);
                f.antwort(box);
            },
            [&] {
                d = UnsavedChangesAlert::runWithoutSave("Fenster schließen?", "", "Verwerfen", "Abbrechen");
            });
        EXPECT_EQ(d, f.erwartet) << f.was;
        EXPECT_EQ(knoepfe, (QStringList{"Verwerfen", "Abbrechen"}));
    }
    Decision d = Decision::cancel;
    beantworte([](QMessageBox* b) { klicke(b, 1); },
               [&] { d = UnsavedChangesAlert::run("?", "", "Ja", "Ja", "Ja"); });
    EXPECT_EQ(d, Decision::discard);
}

// The question names the document as titled, also when the title looks like markup.
TEST(UnsavedChangesAlertTest, TitleAndMessageAreShownAsWritten) {
    for (const auto& [titel, nachricht] : std::vector<std::pair<std::string, std::string>>{
             {"<b>x</b> & <br>y", "Save \u201C<i>Haus</i>\u201D?"},
             {"Close", "Zeile 1<br>Zeile 2 &amp; mehr"}}) {
        QString text, informativ;
        beantworte(
            [&](QMessageBox* box) {
                if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                    text = test::labelZeigt(l);
                if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
                    informativ = test::labelZeigt(l);
                klicke(box, 2);
            },
            [&] { UnsavedChangesAlert::run(titel, nachricht, "Save", "Discard", "Cancel"); });
        EXPECT_EQ(text.toStdString(), titel);
        EXPECT_EQ(informativ.toStdString(), nachricht);
    }
}

TEST(UnsavedChangesAlertTest, AnInstalledPresenterAnswersInsteadOfTheMessageBox) {
    std::vector<UnsavedChangesAlert::Frage> gefragt;
    std::optional<int> antwort = 0;
    auto vorher = UnsavedChangesAlert::setAnzeige([&](const UnsavedChangesAlert::Frage& f) {
        gefragt.push_back(f);
        return antwort;
    });
    EXPECT_EQ(UnsavedChangesAlert::run("T", "M", "S", "D", "C"), Decision::save);
    EXPECT_EQ(UnsavedChangesAlert::runWithoutSave("T", "M", "D", "C"), Decision::discard);
    antwort = 1;
    EXPECT_EQ(UnsavedChangesAlert::runWithoutSave("T", "M", "D", "C"), Decision::cancel);
    antwort = std::nullopt;
    EXPECT_EQ(UnsavedChangesAlert::run("T", "M", "S", "D", "C"), Decision::cancel);
    ASSERT_EQ(gefragt.size(), 4u);
    EXPECT_EQ(gefragt[0].saveTitle, std::optional<std::string>("S"));
    EXPECT_EQ(gefragt[1].saveTitle, std::nullopt);
    EXPECT_EQ(gefragt[1].discardTitle, "D");
    EXPECT_EQ(gefragt[1].cancelTitle, "C");
    UnsavedChangesAlert::setAnzeige(std::move(vorher));
}

} // namespace unsaved_changes_alert_tests
