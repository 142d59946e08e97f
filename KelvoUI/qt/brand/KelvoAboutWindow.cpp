/*
 * Keeps the About window in one static QPointer that show, fenster and verwerfen share, and makes
 * the menu actions that lead to it. Closing the window just hides it, so the pointer stays set
 * until the next show replaces the window or verwerfen deletes it.
 */
#include "KelvoUI/qt/brand/KelvoAboutWindow.hpp"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/brand/KelvoAboutView.hpp"
#include "KelvoUI/qt/brand/KelvoHilfeFenster.hpp"

namespace kelvo::ui {

namespace {

QPointer<QWidget>& slot() {
    static QPointer<QWidget> fenster;
    return fenster;
}

// Needs the final size, so show() calls it after setFixedSize. On an available area of 1920 × 1040
// at the origin, an 800 × 600 window lands at (560, 220). Without a screen the window is not
// moved.
void zentrieren(QWidget* fenster) {
    QScreen* schirm = fenster->screen() != nullptr ? fenster->screen() : QGuiApplication::primaryScreen();
    if (schirm == nullptr) return;
    QRect rahmen(QPoint(0, 0), fenster->size());
    rahmen.moveCenter(schirm->availableGeometry().center());
    fenster->move(rahmen.topLeft());
}

} // namespace

void KelvoAboutWindow::show(const AppIdentity& identity) {
    QPointer<QWidget>& fenster = slot();
    if (fenster != nullptr && fenster->isVisible()) {
        fenster->raise();
        fenster->activateWindow();
        return;
    }
    // A closed window is replaced; it is not reused for another identity.
    if (fenster != nullptr) fenster->deleteLater();

    auto* neu = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint);
    neu->setObjectName(QStringLiteral("kelvoAboutWindow"));
    neu->setWindowTitle(QString::fromStdString(L10n::string("about.windowTitle", identity.name)));
    auto* layout = new QVBoxLayout(neu);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new KelvoAboutView(identity, nullptr, neu));
    neu->setFixedSize(KelvoAboutView::breite, KelvoAboutView::hoehe);
    zentrieren(neu);
    neu->show();
    neu->raise();
    neu->activateWindow();
    fenster = neu;
}

QWidget* KelvoAboutWindow::fenster() {
    return slot().data();
}

void KelvoAboutWindow::verwerfen() {
    // Deletes at once where show() defers, so this must not run from one of the window's own event
    // handlers.
    delete slot().data();
    slot() = nullptr;
}

QAction* KelvoAboutCommands::aboutAktion(QObject* parent) const {
    auto* aktion = new QAction(QString::fromStdString(L10n::string("about.menuItem", identity.name)), parent);
    aktion->setMenuRole(QAction::AboutRole);
    aktion->setObjectName(QStringLiteral("kelvoAboutAktion"));
    // The lambda holds its own copy of the identity, since the action can outlive this command
    // object.
    const AppIdentity fuer = identity;
    QObject::connect(aktion, &QAction::triggered, aktion, [fuer] { KelvoAboutWindow::show(fuer); });
    return aktion;
}

// Both menus must be non-null; the About and Help actions are parented to their menu and go with
// it.
void KelvoAboutCommands::einfuegen(QMenu* appMenue, QMenu* hilfeMenue) const {
    appMenue->addAction(aboutAktion(appMenue));
    hilfeMenue->addAction(KelvoHilfeCommands{identity}.hilfeAktion(hilfeMenue));
    hilfeMenue->addSeparator();
    KelvoUpdateCommands{identity}.einfuegen(hilfeMenue);
}

} // namespace kelvo::ui
