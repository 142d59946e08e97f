// Follows one top-level window and reports its life to the window-set manager: the first report 0.3 s
// after it is shown, then moves, resizes, full-screen changes and its closing.
#pragma once

// moc cannot read the standard library's concepts that the identity pulls in.
#ifndef Q_MOC_RUN
#include "KelvoUI/qt/windows/KelvoFensterAnsicht.hpp"
#endif

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "KelvoUI/qt/controls/KelvoZeitgeber.hpp"

namespace kelvo::ui {

class KelvoFensterSatz;

class KelvoFensterVerfolger : public QObject {
    Q_OBJECT
public:
    // A child of the window; reports under the window's identity (the main window's until one is set).
    KelvoFensterVerfolger(QWidget* fenster, KelvoFensterSatz& satz);

    // The tracker of a window, made on first use.
    static KelvoFensterVerfolger* verfolge(QWidget* fenster, KelvoFensterSatz& satz);
    static KelvoFensterVerfolger* von(const QWidget* fenster);

    const KelvoFensterAnsicht& ansicht() const { return ansicht_; }
    // A change of kind, argument or `kennung` (not of `loest`) unregisters the old identity and reports
    // anew; while the window is not shown the report waits for it.
    void setAnsicht(const KelvoFensterAnsicht& neu);
    // Takes the identity without reporting anew.
    void uebernimm(const KelvoFensterAnsicht& neu) { ansicht_ = neu; }

    int meldeVerzug = 300; // milliseconds
    // Qt has no end of a live resize: it ends this long after the last resize event.
    int liveResizeRuhe = 250;
    // From a resize until the live resize is taken as over.
    KelvoZeitgeber& liveResizeZeitgeber() { return liveResize_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void beobachteUndMelde();
    void wirdGeschlossen();

    QPointer<QWidget> fenster_;
    KelvoFensterSatz& satz_;
    KelvoFensterAnsicht ansicht_ = KelvoFensterAnsicht::haupt();
    QTimer meldung_;
    KelvoZeitgeber liveResize_;
    bool imFenster_ = false;
    bool schliessAnfrage_ = false;
};

} // namespace kelvo::ui
