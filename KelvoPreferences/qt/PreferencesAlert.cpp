#include "KelvoPreferences/qt/PreferencesAlert.hpp"

#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QMessageBox>
#include <QPushButton>

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::preferences {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QMessageBox* makePreferencesAlert(const PreferencesAlert& alert, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("kelvo.preferences.alert"));
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(qt(alert.title));
    box->setText(qt(alert.title));
    box->setInformativeText(qt(alert.message));
    ui::KelvoMeldungsTexte::schlicht(*box);
    QPushButton* ok = box->addButton(qt(ui::L10n::string("common.ok")), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

void presentAlertModally(QWidget* parent, const PreferencesAlert& alert) {
    QMessageBox* box = makePreferencesAlert(alert, parent);
    box->exec();
    delete box;
}

} // namespace kelvo::preferences
