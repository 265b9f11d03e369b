// The texts of the web pages in the server's language: the pages are written in Czech and ask
// "/api/texts" for the words to show instead, and for the keys that answer a yes/no question.
#pragma once

#include <string>

#include "frontends/web/json_endpoint.h"

namespace trafo {

inline constexpr char kPageTextsRoute[] = "/api/texts";

// {"language": "en", "yes": "y", "no": "n", "texts": {Czech text: text in the language}}
EndpointAnswer pageTexts();

}  // namespace trafo
