// The temporary file is made with mkstemp in the target's folder, so the rename stays on one
// file system and is atomic.
#include "documents/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <functional>
#include <system_error>

namespace trafo {

namespace {

[[noreturn]] void failWith(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// A file at the size limit must fail its write, not end the program with SIGXFSZ.
class FileSizeSignalIgnored {
  public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ignored_ = ::sigaction(SIGXFSZ, &ignore, &saved_) == 0;
    }
    ~FileSizeSignalIgnored() {
        if (ignored_) ::sigaction(SIGXFSZ, &saved_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

  private:
    struct sigaction saved_ {};
    bool ignored_ = false;
};

// Where a symbolic link that points at nothing leads: the file to create. Relative links are
// taken from the link's own folder.
std::string danglingLinkTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        std::string pointed(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), pointed.data(), pointed.size());
        if (length < 0) failWith(errno, path);
        pointed.resize(static_cast<std::size_t>(length));
        const std::size_t slash = current.find_last_of('/');
        current = pointed.front() == '/' || slash == std::string::npos
                      ? pointed
                      : current.substr(0, slash + 1) + pointed;
    }
    failWith(ELOOP, path);
}

// The regular file a path leads to, through any symbolic links: the name to rename onto.
std::string regularFileTarget(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) failWith(errno, path);
    return resolved;
}

void writeAll(int fd, std::string_view bytes, const std::function<void(int)>& fail) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail(errno);
        done += static_cast<std::size_t>(written);
    }
}

void writeInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) failWith(errno, path);
    writeAll(fd, bytes, [&](int error) {
        ::close(fd);
        failWith(error, path);
    });
    if (::close(fd) != 0) failWith(errno, path);
}

void replaceWhole(const std::string& target, const std::string& path, std::string_view bytes) {
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = folder + (folder.back() == '/' ? "" : "/") + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) failWith(errno, path);
    const auto discard = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        failWith(error, path);
    };
    // The file gets the permissions a plainly created file would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) discard(errno);
    writeAll(fd, bytes, discard);
    if (::fsync(fd) != 0 && errno != EINVAL) discard(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        failWith(error, path);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        failWith(error, path);
    }
}

}  // namespace

void writeFileWhole(const std::string& path, std::string_view bytes) {
    const FileSizeSignalIgnored fileSizeSignal;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) failWith(errno, path);
        replaceWhole(danglingLinkTarget(path), path, bytes);
        return;
    }
    if (S_ISDIR(status.st_mode)) failWith(EISDIR, path);
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        writeInPlace(path, bytes);
        return;
    }
    if (!S_ISREG(status.st_mode)) failWith(EINVAL, path);
    // The mode bits, not access(): root may write any file, but a file made read-only is kept.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::access(path.c_str(), W_OK) != 0) {
        failWith(EACCES, path);
    }
    replaceWhole(regularFileTarget(path), path, bytes);
}

}  // namespace trafo
