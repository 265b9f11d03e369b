// Writing a document to the path a user gave, by what stands there:
// - nothing, or a regular file: the bytes go to a temporary name beside it, which is then
//   renamed over it, so a fault never leaves half a file and the earlier file stays as it was;
// - a regular file without a write permission bit: refused (also when run as root);
// - a FIFO or a device: written in place, as a shell's redirection would;
// - a symbolic link: followed, and what it points to taken by these rules;
// - a directory: refused.
#pragma once

#include <signal.h>

#include <string>
#include <string_view>

namespace trafo {

// While it lives, a file at the size limit fails its write rather than ending the program
// with SIGXFSZ.
class FileSizeSignalIgnored {
  public:
    FileSizeSignalIgnored();
    ~FileSizeSignalIgnored();
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

  private:
    struct sigaction saved_ {};
    bool ignored_ = false;
};

// Whether commit() waits for the bytes to reach the disk before the rename. A printout is made
// again from the stream it was made from, which stays as it was: it is renamed over the path
// without the wait (a reader still never sees half a document, and a failed run leaves the
// earlier one); what cannot be made again is synced.
enum class Durability { Synced, RemadeFromInput };

// A document written by these rules as it is made: the file at the path is what it was until
// commit(). Every step throws std::system_error with the errno of the failing call, its text
// naming the path; a file not committed leaves no temporary file behind.
class WholeFile {
  public:
    explicit WholeFile(const std::string& path, Durability durability = Durability::Synced);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Bytes may be held in memory (a block at most) until a later write or commit().
    void write(std::string_view bytes);
    // The file takes the bytes written: renamed over the path, or closed when written in place.
    void commit();

  private:
    // The many small pieces of a document made as it goes are written in blocks.
    static constexpr std::size_t kBufferSize = 64 * 1024;

    void openTemporaryFor(const std::string& target);
    void flush();

    FileSizeSignalIgnored fileSizeSignal_;
    std::string path_;
    Durability durability_;
    std::string target_;     // the name the temporary file is renamed onto
    std::string temporary_;  // empty when written in place or once committed
    int fd_ = -1;
    std::string buffer_;
};

// The whole document at once.
void writeFileWhole(const std::string& path, std::string_view bytes,
                    Durability durability = Durability::Synced);

}  // namespace trafo
