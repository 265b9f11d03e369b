// The design dialogue screen.
#include "dialogue/screens.h"

namespace trafo {

DesignResult runDesignDialogue(Dialogue&) {
    return {};
}

}  // namespace trafo
