// The invisible widget that takes the keyboard while a shortcut recorder records: every key press
// reaches only it (Tab and Return included, and no application shortcut fires), and losing the focus
// ends the recording as cancelled.
#pragma once

#include <functional>

#include <QWidget>

#include "KelvoUI/qt/keymaps/ShortcutCaptureResult.hpp"

namespace kelvo::ui {

class ShortcutCaptureView : public QWidget {
    Q_OBJECT
public:
    using Handler = std::function<void(const ShortcutCaptureResult&)>;

    // Without a handler every key is ignored. Takes the focus on the next turn of the event loop,
    // once it sits in its window.
    explicit ShortcutCaptureView(Handler onCapture, QWidget* parent = nullptr);

    void setOnCapture(Handler onCapture) { onCapture_ = std::move(onCapture); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void melde(const ShortcutCaptureResult& result);

    Handler onCapture_;
};

} // namespace kelvo::ui
