// A window's own view mode. Not set: the window follows the view mode of the shared panel state. Set,
// it overrides that for this window only, also when set to "none".
#pragma once

#include <QObject>

#include <optional>
#include <string>

namespace kelvo::app {

class CADFensterAnsichtsart : public QObject {
    Q_OBJECT
public:
    // Outer absent: not set; inner absent: set to none.
    using Modus = std::optional<std::optional<std::string>>;

    using QObject::QObject;

    const Modus& modus() const { return modus_; }
    bool istGesetzt() const { return modus_.has_value(); }
    // Announces only a real change.
    void setzeModus(Modus modus);
    void setzeKeinen() { setzeModus(std::optional<std::string>{}); }
    void setzeText(std::string text) { setzeModus(std::optional<std::string>{std::move(text)}); }
    void zuruecksetzen() { setzeModus(std::nullopt); }
    // The window's mode: its own when set, else the shared one.
    std::optional<std::string> wirksam(const std::optional<std::string>& geteilt) const {
        return modus_ ? *modus_ : geteilt;
    }

signals:
    void modusGeaendert();

private:
    Modus modus_;
};

} // namespace kelvo::app
