// The windowed program: everything but the entry lives in the application library.
#include "KelvoCADAppLib/app/KelvoCADApp.hpp"

int main(int argc, char** argv) {
    return kelvo::app::KelvoCADApp::ausfuehren(argc, argv);
}
