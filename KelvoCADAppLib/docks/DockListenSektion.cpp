#include "KelvoCADAppLib/docks/DockListenSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace kelvo::app {

QLabel* DockListenSektion::klein(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    l->setForegroundRole(QPalette::PlaceholderText);
    l->setWordWrap(true);
    return l;
}

bool DockListenSektion::leerOhneRand(const QString& text) {
    for (const QChar ch : text)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t')) return false;
    return true;
}

DockListenSektion::DockListenSektion(cad::CADWerkzeugController& controller, const char* leerSchluessel,
                                     const char* hinzufuegenSchluessel, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , leerSchluessel_(leerSchluessel)
    , hinzufuegenSchluessel_(hinzufuegenSchluessel) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(6, 0, 6, 0);
    spalte->setSpacing(6);
    leer_ = klein(werkzeugText(leerSchluessel), this);
    spalte->addWidget(leer_);
    zeilenSpalte_ = new QVBoxLayout;
    zeilenSpalte_->setContentsMargins(0, 0, 0, 0);
    zeilenSpalte_->setSpacing(6);
    spalte->addLayout(zeilenSpalte_);
    hinzufuegen_ = new QPushButton(werkzeugText(hinzufuegenSchluessel), this);
    spalte->addWidget(hinzufuegen_, 0, Qt::AlignLeft);
    spalte->addStretch(1);
}

void DockListenSektion::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    leer_->setText(werkzeugText(leerSchluessel_));
    hinzufuegen_->setText(werkzeugText(hinzufuegenSchluessel_));
    // The rows carry texts of their own (states, buttons).
    aktualisieren();
}

void DockListenSektion::beobachten() {
    aktualisieren();
    abo_ = controller_.beobachteAenderungen([this](const std::uint64_t&) {
        QMetaObject::invokeMethod(this, &DockListenSektion::aktualisieren, Qt::QueuedConnection);
    });
}

QList<QWidget*> DockListenSektion::zeilen() const {
    QList<QWidget*> liste;
    for (int i = 0; i < zeilenSpalte_->count(); ++i)
        if (auto* w = zeilenSpalte_->itemAt(i)->widget()) liste.push_back(w);
    return liste;
}

void DockListenSektion::leeren(bool leer) {
    while (auto* eintrag = zeilenSpalte_->takeAt(0)) {
        delete eintrag->widget();
        delete eintrag;
    }
    leer_->setVisible(leer);
}

void DockListenSektion::zeileAnfuegen(QWidget* zeile) {
    zeilenSpalte_->addWidget(zeile);
}

QLabel* DockListenSektion::zeilenName(const std::string& text, const QString& objektName, QWidget* zeile) {
    auto* name = new QLabel(QString::fromStdString(text), zeile);
    name->setObjectName(objektName);
    // Typed text, never read as markup.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    return name;
}

QPushButton* DockListenSektion::loeschenKnopf(QWidget* zeile, std::function<void()> entfernen) {
    auto* loeschen = new QPushButton(werkzeugText("ux29.cad.anbau.loeschen"), zeile);
    loeschen->setObjectName(QStringLiteral("loeschen"));
    connect(loeschen, &QPushButton::clicked, this, std::move(entfernen));
    return loeschen;
}

} // namespace kelvo::app
