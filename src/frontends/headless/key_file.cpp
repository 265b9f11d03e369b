// Key files read with the system calls, so that a folder, an endless device or a read error
// is told apart from an empty script.
#include "frontends/headless/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "console/free_text.h"

namespace trafo {

namespace {

[[noreturn]] void cannotRead(const std::string& name, const std::string& reason) {
    throw std::invalid_argument(
        filledIn(cliText("nelze cist soubor klaves %s: %s"), {name, reason}));
}

}  // namespace

std::string readKeyFile(const std::string& name) {
    const bool standardInput = name == "-";
    // Standard input is borrowed from the process, so every exit below closes the descriptor only
    // when it was opened here.
    const int fd = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) cannotRead(name, std::strerror(errno));
    struct stat info {};
    // Opening a folder for reading succeeds, so it has to be recognised here. A failed fstat is
    // passed over, and the read below decides.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        if (!standardInput) ::close(fd);
        cannotRead(name, std::strerror(EISDIR));
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            if (!standardInput) ::close(fd);
            cannotRead(name, std::strerror(error));
        }
        if (count == 0) break;
        // Tested before the append, so the text never outgrows the bound and an endless device
        // stops here. Exactly 16 MiB is accepted; one byte more throws.
        if (text.size() + static_cast<std::size_t>(count) > kMaxKeyFileBytes) {
            if (!standardInput) ::close(fd);
            cannotRead(name, filledIn(cliText("delsi nez %s MiB, vic soubor klaves nepojme"),
                                      {std::to_string(kMaxKeyFileBytes / (1024 * 1024))}));
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    if (!standardInput) ::close(fd);
    return text;
}

}  // namespace trafo
