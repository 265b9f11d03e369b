// Snapshot files of the screen model (.txt, .attr, .pgm) and the session log.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "console/screen.h"

namespace trafo {

// The screen's rows as UTF-8 text, each exactly 80 characters, one line each.
std::string screenRowsText(const Screen& screen);
// The attribute (text screen) or text colour (graphics page) of each cell, in hex.
std::string screenAttributesText(const Screen& screen);
// Binary PGM of the graphics page, maxval 15.
std::string pagePgm(const Screen& screen);

class SnapshotWriter {
  public:
    // Throws std::runtime_error when the folder cannot be written.
    explicit SnapshotWriter(const std::string& folder);
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    // Writes a snapshot if the screen differs from the last one written (or always if forced).
    void snapshot(const Screen& screen, bool force = false);
    void log(const std::string& line);

    // Another rendering written beside each snapshot, given the path without extension.
    using ExtraWriter = std::function<void(const Screen&, const std::string& stem)>;
    void setExtraWriter(ExtraWriter writer) { extra_ = std::move(writer); }

  private:
    std::string folder_;
    std::FILE* log_ = nullptr;
    int count_ = 0;
    std::unique_ptr<Screen> last_;
    ExtraWriter extra_;
};

}  // namespace trafo
