// Scratch folders for tests: a fresh folder under the temporary directory, removed again by
// ScratchFolder when the test is done with it.
#pragma once

#include <filesystem>
#include <string>

namespace trafo::testing {

// A new empty folder named trafo-STEM-XXXXXX; throws std::runtime_error when none can be made.
// Whatever the test leaves in it is removed when the test process ends.
std::string makeScratchFolder(const std::string& stem = "test");

// The same, in a temporary folder that processes of other users can reach (the temporary
// directory when it lets them, else /tmp or /var/tmp): for servers that hand work to another user.
std::string makeScratchFolderOthersCanReach(const std::string& stem = "test");

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& stem = "test") : path_(makeScratchFolder(stem)) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace trafo::testing
