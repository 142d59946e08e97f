// Building blocks for the content of a measurement tab: a caption before a control, a segmented row
// of glyph buttons bound to a chosen id, and a caption before a compact pop-up menu. Captions, option
// titles and help texts are shown verbatim.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

class QComboBox;

namespace kelvo::ui {

class KelvoGlyphKnopf;
class KelvoTextBindung;

class MeasurementFieldGroup : public QWidget {
    Q_OBJECT
public:
    MeasurementFieldGroup(const QString& label, QWidget* content, QWidget* parent = nullptr);
};

struct MeasurementSymbolOption {
    MeasurementSymbolOption(std::string id, KelvoGlyph glyph, QString help, bool isEnabled)
        : id(std::move(id))
        , glyph(glyph)
        , help(std::move(help))
        , isEnabled(isEnabled) {}

    std::string id;
    KelvoGlyph glyph;
    QString help;
    bool isEnabled;
};

class MeasurementSymbolGroup : public QWidget {
    Q_OBJECT
public:
    MeasurementSymbolGroup(std::vector<MeasurementSymbolOption> options, KelvoTextBindung* selectedID,
                           QWidget* parent = nullptr);

    // In option order.
    const std::vector<KelvoGlyphKnopf*>& knoepfe() const { return knoepfe_; }

private:
    void zeigen();

    std::vector<MeasurementSymbolOption> options_;
    KelvoTextBindung* auswahl_;
    std::vector<KelvoGlyphKnopf*> knoepfe_;
};

struct MeasurementMenuOption {
    std::string id;
    QString title;
};

class MeasurementMenu : public QWidget {
    Q_OBJECT
public:
    // Styles here have no control sizes: the small picker is a smaller font at this height.
    static constexpr int kleineHoehe = 20;

    MeasurementMenu(const QString& label, KelvoTextBindung* selection,
                    std::vector<MeasurementMenuOption> options, QWidget* parent = nullptr);

    QComboBox* menue() const { return menue_; }

private:
    void zeigen();

    KelvoTextBindung* auswahl_;
    std::vector<MeasurementMenuOption> options_;
    QComboBox* menue_;
};

} // namespace kelvo::ui
