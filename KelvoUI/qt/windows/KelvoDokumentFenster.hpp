// A document window: holds its workspace weakly, tells it which window hosts it, and, as an additional
// window, asks it in its own closeEvent before closing, for its whole life.
#pragma once

#include "KelvoUI/qt/windows/KelvoDokumentArbeitsbereich.hpp"

#include <QMainWindow>
#include <QPointer>

namespace kelvo::ui {

class KelvoDokumentFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit KelvoDokumentFenster(QWidget* parent = nullptr);

    // `zusatz` false: the window's closing is guarded elsewhere (the main window); the workspace is still
    // bound. A workspace handed over later replaces the earlier one for the next close.
    void setzeArbeitsbereich(KelvoDokumentArbeitsbereich* bereich, bool zusatz);
    KelvoDokumentArbeitsbereich* arbeitsbereich() const { return bereich_; }
    bool istGesichert() const { return zusatz_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<KelvoDokumentArbeitsbereich> bereich_;
    bool zusatz_ = false;
};

// The workspace of the document window a widget belongs to; null outside one.
KelvoDokumentArbeitsbereich* kelvoArbeitsbereich(const QWidget* widget);

} // namespace kelvo::ui
