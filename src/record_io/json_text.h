// Writes JSON text with every number as the shortest text that reads back as the same double.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

namespace trafo {

// Objects and arrays indented by two blanks a level; a number that is not finite is null.
void writeJsonText(std::ostream& out, const nlohmann::ordered_json& value);

// The value as writeJsonText writes it `depth` levels deep, without the line's indent before
// it or a line break after it: a piece of a document written as it goes.
void writeJsonValue(std::ostream& out, const nlohmann::ordered_json& value, int depth);

}  // namespace trafo
