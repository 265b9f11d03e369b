// Whole-file reading with gzip inflation.
#include "frontends/window/gzip_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "psf_fixture.h"

namespace trafo {
namespace {

using test::Bytes;

// A file in the temporary folder, removed again at the end of the test.
class TempFile {
  public:
    // The process id in the name keeps test processes running side by side apart. The stream is a
    // temporary, closed at the end of its statement, so the data is in the file before path() is
    // used.
    TempFile(const std::string& name, const Bytes& data)
        : path_(std::filesystem::temp_directory_path() /
                ("trafo_window_" + std::to_string(getpid()) + "_" + name)) {
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()),
                   static_cast<std::streamsize>(data.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

TEST(GzipFile, InflatesCompressedAndPassesPlainFiles) {
    const Bytes font = test::psf1Font();
    // The TempFile lives until the end of the full expression, so the file is still there while it
    // is read.
    EXPECT_EQ(readFileInflated(TempFile("font.psf.gz", test::gzip(font)).path()), font);
    EXPECT_EQ(readFileInflated(TempFile("font.psf", font).path()), font);
}

TEST(GzipFile, RefusesTruncatedAndOversizedData) {
    const Bytes packed = test::gzip(test::psf1Font());
    // The cuts leave the two magic bytes, the bare ten-byte gzip header, half the data, and all
    // but the last trailer byte.
    for (std::size_t size :
         {std::size_t{2}, std::size_t{10}, packed.size() / 2, packed.size() - 1}) {
        const Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(inflateGzip(cut), std::runtime_error) << "cut at " << size;
    }
    // The data is whole here, but the font has 4100 bytes before its Unicode table even starts,
    // well over the limit of 1000.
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
