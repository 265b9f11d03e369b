// Whole-file reading with gzip inflation.
#include "console/frontends/window/gzip_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "psf_fixture.h"

namespace trafo {
namespace {

using test::Bytes;

std::string writeTemp(const std::string& name, const Bytes& data) {
    const auto path = std::filesystem::temp_directory_path() / ("trafo_window_" + name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
    return path.string();
}

TEST(GzipFile, InflatesCompressedAndPassesPlainFiles) {
    const Bytes font = test::psf1Font();
    EXPECT_EQ(readFileInflated(writeTemp("font.psf.gz", test::gzip(font))), font);
    EXPECT_EQ(readFileInflated(writeTemp("font.psf", font)), font);
}

TEST(GzipFile, RefusesTruncatedAndOversizedData) {
    const Bytes packed = test::gzip(test::psf1Font());
    for (std::size_t size :
         {std::size_t{2}, std::size_t{10}, packed.size() / 2, packed.size() - 1}) {
        const Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(inflateGzip(cut), std::runtime_error) << "cut at " << size;
    }
    EXPECT_THROW(inflateGzip(packed, 1000), std::runtime_error);
}

TEST(GzipFile, MissingFileNamesThePath) {
    try {
        readFileInflated("/nonexistent/trafo.psf.gz");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/trafo.psf.gz"), std::string::npos);
    }
}

}  // namespace
}  // namespace trafo
