// Whom a key belongs to, for the application-wide key filters of a window's content: a key is only
// theirs in the content's own active window, and typed text goes to a text input first.
#pragma once

class QObject;
class QWidget;

namespace kelvo::ui::TastenZiel {

// The focused widget takes typed text: a line or text edit, a spin box or an editable combo box.
bool textFokus();

// A key sent to `empfaenger` is one for `inhalt`: the content is shown, its window is active, and the
// receiver is that window (widget or window-system window) or lies in it. Never for a receiver that
// belongs to no window.
bool imFensterVon(const QWidget& inhalt, const QObject* empfaenger);

} // namespace kelvo::ui::TastenZiel
