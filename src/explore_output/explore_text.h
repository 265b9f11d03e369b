// The pieces of text the explorer's table, JSON and CSV share: numbers, names of keys and limits.
#pragma once

#include <string>

#include "explore/core_miss.h"
#include "explore/ranking.h"

namespace trafo {

const char* sortName(SortKey key);

// printf's form of one number.
std::string formatted(const char* pattern, double value);

// The shortest decimal that reads back as the value; for a value held in single precision the
// shortest that reads back as that single (2.6, not 2.5999999046325684).
std::string shortestDecimal(double value);

// The limit's key in JSON, its words and its unit in the table.
const char* limitKey(Limit limit);
const char* limitWords(Limit limit);
const char* limitUnit(Limit limit);

}  // namespace trafo
