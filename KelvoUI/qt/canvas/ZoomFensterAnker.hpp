// Marks a window's content so that the View-menu zoom items act on its zoom model: the model becomes
// the active one as soon as the content enters a window and again whenever that window is activated.
#pragma once

#include <QPointer>
#include <QWidget>

namespace kelvo::ui {

class CanvasZoomModel;

// An invisible child of the content, outside any layout. Nothing clears the active model when the
// window is deactivated or closed; it stays active for as long as the model lives.
class ZoomFensterAnker : public QWidget {
    Q_OBJECT
public:
    ZoomFensterAnker(CanvasZoomModel& model, QWidget& inhalt);

    CanvasZoomModel* model() const { return model_; }
    // A content that swaps its model registers the new one from now on.
    void setModel(CanvasZoomModel& model) { model_ = &model; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fensterBeobachten();
    void registrieren();

    QPointer<CanvasZoomModel> model_;
    QPointer<QWidget> fenster_;
};

// Puts the anchor into `inhalt` and returns it (owned by `inhalt`).
ZoomFensterAnker* kelvoZoomImFenster(QWidget& inhalt, CanvasZoomModel& model);

} // namespace kelvo::ui
