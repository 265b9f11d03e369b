// Making scratch folders, and removing every one of them when the test process ends, so that a
// test run leaves the temporary directory as it found it even where a test stops early.
#include "scratch_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace trafo::testing {
namespace {

class MadeFolders {
  public:
    void add(const std::string& path) {
        std::lock_guard lock(mutex_);
        paths_.push_back(path);
    }
    // A forked child that exits normally leaves its parent's folders alone.
    ~MadeFolders() {
        if (::getpid() != owner_) return;
        for (const auto& path : paths_) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }

  private:
    const pid_t owner_ = ::getpid();
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

MadeFolders& madeFolders() {
    static MadeFolders folders;
    return folders;
}

std::string makeFolderUnder(const std::filesystem::path& parent, const std::string& stem) {
    std::string pattern = (parent / ("trafo-" + stem + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder " + pattern);
    }
    madeFolders().add(pattern);
    return pattern;
}

// Whether a process of another user can reach what lies in `folder`: every folder on the way
// searchable by others.
bool othersCanReach(const std::filesystem::path& folder) {
    std::error_code error;
    auto path = std::filesystem::canonical(folder, error);
    if (error) return false;
    for (;;) {
        const auto status = std::filesystem::status(path, error);
        if (error) return false;
        if ((status.permissions() & std::filesystem::perms::others_exec) ==
            std::filesystem::perms::none) {
            return false;
        }
        if (path == path.root_path()) return true;
        path = path.parent_path();
    }
}

}  // namespace

std::string makeScratchFolder(const std::string& stem) {
    return makeFolderUnder(std::filesystem::temp_directory_path(), stem);
}

std::string makeScratchFolderOthersCanReach(const std::string& stem) {
    const std::filesystem::path parents[] = {std::filesystem::temp_directory_path(), "/tmp",
                                             "/var/tmp"};
    for (const auto& parent : parents) {
        if (othersCanReach(parent)) return makeFolderUnder(parent, stem);
    }
    throw std::runtime_error("no temporary folder that other users can reach");
}

}  // namespace trafo::testing
