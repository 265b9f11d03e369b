// The system clock's local date and time of day, to the hundredth of a second.
#pragma once

#include "console/frontend.h"

namespace trafo {

LocalTime localTimeNow();

}  // namespace trafo
