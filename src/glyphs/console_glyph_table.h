// The console's 8x16 code page 437 glyphs, built into the program from the console font when
// it is built, so that what a rendering shows does not depend on the fonts a machine has.
#pragma once

#include "console/screen.h"

namespace trafo {

const GlyphTable& consoleGlyphTable();

}  // namespace trafo
