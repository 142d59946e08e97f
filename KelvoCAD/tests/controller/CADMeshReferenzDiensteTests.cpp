// The controller's mesh steps without the services filled: a broken set-up ends the program loudly
// instead of reading nothing. This test program fills no services.
#include "KelvoCAD/controller/CADMeshReferenzDienste.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <gtest/gtest.h>

namespace mesh_referenz_dienste_tests {

using namespace kelvo::cad;

TEST(CADMeshReferenzDiensteDeathTest, UngefuellteDiensteBeendenMitIhremNamen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(CADMeshReferenzDienste::standard().lesen);
    EXPECT_DEATH(
        {
            CADWerkzeugController c;
            c.meshReferenzImportieren({'s'}, "x", "x.stl");
        },
        "CADMeshReferenzAnbindung::alsStandardAnbinden");
}

} // namespace mesh_referenz_dienste_tests
