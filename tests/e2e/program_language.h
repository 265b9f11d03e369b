// The language the program runs in for a test, chosen through the environment it inherits:
// the command line's texts are Czech unless a language is chosen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace trafo::testing {

// While it lives, the programs a test runs see only LANGUAGE=`language` (none: no language
// at all) of the variables that choose one; the test's own settings come back afterwards.
class ProgramLanguage {
  public:
    explicit ProgramLanguage(const char* language) {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            if (const char* value = std::getenv(kVariables[i])) saved_[i] = value;
            unsetenv(kVariables[i]);
        }
        if (language) setenv("LANGUAGE", language, 1);
    }
    ~ProgramLanguage() {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            if (saved_[i]) {
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
    }
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

  private:
    static constexpr std::array<const char*, 4> kVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                              "LANG"};
    std::array<std::optional<std::string>, 4> saved_;
};

// A suite whose tests read the program's messages in English.
class EnglishMessages : public ::testing::Test {
    ProgramLanguage english_{"en"};
};

}  // namespace trafo::testing
