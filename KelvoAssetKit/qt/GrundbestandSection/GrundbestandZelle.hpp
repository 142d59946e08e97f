// One stock element: an 80-point tile with its preview and a favourite star in the top-right corner,
// its name below, and a drag that carries only the element's id.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <memory>
#include <string>

#include "KelvoAssetKit/grundbestand/GrundbestandIndex.hpp"

class QMimeData;

namespace kelvo::assets {

class GrundbestandBibliothek;

// The star: the glyph in the accent on a round, slightly see-through secondary background.
class GrundbestandStern : public QAbstractButton {
    Q_OBJECT
public:
    explicit GrundbestandStern(bool aktiv, QWidget* parent = nullptr);
    bool aktiv() const { return aktiv_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool aktiv_;
};

class GrundbestandZelle : public QWidget {
    Q_OBJECT
public:
    static constexpr int zellenGroesse = 80;
    static constexpr const char* ziehTyp = "com.kelvo.grundbestand-element";

    GrundbestandZelle(const GrundbestandElement& element, GrundbestandBibliothek& bibliothek,
                      QWidget* parent = nullptr);

    const std::string& kennung() const { return kennung_; }
    const QString& anzeigeName() const { return name_; }
    GrundbestandStern* stern() const { return stern_; }
    bool hatVorschau() const { return !vorschau_.isNull(); }
    // What a drag of this cell hands out: the id in UTF-8 under the stock type, nothing else.
    std::unique_ptr<QMimeData> ziehDaten() const;
    static std::unique_ptr<QMimeData> ziehDaten(const std::string& kennung);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::string kennung_;
    QString name_;
    QImage vorschau_;
    GrundbestandStern* stern_ = nullptr;
    QPoint druckPunkt_;
    bool gedrueckt_ = false;
};

} // namespace kelvo::assets
