// The explorer page's endpoints of `trafo serve`: the form's fields as JSON in, the explorer's
// JSON or CSV out.
#pragma once

#include <map>
#include <string>

#include "frontends/web/web_server.h"

namespace trafo {

// "/api/explore" (JSON) and "/api/explore.csv" (a download) take the fields the explorer's
// option table names; a bad field answers 400 with the message that names the option as
// `trafo explore` does. "/api/explore/fields" answers the list of those fields, for the page.
std::map<std::string, JsonEndpoint> exploreEndpoints();

}  // namespace trafo
