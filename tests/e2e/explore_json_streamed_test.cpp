// `trafo explore --json --designs --top 0` writes its designs as it goes: every kept design of a
// sweep fits into an address space far smaller than the whole answer as one tree would take.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"
#include "sanitized_build.h"

namespace trafo {
namespace {

constexpr bool kSanitized = testing::kSanitizedBuild;

TEST(ExploreJsonStreamed, EveryKeptDesignWithinASmallAddressSpace) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory needs the address space";
    // Every transformer of cores 13 to 40 with and without interlayers, within class H from an
    // ambient of 0 degrees C: some 48,000 rows, 168 MB of JSON; as one tree some 600 MB.
    const auto run = testing::runProgram(
        "/bin/sh", {"-c", std::string("ulimit -v 150000; exec ") + TRAFO_BINARY +
                              " explore --primary 230 --secondary 12,1 --json --top 0 "
                              "--designs --cores 13-40 --interlayers both "
                              "--insulation-class H --ambient 0 --threads 1 | tail -c 200"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.ends_with("\n    }\n  ]\n}\n")) << run.out;
}

}  // namespace
}  // namespace trafo
