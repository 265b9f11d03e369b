// How the library's designs are shown: the list as a table or JSON, one design as a table,
// two side by side.
#pragma once

#include <ostream>
#include <vector>

#include "library/design_library.h"

namespace trafo {

// `escape`: control characters in names and tags escaped (for a terminal).
void writeListTable(std::ostream& out, const std::vector<DesignSummary>& designs, bool escape);
void writeListJson(std::ostream& out, const std::vector<DesignSummary>& designs);

void writeDesignTable(std::ostream& out, const StoredDesign& design, bool escape);

// Every field of what was asked and of the record whose values differ, a line each: the
// field, then A's value, then B's; `all` shows the equal fields too.
void writeDesignDiff(std::ostream& out, const StoredDesign& a, const StoredDesign& b, bool all,
                     bool escape);

}  // namespace trafo
