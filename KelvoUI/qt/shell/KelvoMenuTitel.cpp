/*
 * Finds the File and View menus among the top-level items of a menu bar by comparing their titles
 * with fixed sets, and puts the interface language's own text in their place. A pass covers the
 * main windows that exist at that moment; the language watcher and the scheduler handed to L10n
 * start further passes. anbinden comes first and only queues installieren, which then replaces
 * that scheduler with one that queues passes.
 */
#include "KelvoUI/qt/shell/KelvoMenuTitel.hpp"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QSet>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"

namespace kelvo::ui::KelvoMenuTitel {

namespace {

bool schalter = true;
// Set before the first pass and not reset, so the event filter is installed once and a later
// anbinden cannot put its own scheduler back.
bool installiert = false;

const QSet<QString>& systemDatei() {
    static const QSet<QString> titel{"Ablage", "File", "Fichier", "Archivo"};
    return titel;
}

const QSet<QString>& systemAnsicht() {
    static const QSet<QString> titel{"Darstellung", "View", "Présentation", "Visualización", "Vista"};
    return titel;
}

// Runs a pass whenever the application's language changes.
class Sprachwaechter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (objekt == qApp && event->type() == QEvent::LanguageChange) anwendenUeberall();
        return false;
    }
};

} // namespace

bool aktiv() {
    return schalter;
}

void setAktiv(bool wert) {
    schalter = wert;
}

int anwenden(QMenuBar* menu) {
    if (!menu || !schalter) return 0;
    const QString datei = QString::fromStdString(L10n::resolve("menu.system.file"));
    const QString ansicht = QString::fromStdString(L10n::resolve("menu.system.view"));
    // A result equal to its key counts as untranslated. One missing text stops the whole pass, so
    // it does not translate one menu and leave the other.
    if (datei == QLatin1String("menu.system.file") || ansicht == QLatin1String("menu.system.view")) return 0;
    int gezaehlt = 0;
    for (QAction* eintrag : menu->actions()) {
        QMenu* unter = eintrag->menu();
        // QAction text keeps mnemonics; compare without them.
        const QString eigener = QString(eintrag->text()).remove(QLatin1Char('&'));
        // An item without a menu uses its own text for both comparisons. "&File" is compared as
        // "File".
        const QString aktuell = unter ? QString(unter->title()).remove(QLatin1Char('&')) : eigener;
        QString ziel;
        if (systemDatei().contains(aktuell) || systemDatei().contains(eigener))
            ziel = datei;
        else if (systemAnsicht().contains(aktuell) || systemAnsicht().contains(eigener))
            ziel = ansicht;
        else
            continue;
        if (aktuell == ziel && eigener == ziel) continue;
        eintrag->setText(ziel);
        if (unter) unter->setTitle(ziel);
        ++gezaehlt;
    }
    return gezaehlt;
}

void anwendenUeberall() {
    // Every trigger ends here; each runs on the main thread, where the menu bars live.
    assertMainThread();
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (auto* haupt = qobject_cast<QMainWindow*>(fenster); haupt && haupt->menuWidget())
            anwenden(qobject_cast<QMenuBar*>(haupt->menuWidget()));
}

void installieren() {
    if (installiert || !qApp) return;
    installiert = true;
    qApp->installEventFilter(new Sprachwaechter(qApp));
    // Queued, so the pass runs at a later turn of the main loop and not inside the registration
    // that asked for it.
    L10n::setMenuTitleScheduler([] {
        if (qApp)
            QMetaObject::invokeMethod(
                qApp, [] { anwendenUeberall(); }, Qt::QueuedConnection);
    });
    anwendenUeberall();
}

void anbinden() {
    // Once installed, the registrations run their passes through the scheduler installieren set.
    if (installiert) return;
    L10n::setMenuTitleScheduler([] {
        if (qApp)
            QMetaObject::invokeMethod(
                qApp, [] { installieren(); }, Qt::QueuedConnection);
    });
}

} // namespace kelvo::ui::KelvoMenuTitel
