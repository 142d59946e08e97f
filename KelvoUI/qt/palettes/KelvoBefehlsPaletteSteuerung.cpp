#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteSteuerung.hpp"

#include <QApplication>
#include <QTimer>

#include "KelvoUI/qt/controls/MainThread.hpp"

namespace kelvo::ui {

KelvoBefehlsPaletteSteuerung& KelvoBefehlsPaletteSteuerung::shared() {
    assertMainThread();
    // Never destroyed: windows may still ask it during static destruction.
    static auto* steuerung = new KelvoBefehlsPaletteSteuerung();
    return *steuerung;
}

void KelvoBefehlsPaletteSteuerung::umschalten() {
    assertMainThread();
    if (sichtbar_) {
        schliessen();
        return;
    }
    QWidget* aktiv = QApplication::activeWindow();
    fenster_ = aktiv;
    sichtbar_ = true;
    vorherigerResponder_ = aktiv ? aktiv->focusWidget() : nullptr;
    emit geaendert();
}

void KelvoBefehlsPaletteSteuerung::oeffnen(QObject* fenster) {
    assertMainThread();
    fenster_ = fenster;
    sichtbar_ = true;
    emit geaendert();
}

void KelvoBefehlsPaletteSteuerung::verbergen() {
    sichtbar_ = false;
    // Published first: the palette's field leaves before the focus goes back.
    emit geaendert();
    if (auto* fenster = qobject_cast<QWidget*>(fenster_.data()); fenster && fenster->isWindow()) {
        QWidget* ziel = vorherigerResponder_.data();
        if (ziel && ziel->window() == fenster)
            ziel->setFocus(Qt::OtherFocusReason);
        else
            fenster->setFocus(Qt::OtherFocusReason);
    }
    vorherigerResponder_ = nullptr;
}

void KelvoBefehlsPaletteSteuerung::schliessen() {
    assertMainThread();
    verbergen();
}

bool KelvoBefehlsPaletteSteuerung::zeigtIn(const QObject* fenster) const {
    return sichtbar_ && fenster && fenster_ && fenster_.data() == fenster;
}

void KelvoBefehlsPaletteSteuerung::schliesseDannFuehreAus(const KelvoBefehl& befehl) {
    assertMainThread();
    if (!befehl.verfuegbar()) return;
    verbergen();
    QTimer::singleShot(0, qApp, [aktion = befehl.ausfuehren] {
        if (aktion) aktion();
    });
}

} // namespace kelvo::ui
