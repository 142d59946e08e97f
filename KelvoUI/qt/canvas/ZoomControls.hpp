// The compact zoom row of a canvas: zoom out, the percentage (a click returns to 1:1), zoom in.
#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace kelvo::ui {

class CanvasZoomModel;
class KelvoIconButton;

class ZoomControls : public QWidget {
    Q_OBJECT
public:
    explicit ZoomControls(CanvasZoomModel& zoom, QWidget* parent = nullptr);

    // The percent rounded half away from zero, in plain digits, then " %".
    static QString percentLabel(double percent);

    KelvoIconButton* zoomOutButton() const { return minus_; }
    QPushButton* percentButton() const { return prozent_; }
    KelvoIconButton* zoomInButton() const { return plus_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void aktualisieren();
    void faerben();

    QPointer<CanvasZoomModel> zoom_;
    KelvoIconButton* minus_;
    QPushButton* prozent_;
    KelvoIconButton* plus_;
};

} // namespace kelvo::ui
