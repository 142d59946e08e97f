#include "KelvoCADAppLib/exchange/AustauschPanels.hpp"

#include "KelvoCADAppLib/state/CADDokumentOrdner.hpp"
#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include "KelvoCADAppLib/text/InspektorTexte.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace kelvo::app {

AustauschPanels AustauschPanels::standard(QWidget* eltern) {
    QPointer<QWidget> fenster(eltern);
    AustauschPanels p;
    p.zielFragen = [fenster](const std::string& vorschlag,
                             std::string_view endung) -> std::optional<std::filesystem::path> {
        QFileDialog dialog(fenster);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        nebenDemDokument(dialog);
        dialog.setNameFilter(QStringLiteral("*.") +
                             QString::fromUtf8(endung.data(), static_cast<int>(endung.size())));
        dialog.selectFile(QString::fromStdString(vorschlag));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return std::filesystem::path(dialog.selectedFiles().front().toStdString());
    };
    p.warnen = [fenster](const std::string& titelSchluessel, const QString& meldung) {
        QMessageBox box(QMessageBox::Warning, inspektorText(titelSchluessel), inspektorText(titelSchluessel),
                        QMessageBox::Ok, fenster);
        box.setInformativeText(meldung);
        ui::KelvoMeldungsTexte::schlicht(box);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
    };
    return p;
}

} // namespace kelvo::app
