// What a program that opens documents installs at start: the document lock's write check and the
// interop library's message texts, both of which the container reaches only through interfaces.
#pragma once

namespace kelvo::cad {

// Idempotent; the application and the command line call it before their first save.
void installiereDokumentDienste();

} // namespace kelvo::cad
