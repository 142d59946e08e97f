// The application's current keymap, published to the menus and key handlers that read shortcuts.
#pragma once

#include <QObject>

#include "Keymap.hpp"

namespace kelvo::ui {

// Main thread only.
class KeymapManager : public QObject {
    Q_OBJECT
public:
    explicit KeymapManager(Keymap keymap, QObject* parent = nullptr)
        : QObject(parent)
        , keymap_(std::move(keymap)) {}

    const Keymap& keymap() const { return keymap_; }
    void setKeymap(Keymap keymap);

signals:
    void keymapGeaendert();

private:
    Keymap keymap_;
};

} // namespace kelvo::ui
