// The modal alert of a shortcut that other actions hold, behind a small interface so tests answer it.
#pragma once

#include <memory>
#include <string>

class QWidget;

namespace kelvo::ui {

class KeymapKonfliktAlert {
public:
    virtual ~KeymapKonfliktAlert() = default;
    // True for "keymap.conflict.take"; false for cancel and any other dismissal.
    virtual bool uebernehmen(const std::string& titel, const std::string& nachricht) = 0;

    // A message box over `parent`.
    static std::unique_ptr<KeymapKonfliktAlert> standard(QWidget* parent = nullptr);
};

} // namespace kelvo::ui
