// Access to a winding by the double-valued index the winding loops run on.
#pragma once

#include <cstddef>

#include "design/design_record.h"

namespace trafo {

inline Winding& windingAt(DesignRecord& record, double k) {
    return record.windings[static_cast<std::size_t>(k)];
}

inline const Winding& windingAt(const DesignRecord& record, double k) {
    return record.windings[static_cast<std::size_t>(k)];
}

}  // namespace trafo
