// Filling the values into a free text.
#include "console/free_text.h"

namespace trafo {

std::string filledIn(const char* text, std::initializer_list<std::string> values) {
    std::string out;
    const std::string* value = values.begin();
    for (const char* c = text; *c != '\0'; ++c) {
        if (c[0] == '%' && c[1] == 's' && value != values.end()) {
            out += *value++;
            ++c;
        } else {
            out += *c;
        }
    }
    return out;
}

}  // namespace trafo
