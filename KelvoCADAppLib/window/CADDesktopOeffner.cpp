#include "KelvoCADAppLib/window/CADDesktopOeffner.hpp"

#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

namespace kelvo::app::CADDesktopOeffner {

namespace {

// The launcher Qt asks on a desktop it does not recognise.
constexpr const char* desktopOeffner = "xdg-open";

QString pfadText(const std::filesystem::path& pfad) {
    return QFile::decodeName(QByteArray::fromStdString(pfad.string()));
}

} // namespace

std::optional<CADOeffnerFehlschlag> oeffne(const std::filesystem::path& datei) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(pfadText(datei)))) return std::nullopt;
    return CADOeffnerFehlschlag{
        desktopOeffner, QStandardPaths::findExecutable(QString::fromLatin1(desktopOeffner)).isEmpty()};
}

QString nachricht(const std::filesystem::path& datei) {
    return inspektorText("cad.oeffnen.fehler", pfadText(datei.filename()).toStdString());
}

QString info(const std::filesystem::path& datei, const CADOeffnerFehlschlag& grund) {
    return inspektorText(grund.fehlt ? "cad.oeffnen.fehler.fehlt" : "cad.oeffnen.fehler.verweigert",
                         grund.oeffner) +
           QStringLiteral("\n") + pfadText(datei);
}

void warne(QWidget* eltern, const QString& nachricht, const QString& info) {
    auto* box = new QMessageBox(QMessageBox::Warning, nachricht, nachricht, QMessageBox::Ok, eltern);
    box->setObjectName(QStringLiteral("oeffnenAlarm"));
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(info);
    ui::KelvoMeldungsTexte::schlicht(*box);
    box->setDefaultButton(QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace kelvo::app::CADDesktopOeffner
