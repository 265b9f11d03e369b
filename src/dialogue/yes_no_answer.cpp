// Reading a yes/no answer.
#include "dialogue/yes_no_answer.h"

namespace trafo {

bool readYesNo(Console& c) {
    for (;;) {
        const std::string key = c.readKey();
        if (key == "a" || key == "\r") return true;
        if (key == "n") return false;
    }
}

}  // namespace trafo
