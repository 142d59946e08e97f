// The header button of a collapsible section: title, flexible space and a chevron (down while
// expanded, right while collapsed); a rounded hover fill behind it, and the whole row clickable.
// Shared by inspector, panel and sidebar sections, which differ in font, colour and insets.
#pragma once

#include <QAbstractButton>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoZugang.hpp"
#include "KelvoUI/qt/panels/KelvoThemenFarbe.hpp"

class QHBoxLayout;

namespace kelvo::ui {

class KelvoThemenGlyph;
class KelvoThemenText;

class KelvoSektionsKopf : public QAbstractButton, public KelvoZugang {
    Q_OBJECT
public:
    struct Form {
        DesignTokens::FontToken schrift = DesignTokens::Typography::headline;
        KelvoThemenFarbe farbe = &DesignTokens::Theme::textPrimary;
        QMargins innen{0, 3, 0, 3};
        int abstand = 6;
        // Room kept before the title (for a drag grip laid over the header).
        int platzVorne = 0;
        // Every section names its header a heading; it keeps its press action and its value.
        QAccessible::Role zugangsRolle = QAccessible::Heading;
    };

    KelvoSektionsKopf(const QString& titel, bool aufgeklappt, const Form& form, QWidget* parent = nullptr);

    bool aufgeklappt() const { return aufgeklappt_; }
    void setAufgeklappt(bool aufgeklappt);
    void setTitel(const QString& titel);
    bool isHovering() const { return isHovering_; }
    const KelvoThemenGlyph* chevron() const { return chevron_; }

    QAccessible::Role zugangsRolle() const override { return zugangsRolle_; }
    QString zugangsWert() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool aufgeklappt_;
    QAccessible::Role zugangsRolle_;
    bool isHovering_ = false;
    KelvoThemenText* titel_;
    KelvoThemenGlyph* chevron_;
};

} // namespace kelvo::ui
