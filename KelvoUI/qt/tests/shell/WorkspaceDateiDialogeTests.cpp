// Qt's panels and alert behind the workspace file commands, answered from the test while they are modal.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "KelvoUI/qt/shell/WorkspaceDateiDialoge.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace workspace_datei_dialoge_tests {

using namespace kelvo::ui;
using namespace kelvo::ui::testhilfe;

namespace {

// Runs `antwort` on the file dialog that becomes modal while `zeigen` runs.
template <typename F> void beantworteDatei(std::function<void(QFileDialog*)> antwort, F&& zeigen) {
    // The timer has no parent and frees itself once it has found its dialog. It has to run before
    // `zeigen` is called, because that call blocks in the dialog's own event loop and only ticks
    // arriving there can give the answer.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, antwort] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopping comes before the answer, so a tick during `antwort` can't answer twice. The
            // deletion is deferred because this code still runs inside the timer's own signal.
            poll->stop();
            poll->deleteLater();
            antwort(dialog);
        }
    });
    poll->start();
    zeigen();
}

class WorkspaceDateiDialogeTest : public SprachTest {
protected:
    void SetUp() override { SprachTest::SetUp(); }
    void TearDown() override { SprachTest::TearDown(); }
    kelvo::testwerkzeuge::TempOrdner temp_{"kelvo-wsdialoge"};
    // Initialised from `temp_`, so it must stay declared after it.
    std::filesystem::path ordner_ = temp_.path;
};

} // namespace

TEST_F(WorkspaceDateiDialogeTest, SavePanelProposesTheNameAndReturnsTheChoice) {
    const auto dialoge = WorkspaceDateiDialoge::standard();
    const std::filesystem::path ziel = ordner_ / "gewaehlt.qvworkspace";
    QString vorschlag, endung;
    QStringList filter;
    bool speichern = false;
    const auto ort = [&] {
        std::optional<std::filesystem::path> ergebnis;
        beantworteDatei(
            [&](QFileDialog* d) {
                // The panel reports full paths, so the proposal is reduced to its file name. The
                // values are copied out here because the dialog is only reachable while it is
                // modal.
                vorschlag = QFileInfo(d->selectedFiles().value(0)).fileName();
                endung = d->defaultSuffix();
                filter = d->nameFilters();
                speichern = d->acceptMode() == QFileDialog::AcceptSave;
                d->selectFile(QString::fromStdString(ziel.string()));
                static_cast<QDialog*>(d)->accept(); // the file dialog's own accept is protected
            },
            [&] { ergebnis = dialoge->sichernUnter("Plan 2.qvworkspace"); });
        return ergebnis;
    }();
    EXPECT_EQ(ort, ziel);
    EXPECT_EQ(vorschlag, "Plan 2.qvworkspace");
    EXPECT_EQ(endung, "qvworkspace");
    EXPECT_EQ(filter, QStringList{"*.qvworkspace"});
    EXPECT_TRUE(speichern);

    // Starts with a value, so the check below proves that cancelling returned an empty optional
    // and not that nothing was assigned.
    std::optional<std::filesystem::path> abgebrochen = ziel;
    beantworteDatei([](QFileDialog* d) { d->reject(); },
                    [&] { abgebrochen = dialoge->sichernUnter("Plan.qvworkspace"); });
    EXPECT_FALSE(abgebrochen);
}

TEST_F(WorkspaceDateiDialogeTest, OpenPanelTakesOneWorkspaceOrJSONFile) {
    const auto dialoge = WorkspaceDateiDialoge::standard();
    const std::filesystem::path datei = ordner_ / "da.json";
    // The panel is in existing-file mode and would not accept a missing file. The temporary stream
    // closes at the end of this statement, so the content is on disk before the panel opens.
    std::ofstream(datei) << "{}";
    QStringList filter;
    // A start value other than the expected one, so the check fails if the answer never ran.
    QFileDialog::FileMode modus = QFileDialog::AnyFile;
    std::optional<std::filesystem::path> ort;
    beantworteDatei(
        [&](QFileDialog* d) {
            filter = d->nameFilters();
            modus = d->fileMode();
            d->setDirectory(QString::fromStdString(ordner_.string()));
            d->selectFile(QString::fromStdString(datei.string()));
            static_cast<QDialog*>(d)->accept();
        },
        [&] { ort = dialoge->oeffnen(); });
    EXPECT_EQ(ort, datei);
    // One filter entry with two patterns: both kinds of file are listed together, without the user
    // switching filters.
    EXPECT_EQ(filter, QStringList{"*.qvworkspace *.json"});
    EXPECT_EQ(modus, QFileDialog::ExistingFile);
}

TEST_F(WorkspaceDateiDialogeTest, AlertShowsTheTextWithOneOKButton) {
    const auto dialoge = WorkspaceDateiDialoge::standard();
    QString text;
    QStringList knoepfe;
    beantworte(
        [&](QMessageBox* box) {
            text = box->text();
            knoepfe = titel(box);
            box->buttons().at(0)->click();
        },
        [&] { dialoge->hinweis("Die Datei fehlt."); });
    EXPECT_EQ(text, "Die Datei fehlt.");
    EXPECT_EQ(knoepfe, QStringList{qt(L10n::resolve("common.ok"))});
    // The click on the only button must have ended the modal state as well as the call.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace workspace_datei_dialoge_tests
