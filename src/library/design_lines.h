// Designs as JSON: what was asked as an object, and a whole stored design as one line of JSON
// lines (export and import), exact to the bit both ways.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "library/design_library.h"

namespace trafo {

nlohmann::ordered_json askedToJson(const AskedDesign& asked);
// Throws LibraryError naming the member that is missing or of the wrong type.
AskedDesign askedFromJson(const nlohmann::ordered_json& json);

// One line, without its line break: number, name, notes, tags, asked, record, programVersion,
// created, modified. The record is the design JSON's text as a string: read into numbers and
// written again, "-0" would come back as 0.
std::string designToJsonLine(const StoredDesign& design);
// Throws LibraryError for a line that is not such an object.
StoredDesign designFromJsonLine(const std::string& line);

// The outcome's status and the secondary power of a design JSON, for the library's columns.
struct RecordColumns {
    std::string status;
    double secondaryPower = 0;
};
RecordColumns recordColumns(const std::string& record);

}  // namespace trafo
