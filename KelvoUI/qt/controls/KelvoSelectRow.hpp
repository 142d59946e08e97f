// A field row with a pop-up menu of entries, each tagged with its value.
#pragma once

#include <QVariant>
#include <utility>
#include <vector>

#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"

class QComboBox;

namespace kelvo::ui {

// One entry of a picker: the shown title and the value it stands for.
struct KelvoAuswahl {
    QString titel;
    QVariant wert;
};

class KelvoSelectRow : public KelvoFieldRow {
    Q_OBJECT
public:
    KelvoSelectRow(const QString& label, const std::vector<KelvoAuswahl>& eintraege,
                   const QVariant& selection, QWidget* parent = nullptr);

    QVariant selection() const;
    // A change from outside; emits nothing. A value no entry carries selects nothing.
    void setSelection(const QVariant& value);
    QComboBox* menue() const;

signals:
    void selectionChanged(const QVariant& value);
};

} // namespace kelvo::ui
