// What the explorer page of `trafo serve` needs to pick the materials: "/api/catalogues" lists
// the core catalogues, the wire tables, the steel grades and the bobbin choices the server takes
// by name; and the server takes them by name only, never a file of its own disk.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "frontends/web/json_endpoint.h"

namespace trafo {

// {"catalogues": [{"name", "version", "cores"}], "wires": [{"name", "version", "wires"}],
//  "steels": [{"grade", "lossAt1T", "lossAt15T", "density"}], "bobbins": [...],
//  "defaults": {"catalogue", "wires", "bobbin"}}, the defaults first in each list.
std::map<std::string, JsonEndpoint> materialEndpoints();

// A request's text for --catalogue or --wires must be a name the server knows: a file name is
// refused (std::invalid_argument naming the option and the names known). Other options pass.
void requireMaterialName(std::string_view option, const std::string& text);

}  // namespace trafo
