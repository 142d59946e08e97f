// What a window offers the Undo, Redo and Close items. Every requirement is optional: an implementation that
// leaves one out answers none. Window actions that change over time derive from
// KelvoBeobachtbareWindowActions and emit geaendert(), so the menus follow their state.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QObject>

namespace kelvo::ui {

class KelvoWindowActions {
public:
    virtual ~KelvoWindowActions() = default;
    // Performs Undo in the window's active document; an empty function means none.
    virtual std::function<void()> undo() { return {}; }
    virtual std::function<void()> redo() { return {}; }
    // Whether Undo is possible now; none leaves the item enabled.
    virtual std::optional<bool> canUndo() { return std::nullopt; }
    virtual std::optional<bool> canRedo() { return std::nullopt; }
    // The localised name of the step Undo or Redo would take; none leaves the plain item text.
    virtual std::optional<std::string> undoName() { return std::nullopt; }
    virtual std::optional<std::string> redoName() { return std::nullopt; }
    // Performs Close for the window's active document; an empty function closes the window itself.
    virtual std::function<void()> close() { return {}; }
};

class KelvoBeobachtbareWindowActions : public QObject, public KelvoWindowActions {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void geaendert();
};

} // namespace kelvo::ui
