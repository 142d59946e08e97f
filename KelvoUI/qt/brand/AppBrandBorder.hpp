// A rounded outline in an app's accent colour (at half its opacity) around any widget. It is drawn
// by a sibling lying over the widget, centred on the widget's edge, so half the line lies outside
// the widget while the widget keeps its size and place in the layout.
#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::ui {

class AppBrandBorder : public QWidget {
    Q_OBJECT
public:
    // The outline follows the widget's moves, resizes and visibility. Without a parent the widget
    // draws the outline over itself, clipped at its edges.
    AppBrandBorder(QWidget* inhalt, AppIdentity identity, double width, double cornerRadius);

    const AppIdentity& identity() const { return identity_; }
    double linienbreite() const { return breite_; }
    double eckenradius() const { return radius_; }
    QWidget* inhalt() const { return inhalt_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void folgen();
    int rand() const;

    QPointer<QWidget> inhalt_;
    AppIdentity identity_;
    double breite_;
    double radius_;
};

// The outline around the widget; the returned overlay belongs to the widget's parent (or the widget).
AppBrandBorder* appBrandBorder(QWidget* inhalt, const AppIdentity& identity, double width,
                               double cornerRadius);

} // namespace kelvo::ui
