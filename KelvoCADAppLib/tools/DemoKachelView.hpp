// A floating tile that teaches a tool by a small animated drawing: the drawing built up step by step
// (earlier steps in the secondary colour, the current one in the accent colour), the tool's name, the
// current step's text and one dot per step. While shown it moves to the next step every step duration
// and starts over after the last.
#pragma once

#include "KelvoCAD/commands/CADDemoKatalog.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace kelvo::app {

// The tile's clock: calls `tick` every period while running. Tests give their own.
class DemoKachelTakt {
public:
    virtual ~DemoKachelTakt() = default;
    virtual void starten(int periodeMs, std::function<void()> tick) = 0;
    virtual void anhalten() = 0;
};

class DemoKachelView : public QWidget {
    Q_OBJECT
public:
    static constexpr int leinwandBreite = 108;
    static constexpr int leinwandHoehe = 76;

    // A QTimer on the main thread drives the tile.
    DemoKachelView(cad::Werkzeug werkzeug, int schrittIndex, double schrittDauer, QWidget* parent = nullptr);
    // Driven by another clock (tests step it); none: the QTimer.
    DemoKachelView(cad::Werkzeug werkzeug, int schrittIndex, double schrittDauer,
                   std::unique_ptr<DemoKachelTakt> takt, QWidget* parent = nullptr);
    ~DemoKachelView() override;

    cad::Werkzeug werkzeug() const { return werkzeug_; }
    int schrittIndex() const { return schrittIndex_; }
    double schrittDauer() const { return schrittDauer_; }
    const std::vector<cad::CADDemoSchritt>& schritte() const { return schritte_; }
    // The step whose text shows: the index, at most the last step.
    int gezeigterSchritt() const;
    // One clock tick: the next step, after the last the first.
    void weiter();

    QWidget* leinwand() const { return leinwand_; }
    QLabel* titel() const { return titel_; }
    QLabel* schrittText() const { return schrittText_; }
    QWidget* punkte() const { return punkte_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The tool's name, the step's text and the tile's label follow the interface language.
    void changeEvent(QEvent* event) override;

private:
    void beschreiben();

    cad::Werkzeug werkzeug_;
    int schrittIndex_;
    double schrittDauer_;
    std::vector<cad::CADDemoSchritt> schritte_;
    std::unique_ptr<DemoKachelTakt> takt_;
    QWidget* leinwand_;
    QLabel* titel_;
    QLabel* schrittText_;
    QWidget* punkte_;
};

} // namespace kelvo::app
