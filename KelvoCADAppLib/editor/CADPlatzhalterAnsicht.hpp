// Stands in for a view of the editor that has not been built yet: named after that view, with its
// title (if it has one) centred.
#pragma once

#include <QLabel>

#include <string>
#include <string_view>

namespace kelvo::app {

class CADPlatzhalterAnsicht : public QLabel {
    Q_OBJECT
public:
    // An empty key shows no text.
    CADPlatzhalterAnsicht(const QString& name, std::string_view titelSchluessel, QWidget* parent = nullptr);
    // Whether the platform draws OpenGL widgets; the offscreen platform does not, and the 3D views
    // stand in there.
    static bool mitOpenGL();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::string titelSchluessel_;
};

} // namespace kelvo::app
