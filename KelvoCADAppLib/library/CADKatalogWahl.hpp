// Writes a window's chosen catalogue symbol and tells every view that shows the same choice. The id
// itself stays in the window's shared text; this only carries the news of a change.
#pragma once

#include <memory>
#include <string>

#include <QObject>

namespace kelvo::app {

class CADKatalogWahl : public QObject {
    Q_OBJECT
public:
    static CADKatalogWahl& instanz();

    // Stores `id` in `ziel` and announces it, also when it was the id already.
    static void setze(const std::shared_ptr<std::string>& ziel, const std::string& id);

signals:
    // `ziel` is the address of the window's shared text: compare, never dereference later.
    void geaendert(const std::string* ziel);
};

} // namespace kelvo::app
