#include "KelvoPreferences/qt/RecoveryDialog.hpp"

#include <QMessageBox>
#include <QPushButton>

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::preferences {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QMessageBox* makeRecoveryDialog(QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("kelvo.recovery.alert"));
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(qt(ui::L10n::string("recovery.alert.title")));
    box->setText(qt(ui::L10n::string("recovery.alert.title")));
    box->setInformativeText(qt(ui::L10n::string("recovery.alert.message")));
    QPushButton* restore =
        box->addButton(qt(ui::L10n::string("recovery.alert.restore")), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("kelvo.recovery.restore"));
    QPushButton* discard =
        box->addButton(qt(ui::L10n::string("recovery.alert.discard")), QMessageBox::RejectRole);
    discard->setObjectName(QStringLiteral("kelvo.recovery.discard"));
    box->setDefaultButton(restore);
    box->setEscapeButton(discard);
    return box;
}

RecoveryDecision presentRecoveryDialog(QWidget* parent) {
    QMessageBox* box = makeRecoveryDialog(parent);
    box->exec();
    const bool restore = box->clickedButton() != nullptr &&
                         box->clickedButton()->objectName() == QStringLiteral("kelvo.recovery.restore");
    delete box;
    return restore ? RecoveryDecision::restore : RecoveryDecision::discard;
}

} // namespace kelvo::preferences
