// The kept designs read in the sweep's order across the buffers they were left in.
#include "explore/kept_designs.h"

#include <gtest/gtest.h>

#include <vector>

namespace trafo {
namespace {

// Builds lists of kept designs from buffers of numbered designs and checks that they read in the
// order of the pieces. A buffer is first adopted, which gives its index; pieces are then appended
// as index, start and length. Only the ordinal is set, so it alone tells the designs apart.
DesignBuffer numbered(std::int64_t from, std::int64_t to) {
    DesignBuffer designs;
    for (std::int64_t i = from; i < to; ++i) designs.push_back({.ordinal = i});
    return designs;
}

// Two buffers whose pieces take turns, with empty pieces between, as two threads leave them.
KeptDesigns interleaved() {
    DesignBuffer first = numbered(0, 3);   // 0 1 2
    DesignBuffer second = numbered(3, 7);  // 3 4 5 6
    // Ordinal 7 lies at place 3 of the first buffer, directly behind ordinal 2.
    first.push_back({.ordinal = 7});
    KeptDesigns kept;
    const std::size_t a = kept.adopt(std::move(first));
    const std::size_t b = kept.adopt(std::move(second));
    kept.append(a, 0, 2);  // 0 1
    kept.append(b, 0, 0);
    kept.append(b, 0, 3);  // 3 4 5
    kept.append(a, 2, 1);  // 2
    kept.append(a, 3, 1);  // 7, after 2 in the same buffer: one piece
    kept.append(b, 3, 1);  // 6
    return kept;
}

TEST(KeptDesigns, ReadInOrderAndByPlaceAcrossPieces) {
    const KeptDesigns kept = interleaved();
    const std::vector<std::int64_t> expected{0, 1, 3, 4, 5, 2, 7, 6};
    ASSERT_EQ(kept.size(), expected.size());
    std::vector<std::int64_t> walked;
    for (const ExploredDesign& design : kept) walked.push_back(design.ordinal);
    EXPECT_EQ(walked, expected);
    // Access by place has to find the right piece by itself: place 5 is the third design of the
    // first buffer.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(kept[i].ordinal, expected[i]) << i;
}

TEST(KeptDesigns, PiecesOfOneBufferWithAGapBetweenStayApart) {
    KeptDesigns kept;
    const std::size_t a = kept.adopt(numbered(0, 4));
    kept.append(a, 0, 1);
    // Place 1 is left out, so joining this piece to the one before it would bring ordinal 1 back.
    kept.append(a, 2, 2);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].ordinal, 2);
    std::vector<std::int64_t> walked;
    for (const ExploredDesign& design : kept) walked.push_back(design.ordinal);
    EXPECT_EQ(walked, (std::vector<std::int64_t>{0, 2, 3}));
}

TEST(KeptDesigns, EqualByTheDesignsNotByTheirBuffers) {
    std::vector<ExploredDesign> flat;
    for (const std::int64_t i : {0, 1, 3, 4, 5, 2, 7, 6}) flat.push_back({.ordinal = i});
    EXPECT_TRUE(interleaved() == KeptDesigns(flat));
    // First a different last design at equal length, then a list one design shorter whose designs
    // all match.
    flat.back().ordinal = 9;
    EXPECT_FALSE(interleaved() == KeptDesigns(flat));
    flat.pop_back();
    EXPECT_FALSE(interleaved() == KeptDesigns(flat));
}

TEST(KeptDesigns, EmptyListsHaveNothingToWalk) {
    KeptDesigns kept;
    // Even an adopted buffer with a piece of no length must leave the list empty.
    kept.append(kept.adopt({}), 0, 0);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(kept.begin() == kept.end());
    EXPECT_TRUE(kept == KeptDesigns());
}

TEST(KeptDesigns, APieceOutsideItsBufferIsRefused) {
    KeptDesigns kept;
    const std::size_t a = kept.adopt(numbered(0, 2));
    // Start 1 and length 2 would end at place 3 of a buffer of two.
    EXPECT_THROW(kept.append(a, 1, 2), std::out_of_range);
    // An unknown buffer is refused even for a piece of no length.
    EXPECT_THROW(kept.append(a + 1, 0, 0), std::out_of_range);
}

}  // namespace
}  // namespace trafo
