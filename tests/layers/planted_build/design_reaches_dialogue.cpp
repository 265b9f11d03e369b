// Compiled with the design library's include path: its own headers are found, the dialogue's
// are not, so the build refuses the include.
#include "design/design_record.h"
#include "dialogue/flow.h"
