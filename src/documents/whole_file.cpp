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
#include <system_error>

namespace trafo {

namespace {

[[noreturn]] void failWith(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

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

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) failWith(errno, path);
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

FileSizeSignalIgnored::FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ignored_ = ::sigaction(SIGXFSZ, &ignore, &saved_) == 0;
}

FileSizeSignalIgnored::~FileSizeSignalIgnored() {
    if (ignored_) ::sigaction(SIGXFSZ, &saved_, nullptr);
}

WholeFile::WholeFile(const std::string& path, Durability durability)
    : path_(path), durability_(durability) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) failWith(errno, path);
        openTemporaryFor(danglingLinkTarget(path));
        return;
    }
    if (S_ISDIR(status.st_mode)) failWith(EISDIR, path);
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) failWith(errno, path);
        return;
    }
    if (!S_ISREG(status.st_mode)) failWith(EINVAL, path);
    // The mode bits, not access(): root may write any file, but a file made read-only is kept.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::access(path.c_str(), W_OK) != 0) {
        failWith(EACCES, path);
    }
    openTemporaryFor(regularFileTarget(path));
}

void WholeFile::openTemporaryFor(const std::string& target) {
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = folder + (folder.back() == '/' ? "" : "/") + "." + name + ".XXXXXX";
    fd_ = ::mkstemp(temporary.data());
    if (fd_ < 0) failWith(errno, path_);
    // The file gets the permissions a plainly created file would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd_, 0666 & ~mask) != 0) {
        // Thrown from the constructor: no destructor removes it.
        const int error = errno;
        ::close(fd_);
        ::unlink(temporary.c_str());
        failWith(error, path_);
    }
    target_ = target;
    temporary_ = temporary;
}

WholeFile::~WholeFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void WholeFile::write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > kBufferSize) flush();
    if (bytes.size() >= kBufferSize) {
        writeAll(fd_, bytes, path_);
    } else {
        buffer_ += bytes;
    }
}

void WholeFile::flush() {
    writeAll(fd_, buffer_, path_);
    buffer_.clear();
}

void WholeFile::commit() {
    flush();
    if (!temporary_.empty() && durability_ == Durability::Synced && ::fsync(fd_) != 0 &&
        errno != EINVAL) {
        failWith(errno, path_);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) failWith(errno, path_);
    if (temporary_.empty()) return;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) failWith(errno, path_);
    temporary_.clear();
}

void writeFileWhole(const std::string& path, std::string_view bytes, Durability durability) {
    WholeFile file(path, durability);
    file.write(bytes);
    file.commit();
}

}  // namespace trafo
