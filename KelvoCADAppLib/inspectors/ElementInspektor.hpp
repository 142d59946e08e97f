// The shell every element's inspector shares: a widget over the controller it edits through, holding
// the element as it last stood in the document, and the row types the inspectors hand out to tests
// and to the panel.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kelvo::cad {
class CADWerkzeugController;
struct CADDocument;
} // namespace kelvo::cad
namespace kelvo::ui {
class InspectorSection;
class KelvoSegmentRow;
class KelvoSelectRow;
class KelvoToggleRow;
class KelvoValueRow;
class SidebarEmptyState;
} // namespace kelvo::ui

namespace kelvo::app {

class CommitTextField;
class MMEingabe;

template <typename R> class ElementInspektor : public QWidget {
protected:
    // The controller must outlive the inspector.
    ElementInspektor(cad::CADWerkzeugController& controller, const R& element, QWidget* parent)
        : QWidget(parent)
        , controller_(controller)
        , element_(element) {}

    cad::CADWerkzeugController& controller_;
    R element_;
};

} // namespace kelvo::app
