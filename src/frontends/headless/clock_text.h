// The fixed clock of a headless run, written "YYYY-MM-DD HH:MM:SS.CC".
#pragma once

#include <optional>
#include <string_view>

#include "console/frontend.h"

namespace trafo {

std::optional<LocalTime> parseClock(std::string_view text);

}  // namespace trafo
