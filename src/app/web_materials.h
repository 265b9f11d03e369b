// What the explorer page of `trafo serve` may offer for the materials: "/api/catalogues" lists
// the core catalogues, the wire tables, the steel grades and the bobbin choices the server takes
// by name.
#pragma once

#include <map>
#include <string>

#include "frontends/web/json_endpoint.h"

namespace trafo {

// {"catalogues": [{"name", "version", "cores"}], "wires": [{"name", "version", "wires"}],
//  "steels": [{"grade", "lossAt1T", "lossAt15T", "density"}], "bobbins": [...],
//  "defaults": {"catalogue", "wires", "bobbin"}}, the defaults first in each list.
std::map<std::string, JsonEndpoint> materialEndpoints();

}  // namespace trafo
