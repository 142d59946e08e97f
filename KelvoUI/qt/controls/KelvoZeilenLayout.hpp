// Lays out a caption and one control either on one line or with the caption above the control, and
// chooses again whenever its width changes: one line when that form's size hint fits the width.
#pragma once

#include <QLayout>

namespace kelvo::ui {

class KelvoBeschriftung;

class KelvoZeilenLayout : public QLayout {
    Q_OBJECT
public:
    enum class Art {
        // Caption 64 wide (wider for a longer caption), the control takes the rest; one line from 164
        // on, and only while the whole caption and the control's size hint fit.
        feld,
        // Caption at its full width, the control right after it (a spacing on each side of an empty
        // spacer).
        schalter,
        // Caption at its full width, the control (a value) at the trailing edge, at least a spacing, a
        // gap of wertLueckeMin and a spacing after the caption.
        wert,
    };

    static constexpr int zeilenHoehe = 20;
    static constexpr int abstand = 4;
    static constexpr int beschriftungsBreite = 64;
    static constexpr int feldMindestBreite = 164;
    static constexpr int polster = 2;
    static constexpr int wertLueckeMin = 4;

    KelvoZeilenLayout(Art art, KelvoBeschriftung* beschriftung, QWidget* control, QWidget* parent);
    ~KelvoZeilenLayout() override;

    // The width from which the one-line form is shown.
    int einzeiligAb() const;
    bool einzeilig(int breite) const { return breite >= einzeiligAb(); }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int controlHoehe(int breite) const;
    int feldBeschriftungsBreite() const;
    int gestapelteHoehe(int breite) const;

    Art art_;
    KelvoBeschriftung* beschriftung_;
    QWidget* control_;
    QList<QLayoutItem*> items_;
};

} // namespace kelvo::ui
