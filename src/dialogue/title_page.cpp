// The title and help page.
#include "dialogue/enter_prompts.h"
#include "dialogue/screens.h"

namespace trafo {

void showTitlePage(Dialogue& d) {
    d.console.printText("TRAFO");
    waitForEnterAtRow23(d);
}

}  // namespace trafo
