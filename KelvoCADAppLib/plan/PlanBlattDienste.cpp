/*
 * Supplies the desktop side of the plan sheets' services: file dialog, message box, detached
 * process and default opener. Each is a function object without state of its own, so one can be
 * replaced alone. Paths and arguments cross between bytes and QString by QFile's encoding.
 */
#include "KelvoCADAppLib/plan/PlanBlattDienste.hpp"

#include "KelvoCADAppLib/state/CADDokumentOrdner.hpp"
#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>

namespace kelvo::app {

namespace {

// File names are bytes; the file system's encoding decides how they read as text.
QString pfadText(const std::filesystem::path& pfad) {
    return QFile::decodeName(QByteArray::fromStdString(pfad.string()));
}

} // namespace

PlanBlattDienste PlanBlattDienste::standard() {
    PlanBlattDienste d;
    d.sichernZiel = [](QWidget* eltern, const std::string& vorschlag,
                       const std::string& endung) -> std::optional<std::filesystem::path> {
        QFileDialog dialog(eltern);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        nebenDemDokument(dialog);
        // An empty ending or a lone dot sets no filter. With ".csv" the filter is "*.csv" and the
        // default suffix "csv", without the dot.
        if (endung.size() > 1) {
            dialog.setNameFilter(QStringLiteral("*") + QString::fromStdString(endung));
            dialog.setDefaultSuffix(QString::fromStdString(endung.substr(1)));
        }
        dialog.selectFile(QString::fromStdString(vorschlag));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
    };
    d.warnung = [](QWidget* eltern, const QString& nachricht, const QString& info) {
        QMessageBox box(QMessageBox::Warning, nachricht, nachricht, QMessageBox::Ok, eltern);
        // Plain text keeps characters such as "<" in a message from being read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(info);
        ui::KelvoMeldungsTexte::schlicht(box);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
    };
    d.starte = [](const std::filesystem::path& programm,
                  const std::vector<std::string>& argumente) -> std::optional<std::string> {
        QProcess prozess;
        prozess.setProgram(pfadText(programm));
        QStringList liste;
        for (const auto& a : argumente)
            liste << QFile::decodeName(QByteArray::fromStdString(a));
        prozess.setArguments(liste);
        // The result is the reason for a failure, so none means started. A detached process runs
        // on after prozess is destroyed here.
        if (prozess.startDetached()) return std::nullopt;
        return prozess.errorString().toStdString();
    };
    d.standardOeffnen = CADDesktopOeffner::oeffne;
    return d;
}

} // namespace kelvo::app
