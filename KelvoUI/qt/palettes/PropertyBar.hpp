// The kit's compact floating strip of controls: a hugging 34 px row in the floating chrome, at most
// 900 wide with its items centred. `FloatingPropertyBar` lays one over a host's bottom edge.
#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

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
    void setSichtbar(bool sichtbar);
    // Null while hidden.
    PropertyBar* leiste() const;
    QRect leistenRahmen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void anordnen();

    QWidget* host_;
    bool sichtbar_;
    int abstandUnten_;
    QPointer<PropertyBar> leiste_;
};

// The floating bar as a free operation; the returned object belongs to the host.
FloatingPropertyBar* floatingPropertyBar(QWidget* host, bool istSichtbar, int abstandUnten,
                                         const std::vector<QWidget*>& inhalt);

} // namespace kelvo::ui
