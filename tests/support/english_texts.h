// For test programs that read the documents' texts in English: the language chosen once,
// before the first test, in the process the tests run in.
#pragma once

#include <gtest/gtest.h>

#include "console/translation.h"

namespace trafo::testing {

class EnglishTexts : public ::testing::Environment {
  public:
    void SetUp() override { useLanguage("en"); }
};

}  // namespace trafo::testing
