// The two-way binding through which the colour well, the picker and the swatch grid edit a colour
// that belongs to their caller: reading asks the caller, writing hands the whole new colour back at
// once. The views redraw on `geaendert`; a caller that changes the colour itself calls `melde`.
#pragma once

#include <functional>

#include <QColor>
#include <QObject>

#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::ui {

class KelvoFarbBindung : public QObject {
    Q_OBJECT
public:
    using Lesen = std::function<DesignTokens::KelvoColor()>;
    using Schreiben = std::function<void(const DesignTokens::KelvoColor&)>;

    KelvoFarbBindung(Lesen lesen, Schreiben schreiben, QObject* parent = nullptr);
    // Over a colour the binding keeps itself, for callers without storage of their own.
    static KelvoFarbBindung* mitWert(const DesignTokens::KelvoColor& start, QObject* parent = nullptr);
    // Over a caller's QColor: every read converts the caller's value afresh (kelvoColor), every write
    // replaces it with the sRGB colour of the four components; no copy is kept.
    static KelvoFarbBindung* ueberQColor(std::function<QColor()> lesen,
                                         std::function<void(const QColor&)> schreiben,
                                         QObject* parent = nullptr);

    DesignTokens::KelvoColor wert() const { return lesen_(); }
    // Writes always; announces only a change of what reading gives.
    void setze(const DesignTokens::KelvoColor& farbe);
    void melde() { emit geaendert(); }

signals:
    void geaendert();

private:
    Lesen lesen_;
    Schreiben schreiben_;
};

} // namespace kelvo::ui
