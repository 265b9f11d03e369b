// The file names of a document written a file a page (PNG): the page's number before the
// ending, beside the name given: r.png gives r-1.png, r-2.png, ...; a name without the .png
// ending gets the number at its end.
#pragma once

#include <cstddef>
#include <string>

namespace trafo {

std::string numberedPagePath(const std::string& path, std::size_t number);

}  // namespace trafo
