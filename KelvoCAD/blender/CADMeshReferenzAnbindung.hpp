// Fills the controller's mesh reference services with this library's readers: the STL, OBJ and
// COLLADA readers, the Blender reading and merging, and the mesh cut.
#pragma once

namespace kelvo::cad::CADMeshReferenzAnbindung {

// For every controller; idempotent. The program calls it at start, before a controller reads a mesh.
void alsStandardAnbinden();

} // namespace kelvo::cad::CADMeshReferenzAnbindung
