// The library page's endpoints of `trafo serve --library URL`: one design of the explorer saved,
// the library's list, a design opened, two side by side, a design's winding sheet and report.
#pragma once

#include <map>
#include <string>

#include "frontends/web/web_server.h"

namespace trafo {

// "/api/library" answers {"library": WHERE} (a URL without its password); "/api/library/save"
// takes the explorer's fields, "design" as the sheet endpoint takes it, "name" and "replace"
// (a name in use is 409 without it); "/api/library/list" takes {"name": PART}; "/api/library/
// show" {"name": NAME}; "/api/library/diff" {"a": NAME, "b": NAME}; "/api/library/sheet" and
// "/api/library/report" {"name": NAME}, a PDF. The library is opened for each request.
std::map<std::string, JsonEndpoint> libraryEndpoints(const std::string& location);

}  // namespace trafo
