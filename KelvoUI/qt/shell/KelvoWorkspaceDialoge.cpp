/*
 * Puts the workspace questions to the user with Qt widgets, behind an interface that callers can
 * replace. The name prompt blocks until it is answered, whereas popover and sheet return at once
 * and delete themselves when closed. frageNachNamen sits on top of any implementation and cleans
 * up the typed answer.
 */
#include "KelvoUI/qt/shell/KelvoWorkspaceDialoge.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

namespace {

QString text(const char* key) {
    return QString::fromStdString(L10n::resolve(key));
}

class QtDialoge : public KelvoWorkspaceDialoge {
public:
    std::optional<std::string> nameEingeben(QWidget* eltern, const std::string& titel,
                                            const std::string& vorgabe) override {
        QDialog alert(eltern);
        alert.setWindowModality(Qt::ApplicationModal);
        auto* spalte = new QVBoxLayout(&alert);
        auto* frage = new QLabel(QString::fromStdString(titel), &alert);
        // Without this, QLabel guesses the format and would render a title that looks like HTML as
        // markup.
        frage->setTextFormat(Qt::PlainText);
        spalte->addWidget(frage);
        auto* feld = new QLineEdit(QString::fromStdString(vorgabe), &alert);
        feld->setFixedSize(260, 24);
        spalte->addWidget(feld);
        auto* knoepfe = new QDialogButtonBox(&alert);
        auto* ok = knoepfe->addButton(text("common.ok"), QDialogButtonBox::AcceptRole);
        knoepfe->addButton(text("common.cancel"), QDialogButtonBox::RejectRole);
        ok->setDefault(true);
        QObject::connect(knoepfe, &QDialogButtonBox::accepted, &alert, &QDialog::accept);
        QObject::connect(knoepfe, &QDialogButtonBox::rejected, &alert, &QDialog::reject);
        spalte->addWidget(knoepfe);
        feld->setFocus();
        // The dialog lives on the stack, so its child widgets go with it on either return; the
        // text is copied out first.
        if (alert.exec() != QDialog::Accepted) return std::nullopt;
        return feld->text().toStdString();
    }

    void popoverZeigen(QWidget* anker, QWidget* inhalt) override {
        auto* rahmen = new QFrame(anker, Qt::Popup);
        rahmen->setAttribute(Qt::WA_DeleteOnClose);
        rahmen->setFrameShape(QFrame::StyledPanel);
        auto* spalte = new QVBoxLayout(rahmen);
        spalte->setContentsMargins(0, 0, 0, 0);
        // From here the frame owns the content: a click elsewhere closes the frame, and
        // delete-on-close takes the content along.
        inhalt->setParent(rahmen);
        spalte->addWidget(inhalt);
        // Closing the content (a row's action) closes the popover.
        QObject::connect(inhalt, &QObject::destroyed, rahmen, &QWidget::close);
        // The size must be settled before the move, which needs the frame's width to centre it:
        // under a 100 px anchor a 240 px frame starts 70 px left of it.
        rahmen->adjustSize();
        rahmen->move(anker->mapToGlobal(QPoint((anker->width() - rahmen->width()) / 2, anker->height())));
        rahmen->show();
    }

    void sheetZeigen(QWidget* eltern, QDialog* sheet) override {
        // The flags have to be passed along, because setParent without them would turn the dialog
        // into an embedded child. Reparenting also hides the widget, so open() comes last.
        sheet->setParent(eltern ? eltern->window() : nullptr, Qt::Sheet | Qt::Dialog);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->setWindowModality(Qt::WindowModal);
        sheet->open();
    }
};

} // namespace

// One stateless object, built on first use and shared by all callers, who must not delete it.
KelvoWorkspaceDialoge& KelvoWorkspaceDialoge::standard() {
    static QtDialoge dialoge;
    return dialoge;
}

// Callers need a single test, as cancelling and a blank answer both give none: "  Plan A " becomes
// "Plan A", and three spaces become none.
std::optional<std::string> KelvoWorkspaceCommands::frageNachNamen(KelvoWorkspaceDialoge& dialoge,
                                                                  QWidget* eltern, const std::string& titel,
                                                                  const std::string& vorgabe) {
    const auto antwort = dialoge.nameEingeben(eltern, titel, vorgabe);
    if (!antwort) return std::nullopt;
    const QString name = QString::fromStdString(*antwort).trimmed();
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

} // namespace kelvo::ui
