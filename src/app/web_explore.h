// The explorer page's endpoints of `trafo serve`: the form's fields as JSON in, the explorer's
// JSON or CSV out.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "app/explore_run.h"
#include "design/design_pass.h"
#include "frontends/web/web_server.h"

namespace trafo {

// "/api/explore" (JSON) and "/api/explore.csv" (a download) take the fields the explorer's
// option table names; a bad field answers 400 with the message that names the option as
// `trafo explore` does. "/api/explore/fields" answers the list of those fields, for the page.
std::map<std::string, JsonEndpoint> exploreEndpoints();

// A request's explorer fields as the options' texts; throws std::invalid_argument with the
// message that names the option.
ExploreTexts exploreTextsOfRequest(const std::string& body);

// The design a request chose ("design": {"core", "fluxDensity", "currentDensity",
// "interlayers"}) among `cores`; throws std::invalid_argument.
DesignAnswers designChosenInRequest(const std::string& body, const CoreCatalogue& cores);

// Held while a request draws a document: the documents module draws one at a time.
std::mutex& documentDrawing();

}  // namespace trafo
