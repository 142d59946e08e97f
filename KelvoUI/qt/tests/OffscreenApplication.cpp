// One QApplication on the offscreen platform for every test of this program (no window server needed).
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The program's bundles lie in the build tree, not beside this test program; the interop
        // library stops the program without its bundle.
        qputenv("KELVO_RESOURCES_DIR", KELVO_BINARY_DIR "/share/kelvocad");
        static int argc = 1;
        static char name[] = "KelvoUIQtTests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

private:
    QApplication* application_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

} // namespace
