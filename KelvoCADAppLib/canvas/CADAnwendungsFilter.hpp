// An event filter on the whole application for one canvas, in place between the canvas being shown
// and hidden. Installing again puts it in front of filters installed meanwhile (the window's tool
// keys), so the canvas decides first.
#pragma once

#include <QObject>

#include <functional>

class QEvent;

namespace kelvo::app {

class CADAnwendungsFilter : public QObject {
    Q_OBJECT
public:
    ~CADAnwendungsFilter() override;

    void installieren();
    void entfernen();
    bool installiert() const { return installiert_; }

    // Runs after the filter acted (the canvas redraws and places its overlays).
    std::function<void()> geaendert;

protected:
    explicit CADAnwendungsFilter(QObject* eltern)
        : QObject(eltern) {}

    // A key press or shortcut override with the action the filter decided on, none when the key passes:
    // the override is claimed, so the window's shortcuts never see the key, and the press runs the action.
    bool tasteNehmen(QEvent& taste, const std::function<void()>& aktion);

private:
    bool installiert_ = false;
};

} // namespace kelvo::app
