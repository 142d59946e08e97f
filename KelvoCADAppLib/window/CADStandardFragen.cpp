#include "KelvoCADAppLib/window/CADStandardFragen.hpp"

#include "KelvoCADAppLib/state/CADDokumentOrdner.hpp"
#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <system_error>

namespace kelvo::app::CADStandardFragen {

namespace {

QString text(const std::string& schluessel) {
    cad::CADResources::bundle();
    return QString::fromStdString(ui::L10n::string(schluessel));
}

std::optional<std::filesystem::path> gewaehlt(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

// A save panel limited to the extension of `vorschlag` (no limit without one), opened in `ordner`.
std::optional<std::filesystem::path> sichernPanel(QWidget* eltern, const std::string& vorschlag,
                                                  const CADAppState* state) {
    QFileDialog dialog(eltern);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    nebenDemDokument(dialog, state);
    const std::string endung = std::filesystem::path(vorschlag).extension().string();
    if (endung.size() > 1) {
        dialog.setNameFilter(QStringLiteral("*") + QString::fromStdString(endung));
        dialog.setDefaultSuffix(QString::fromStdString(endung.substr(1)));
    }
    dialog.selectFile(QString::fromStdString(vorschlag));
    return gewaehlt(dialog);
}

} // namespace

QMessageBox* verlustMeldung(const CADVerlustFrage& frage, QWidget* eltern) {
    auto* box = new QMessageBox(eltern);
    box->setIcon(QMessageBox::Warning);
    box->setText(text(frage.nachrichtSchluessel));
    cad::CADResources::bundle();
    box->setInformativeText(
        QString::fromStdString(ui::L10n::string(frage.informationSchluessel, frage.dokumentTitel)));
    // Names the document as titled.
    ui::KelvoMeldungsTexte::schlicht(*box);
    const QMessageBox::ButtonRole rollen[] = {QMessageBox::AcceptRole, QMessageBox::DestructiveRole,
                                              QMessageBox::RejectRole};
    for (std::size_t i = 0; i < frage.knoepfe.size(); ++i) {
        auto* knopf = box->addButton(text(frage.knoepfe[i]), i < 3 ? rollen[i] : QMessageBox::RejectRole);
        knopf->setObjectName(QString::fromStdString(frage.knoepfe[i]));
        if (i == 0) box->setDefaultButton(knopf);
        if (i + 1 == frage.knoepfe.size()) box->setEscapeButton(knopf);
    }
    return box;
}

QMessageBox* fehlerMeldung(const std::string& titelSchluessel, const std::string& inhalt, QWidget* eltern) {
    auto* box = new QMessageBox(QMessageBox::Warning, text(titelSchluessel), text(titelSchluessel),
                                QMessageBox::Ok, eltern);
    box->setInformativeText(QString::fromStdString(inhalt));
    ui::KelvoMeldungsTexte::schlicht(*box);
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

CADAppState::Fragen fuer(CADAppState& state) {
    QPointer<CADAppState> selbst(&state);
    const auto eltern = [selbst]() -> QWidget* { return selbst ? selbst->zugehoerigesFenster() : nullptr; };
    CADAppState::Fragen f;
    f.druckZielFragen = [eltern, selbst](const std::string& vorschlag) {
        return sichernPanel(eltern(), vorschlag, selbst.data());
    };
    f.sichernZielFragen = [eltern, selbst](const std::string& vorschlag) {
        return sichernPanel(eltern(), vorschlag, selbst.data());
    };
    f.oeffnenZielFragen =
        [eltern, selbst](const std::vector<std::string>& filter) -> std::optional<std::filesystem::path> {
        QFileDialog dialog(eltern());
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        nebenDemDokument(dialog, selbst.data());
        dialog.setFileMode(QFileDialog::ExistingFile);
        QStringList alle;
        for (const auto& f : filter)
            alle << QString::fromStdString(f);
        QStringList filterListe{alle.join(QLatin1Char(' '))};
        filterListe << alle;
        dialog.setNameFilters(filterListe);
        return gewaehlt(dialog);
    };
    f.fehlerZeigen = [eltern](const std::string& titelSchluessel, const std::string& inhalt) {
        std::unique_ptr<QMessageBox> box(fehlerMeldung(titelSchluessel, inhalt, eltern()));
        box->exec();
    };
    f.verlustFrage = [eltern](const CADVerlustFrage& frage) -> CADVerlustAntwort {
        std::unique_ptr<QMessageBox> box(verlustMeldung(frage, eltern()));
        box->exec();
        const auto* geklickt = box->clickedButton();
        for (std::size_t i = 0; i < frage.knoepfe.size(); ++i)
            if (geklickt && geklickt->objectName() == QString::fromStdString(frage.knoepfe[i]))
                return static_cast<CADVerlustAntwort>(i);
        return -1;
    };
    return f;
}

} // namespace kelvo::app::CADStandardFragen
