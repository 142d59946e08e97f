// What a window shows while its state has no document on screen: the suite's start screen filled for
// CAD (four entries, the resource entries, recent documents, the eight built-in templates). Rebuilt
// from the state whenever it is shown again.
#pragma once

#include "KelvoUI/qt/start/StartScreenView.hpp"
#include "KelvoUI/suite/StartAction.hpp"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace kelvo::app {

class CADAppState;

class CADStartbildschirm : public QWidget {
    Q_OBJECT
public:
    explicit CADStartbildschirm(CADAppState& ablage, QWidget* parent = nullptr);

    // Assistant, new document, open, learning package.
    static std::vector<ui::StartAction> aktionen(CADAppState& ablage);
    // The inputs of the start screen as they are now.
    static ui::StartScreenView::Eingaben eingaben(CADAppState& ablage);

    void neuAufbauen();
    ui::StartScreenView* ansicht() const { return ansicht_; }

private:
    QPointer<CADAppState> ablage_;
    ui::StartScreenView* ansicht_ = nullptr;
};

} // namespace kelvo::app
