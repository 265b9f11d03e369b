// The plain and the picture number formats, row by row, and the cases around them.
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "console/program_end.h"

namespace trafo {
namespace {

// A value and its full printed text, including the sign position in front and the blank behind.
struct PlainCase {
    double value;
    const char* expected;
};

class PlainFormat : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainFormat, PrintsDouble) {
    EXPECT_EQ(formatPlain(GetParam().value), GetParam().expected);
}

// The first position holds a blank or the minus sign, the zero before the point is dropped, and at
// most 16 significant digits appear. The double nearest 9.3 is about 9.30000000000000071, so its
// 16th digit rounds up to 1. 1e15 still prints in full with 16 digits and 1e16 switches to the
// exponent form; on the small side the change falls between 1e-16 and 1e-17. Minus zero loses its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Doubles, PlainFormat,
    testing::Values(PlainCase{0, " 0 "}, PlainCase{1, " 1 "}, PlainCase{220, " 220 "},
                    PlainCase{-5, "-5 "}, PlainCase{0.5, " .5 "}, PlainCase{-0.25, "-.25 "},
                    PlainCase{2.6, " 2.6 "}, PlainCase{12.345, " 12.345 "},
                    PlainCase{1.0 / 3, " .3333333333333333 "},
                    PlainCase{9.3, " 9.300000000000001 "}, PlainCase{75.6, " 75.59999999999999 "},
                    PlainCase{99.9, " 99.90000000000001 "}, PlainCase{0.000123, " .000123 "},
                    PlainCase{1e15, " 1000000000000000 "}, PlainCase{1e16, " 1E+16 "},
                    PlainCase{1.5e-17, " 1.5E-17 "}, PlainCase{8.704, " 8.704000000000001 "},
                    PlainCase{1e-16, " .0000000000000001 "}, PlainCase{1e-17, " 1E-17 "},
                    PlainCase{-0.5, "-.5 "}, PlainCase{-0.0, " 0 "},
                    // 1e23 is held as 9.99999999999999916e22; 1e28 as 9.99999999999999958e27,
                    // whose 17th digit carries through all sixteen nines.
                    PlainCase{1e23, " 9.999999999999999E+22 "}, PlainCase{1e28, " 1E+28 "},
                    PlainCase{123456789e20, " 1.23456789E+28 "}, PlainCase{-2.5e-300, "-2.5E-300 "},
                    PlainCase{1.7976931348623157e308, " 1.797693134862316E+308 "},
                    PlainCase{4.9406564584124654e-324, " 4.940656458412465E-324 "},
                    PlainCase{1234567890123456.0, " 1234567890123456 "},
                    PlainCase{0.1234567890123456, " .1234567890123456 "}));

// Values computed with a 64-bit significand and handed over without being stored.
TEST(PlainFormatExtended, ShowsNoDigitOfTheDoubleRounding) {
    // Near 9.3 a 64-bit significand is off by less than 1e-18, far below the 16th digit, so the
    // text is clean. Casting to double, as done with 8.704 further down, brings the larger error
    // back and with it the final 1.
    const Extended nine = 9300.0L / 1000.0L;
    const Extended eight = 8704.0L / 1000.0L;
    const Extended seventyFive = 756.0L / 10.0L;
    EXPECT_EQ(formatPlain(nine), " 9.3 ");
    EXPECT_EQ(formatPlain(eight), " 8.704 ");
    EXPECT_EQ(formatPlain(seventyFive), " 75.6 ");
    EXPECT_EQ(formatPlain(-seventyFive), "-75.6 ");
    EXPECT_EQ(formatPlain(static_cast<double>(eight)), " 8.704000000000001 ");
    EXPECT_EQ(formatPlain(Extended{0}), " 0 ");
    // The carry out of the 16th digit can lead into the exponent form.
    EXPECT_EQ(formatPlain(9999999999999999.5L), " 1E+16 ");
}

TEST(PlainFormatExtended, RangeBeyondDouble) {
    // These limits of the 64-bit significand format need four exponent digits, and the smallest is
    // a subnormal. Converting to double on the way would turn them into infinity and zero.
    EXPECT_EQ(formatPlain(std::numeric_limits<Extended>::max()), " 1.189731495357232E+4932 ");
    EXPECT_EQ(formatPlain(std::numeric_limits<Extended>::denorm_min()),
              " 3.645199531882475E-4951 ");
}

TEST(NumberFormat, ValueThatIsNotFiniteIsError6AtTheCaller) {
    // Taken once and passed to each call, so that the location stored in the error can be compared
    // with the number derived from the same place.
    const auto where = std::source_location::current();
    const int location = locationNumber(where);
    const double values[] = {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // Each value goes through the double, the Extended and the picture format in a try block of
    // its own, because a throw leaves its block. ADD_FAILURE records a missing error and lets the
    // remaining checks run.
    for (const double v : values) {
        try {
            formatPlain(v, where);
            ADD_FAILURE() << "formatPlain(" << v << ") did not fail";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, 6);
            EXPECT_EQ(error.location, location);
        }
        try {
            formatPlain(static_cast<Extended>(v), where);
            ADD_FAILURE() << "formatPlain(Extended " << v << ") did not fail";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, 6);
            EXPECT_EQ(error.location, location);
        }
        try {
            formatPicture("##.#", v, where);
            ADD_FAILURE() << "formatPicture(" << v << ") did not fail";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, 6);
            EXPECT_EQ(error.location, location);
        }
    }
}

// The value is formatted with the picture; expected is the whole field, with its padding and the
// blanks around it.
struct PictureCase {
    const char* picture;
    double value;
    const char* expected;
};

class PictureFormat : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFormat, PrintsField) {
    // The message repeats picture and value, since the parameterised test name alone would not
    // show which row failed.
    EXPECT_EQ(formatPicture(GetParam().picture, GetParam().value), GetParam().expected)
        << "picture \"" << GetParam().picture << "\" value " << GetParam().value;
}

// "##.#" is four characters wide: two integer positions, the point and one decimal. 2.46 is padded
// to " 2.5". 99.95 rounds to 100.0, which needs a third integer position, so a "%" goes in front
// and the field grows instead of losing digits. Blanks around the number signs are copied as they
// are. 1.2345 and 44.05 are held slightly below the half-way point as doubles and so round down.
INSTANTIATE_TEST_SUITE_P(
    Examples, PictureFormat,
    testing::Values(PictureCase{"##.#", 2.46, " 2.5"}, PictureCase{"##.#", 3.242, " 3.2"},
                    PictureCase{"##.#", 9.96, "10.0"}, PictureCase{"##.#", 99.95, "%100.0"},
                    PictureCase{"##.#", 123.45, "%123.5"}, PictureCase{"##.###", 0.5, " 0.500"},
                    PictureCase{"##.###", 0.25, " 0.250"}, PictureCase{"###", 0.5, "  1"},
                    PictureCase{"###", 0.4, "  0"}, PictureCase{"###", 0, "  0"},
                    PictureCase{"#####", 1234.5, " 1235"}, PictureCase{"#####.#", 220, "  220.0"},
                    PictureCase{"####.###", 1.2345, "   1.234"},
                    PictureCase{"######.###", 12.3456, "    12.346"},
                    PictureCase{"#######.###", 2.6, "      2.600"},
                    PictureCase{" ###  ", 7, "   7  "},
                    PictureCase{" #####    ", 2944, "  2944    "},
                    PictureCase{"   ###.#     ", 44.05, "    44.0     "}));

INSTANTIATE_TEST_SUITE_P(
    Rounding, PictureFormat,
    testing::Values(
        // Exactly half-way rounds away from zero.
        PictureCase{"##.#", 2.25, " 2.3"}, PictureCase{"##.###", 0.0625, " 0.063"},
        PictureCase{"##.#", -2.25, "-2.3"},
        // Below 0.1 the digits start after leading zeros of the decimals.
        PictureCase{"##.###", 0.05, " 0.050"}, PictureCase{"##.###", 0.0005, " 0.001"},
        PictureCase{"##.###", 0.0004, " 0.000"}, PictureCase{"###", 0.05, "  0"},
        PictureCase{"##.#", 1e-300, " 0.0"},
        // A carry into a new digit that still fits, and one that does not.
        PictureCase{"###", 99.5, "100"}, PictureCase{"##", 99.5, "%100"},
        PictureCase{"####.###", 9999.99951, "%10000.000"},
        // The sign takes an integer position.
        PictureCase{"###", -12, "-12"}, PictureCase{"###", -123, "%-123"},
        PictureCase{"##.#", -0.04, "-0.0"}, PictureCase{"##.#", -0.0, " 0.0"},
        PictureCase{"######", 2944, "  2944"}, PictureCase{"##", 1e20, "%100000000000000000000"},
        PictureCase{" #####    ", 123456, " %123456    "}));

// The "&" is replaced by the text at its full length, neither cut nor trimmed: the five trailing
// blanks of the first text are followed by the two of the picture. An empty text leaves the
// picture's 3 + 2 blanks.
TEST(PictureFormat, TextFieldKeepsTheTextWhole) {
    EXPECT_EQ(formatPicture("   &  ", "EI 10x8     "), "   EI 10x8       ");
    EXPECT_EQ(formatPicture("   &  ", "EI 10x8   "), "   EI 10x8     ");
    EXPECT_EQ(formatPicture("   &  ", ""), "     ");
}

// A comma locale for LC_NUMERIC, restored at the end of the test.
class CommaLocale : public testing::Test {
  protected:
    // Tries the installed locales first, then compiles one, and skips the test when neither gives
    // a decimal comma.
    void SetUp() override {
        // With a null name setlocale just reports the current locale. The result is copied because
        // later calls may overwrite the C library's string.
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "cs_CZ.UTF-8", "cs_CZ.utf8",
                                 "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "cs_CZ"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                // A locale can be set and still have another decimal sign, so the sign itself is
                // checked before the locale is accepted.
                if (*std::localeconv()->decimal_point == ',') return;
            }
        }
        // None installed: compile one of the system's locale sources into a folder of ours.
        char folder[] = "/tmp/trafo-locale-XXXXXX";
        // mkdtemp writes the generated name over the X's, which is why folder is a modifiable
        // array and not a pointer to a literal.
        if (mkdtemp(folder) != nullptr) {
            // Stored before the compiler runs, so TearDown removes the folder even when compiling
            // fails.
            folder_ = folder;
            const std::string command =
                "localedef -i de_DE -f UTF-8 " + folder_ + "/de_DE.UTF-8 >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0) {
                // glibc looks for locales in LOCPATH, so it must be set before the setlocale call
                // that is to find the new one.
                setenv("LOCPATH", folder_.c_str(), 1);
                if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr &&
                    *std::localeconv()->decimal_point == ',') {
                    return;
                }
            }
        }
        // The attempts above may have left another locale active, so the original is put back
        // before skipping. A skip in SetUp keeps the test body from running.
        std::setlocale(LC_NUMERIC, saved_.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed or can be compiled";
    }
    void TearDown() override {
        // The locale is switched back before the folder that holds its data is deleted.
        std::setlocale(LC_NUMERIC, saved_.c_str());
        unsetenv("LOCPATH");
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

  private:
    // Name of the LC_NUMERIC locale in force before the test.
    std::string saved_;
    // Temporary folder with the compiled locale; empty when none was created, and then nothing is
    // removed.
    std::string folder_;
};

// Under this locale the printf family writes 12,345 for 12.345. The formats must not take their
// decimal sign from it, whichever of the double, Extended or picture paths is used.
TEST_F(CommaLocale, FormatsStillUseThePoint) {
    EXPECT_EQ(formatPlain(12.345), " 12.345 ");
    EXPECT_EQ(formatPlain(1.5e-17), " 1.5E-17 ");
    EXPECT_EQ(formatPlain(8704.0L / 1000.0L), " 8.704 ");
    EXPECT_EQ(formatPicture("####.###", 1.2345), "   1.234");
    EXPECT_EQ(formatPicture("##.#", 99.95), "%100.0");
}

}  // namespace
}  // namespace trafo
