// Snapshot files of the screen model (.txt, .attr, .pgm) and the session log.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "console/screen.h"
#include "frontends/headless/screen_capture.h"

namespace trafo {

// The screen's rows as UTF-8 text, each exactly 80 characters, one line each.
std::string screenRowsText(const Screen& screen);
// The attribute (text screen) or text colour (graphics page) of each cell, in hex.
std::string screenAttributesText(const Screen& screen);
// Binary PGM of the graphics page as it shows with the built-in glyphs, maxval 15.
std::string pagePgm(const Screen& screen);

// Writes a file anew: an old file of the name is removed first, and a symbolic link planted
// in its place is never followed. Throws std::runtime_error naming the path.
void writeNewFile(const std::string& path, const std::string& content);

class SnapshotWriter : public ScreenCapture {
  public:
    // Creates the folder if it is missing (not its parents); throws std::runtime_error when
    // the folder cannot be made or written.
    explicit SnapshotWriter(const std::string& folder);
    ~SnapshotWriter() override;
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    // Writes a snapshot if the screen differs from the last one written (or always if forced).
    void snapshot(const Screen& screen, bool force = false) override;
    void log(const std::string& line) override;

    // Snapshot numbers have four digits, or as many as the largest number needs, so that
    // the names sort in the order of the snapshots.
    void setLargestNumber(std::size_t largest) override;

    // Another rendering written beside each snapshot: the bytes of the file with the extension.
    using ExtraWriter = std::function<std::string(const Screen&)>;
    void setExtraWriter(std::string extension, ExtraWriter writer) {
        extraExtension_ = std::move(extension);
        extra_ = std::move(writer);
    }

  private:
    std::string folder_;
    std::FILE* log_ = nullptr;
    int count_ = 0;
    int digits_ = 4;
    std::unique_ptr<Screen> last_;
    std::string extraExtension_;
    ExtraWriter extra_;
};

}  // namespace trafo
