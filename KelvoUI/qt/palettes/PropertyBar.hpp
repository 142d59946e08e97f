// The kit's compact floating strip of controls: a hugging 34 px row in the floating chrome, at most
// 900 wide with its items centred. `FloatingPropertyBar` lays one over a host's bottom edge.
#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kelvo::ui {

class KelvoFloatingBarChrome;
class PropertyBarRow;

class PropertyBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 34;
    static constexpr int maxWidth = 900;

    explicit PropertyBar(const std::vector<QWidget*>& content, QWidget* parent = nullptr);

    PropertyBarRow* zeile() const { return zeile_; }
    KelvoFloatingBarChrome* chrome() const { return chrome_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void anordnen();

    PropertyBarRow* zeile_;
    KelvoFloatingBarChrome* chrome_;
};

// A property bar over a host: centred, its bottom edge `abstandUnten` above the host's, as wide as the
// chrome allows for the host's width; it follows the host's size and takes pointer events. While not
// visible the host is unchanged.
class FloatingPropertyBar : public QObject {
    Q_OBJECT
public:
    FloatingPropertyBar(QWidget* host, bool istSichtbar, int abstandUnten,
                        const std::vector<QWidget*>& inhalt);

    bool istSichtbar() const { return sichtbar_; }
    // The state changes at once. With a duration the bar moves in from the host's bottom edge while
    // it fades in (and out to it while it fades out, taking no pointer events on the way). The bar sets
    // no timing of its own: the duration is the caller's, and so is any curve set on animation().
    void setSichtbar(bool sichtbar, int dauerMs = 0);
    // Null while hidden, also while it is still leaving.
    PropertyBar* leiste() const;
    // Where the shown bar rests.
    QRect leistenRahmen() const;
    QVariantAnimation* animation() const { return animation_; }
    bool laeuft() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void anordnen();
    // 0 at the bottom edge and clear, 1 at rest and opaque.
    void zeigeAnteil(double anteil);
    void animationEnde();

    QWidget* host_;
    bool sichtbar_;
    int abstandUnten_;
    QPointer<PropertyBar> leiste_;
    QVariantAnimation* animation_;
    double anteil_;
};

// The floating bar as a free operation; the returned object belongs to the host.
FloatingPropertyBar* floatingPropertyBar(QWidget* host, bool istSichtbar, int abstandUnten,
                                         const std::vector<QWidget*>& inhalt);

} // namespace kelvo::ui
