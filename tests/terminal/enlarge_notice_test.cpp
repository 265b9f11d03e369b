// The small-terminal notice in the language chosen.
#include <gtest/gtest.h>

#include "console/translation.h"
#include "frontends/terminal/curses_display.h"

namespace {

TEST(EnlargeNotice, CzechAndEnglish) {
    trafo::useLanguage("cs");
    // The arguments are rows needed, rows present, columns present; the message puts columns
    // first.
    EXPECT_EQ(trafo::enlargeNotice(30, 20, 60),
              "Zvetsete terminal alespon na 80x30 znaku (nyni 60x20)");
    trafo::useLanguage("en");
    EXPECT_EQ(trafo::enlargeNotice(30, 20, 60),
              "Enlarge the terminal to at least 80x30 (now 60x20)");
    // The language outlives the test, so Czech is set again for the others.
    trafo::useLanguage("cs");
}

}  // namespace
