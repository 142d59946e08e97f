// A single row whose items give up width in a fixed order when the row is too narrow: first the
// items marked `zuerst` (down to nothing), then the ordinary items (equally, down to their minimum);
// `fest` items never go below their natural width. A `flexibel` item (a spacer, minimum 0) takes
// whatever is left over. Items are centred vertically.
#pragma once

#include <QLayout>
#include <vector>

namespace kelvo::ui {

class KelvoVorrangLayout : public QLayout {
    Q_OBJECT
public:
    enum class Vorrang { fest, normal, zuerst, flexibel };

    explicit KelvoVorrangLayout(QWidget* parent = nullptr);
    ~KelvoVorrangLayout() override;

    void addWidget(QWidget* widget, Vorrang vorrang);
    // A spacer of minimum width 0 that takes the surplus.
    void addFlexibel();

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    struct Eintrag {
        QLayoutItem* item;
        Vorrang vorrang;
    };
    std::vector<Eintrag> eintraege_;
};

} // namespace kelvo::ui
