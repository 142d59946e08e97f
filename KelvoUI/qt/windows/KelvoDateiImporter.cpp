#include "KelvoUI/qt/windows/KelvoDateiImporter.hpp"

#include <QFileDialog>
#include <QStringList>

namespace kelvo::ui::KelvoDateiImporter {

namespace {

Anzeige& anzeige() {
    static Anzeige a;
    return a;
}

void dateiDialog(QWidget* anker, const Anfrage& anfrage, Fertig fertig) {
    auto* dialog = new QFileDialog(anker ? anker->window() : nullptr);
    dialog->setObjectName("kelvo.dateiImporter");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(anfrage.mehrfach ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!anfrage.endungen.empty()) {
        QStringList muster;
        for (const auto& e : anfrage.endungen)
            muster << "*." + QString::fromStdString(e);
        dialog->setNameFilter(muster.join(' '));
    }
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, fertig](int ergebnis) {
        if (ergebnis != QDialog::Accepted) {
            fertig(std::nullopt);
            return;
        }
        std::vector<std::filesystem::path> dateien;
        for (const auto& f : dialog->selectedFiles())
            dateien.emplace_back(f.toStdString());
        fertig(dateien);
    });
    dialog->open();
}

} // namespace

void setAnzeige(Anzeige a) {
    anzeige() = std::move(a);
}

void zeige(QWidget* anker, const Anfrage& anfrage, Fertig fertig) {
    if (anzeige())
        anzeige()(anker, anfrage, std::move(fertig));
    else
        dateiDialog(anker, anfrage, std::move(fertig));
}

} // namespace kelvo::ui::KelvoDateiImporter
