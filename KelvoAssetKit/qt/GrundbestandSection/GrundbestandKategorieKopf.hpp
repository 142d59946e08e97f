// A category row's header in the stock-library section: disclosure chevron, name, stored count; a click
// opens or closes the row. For accessibility it is a disclosure button, collapsed or expanded, named by
// the category; the chevron is decoration.
#pragma once

#include <QToolButton>

#include "KelvoUI/qt/controls/KelvoZugang.hpp"

namespace kelvo::ui {
class KelvoGlyphView;
class KelvoThemaText;
} // namespace kelvo::ui

namespace kelvo::assets {

class GrundbestandKategorieKopf : public QToolButton, public ui::KelvoZugang {
    Q_OBJECT
public:
    GrundbestandKategorieKopf(const QString& name, const QString& anzahl, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void zugangsZustand(QAccessible::State& zustand) const override;

private:
    ui::KelvoThemaText* zahl_;
    ui::KelvoGlyphView* zu_;
    ui::KelvoGlyphView* auf_;
};

} // namespace kelvo::assets
