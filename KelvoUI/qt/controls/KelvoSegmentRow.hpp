// A field row with a segmented control: one checkable segment per entry, exactly one selected.
#pragma once

#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"

class QButtonGroup;
class QAbstractButton;

namespace kelvo::ui {

class KelvoSegmentRow : public KelvoFieldRow {
    Q_OBJECT
public:
    KelvoSegmentRow(const QString& label, const std::vector<KelvoAuswahl>& eintraege,
                    const QVariant& selection, QWidget* parent = nullptr);

    QVariant selection() const;
    // A change from outside; emits nothing. A value no entry carries selects nothing.
    void setSelection(const QVariant& value);
    QAbstractButton* segment(int index) const;

signals:
    void selectionChanged(const QVariant& value);

private:
    QButtonGroup* gruppe_;
    std::vector<QVariant> werte_;
};

} // namespace kelvo::ui
