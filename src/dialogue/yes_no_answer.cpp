// Reading a yes/no answer.
#include "dialogue/yes_no_answer.h"

#include "console/translation.h"

namespace trafo {

bool readYesNo(Console& c) {
    for (;;) {
        const std::string key(1, c.readKey());
        // TRANSLATORS: the key that answers yes, as the question's <a/n> shows it
        if (key == trc("yes key", "a") || key == "\r") return true;
        // TRANSLATORS: the key that answers no, as the question's <a/n> shows it
        if (key == trc("no key", "n")) return false;
    }
}

}  // namespace trafo
