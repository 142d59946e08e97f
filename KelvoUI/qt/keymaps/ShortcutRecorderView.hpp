// A compact button that shows one binding and, after a click, records the next key press. It changes
// no keymap: its owner hears exactly one result per recording and decides what to do with it.
#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QPushButton>

#include "KelvoUI/qt/keymaps/ShortcutCaptureView.hpp"

namespace kelvo::ui {

class ShortcutRecorderView : public QPushButton {
    Q_OBJECT
public:
    using Handler = std::function<void(const ShortcutCaptureResult&)>;

    ShortcutRecorderView(std::optional<KeyboardShortcut> shortcut, const QString& accessibilityName,
                         Handler onCapture, QWidget* parent = nullptr);
    ~ShortcutRecorderView() override;

    // The binding shown; the owner passes a new one after it changed the keymap.
    void setShortcut(std::optional<KeyboardShortcut> shortcut);
    const std::optional<KeyboardShortcut>& shortcut() const { return shortcut_; }

    bool isRecording() const { return isRecording_; }
    // Starts a recording; also what a click does. A recording under way goes on.
    void starteAufnahme();
    // The recording text, the binding the Linux way, or "—" when unbound.
    QString anzeige() const;
    // Accent while recording, the secondary text colour otherwise.
    QColor textFarbe() const;
    // The capture widget of the recording under way, else null.
    ShortcutCaptureView* captureView() const { return capture_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void weiterleiten(const ShortcutCaptureResult& result);
    void beschriften();

    std::optional<KeyboardShortcut> shortcut_;
    Handler onCapture_;
    bool isRecording_ = false;
    QPointer<ShortcutCaptureView> capture_;
};

} // namespace kelvo::ui
