// What each document writer does with what stands at the path it is given: a regular file
// replaced whole, a read-only file and a directory refused, a FIFO and a device written in
// place, a symbolic link followed. The writers: `trafo printout -o`, `trafo design --sheet`
// and the dialogue's text printer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::runProgram;

// Must stay above kExpectedText, which is built from it: within one file such constants are
// initialised in the order they are written.
const std::string kSource = TRAFO_SOURCE_DIR;
// One expected text for two writers: the printout of the stored stream and the dialogue's own
// printer must both give exactly these bytes.
const std::string kExpectedText = kSource + "/tests/render/expected/worked_design.txt";

// One way of making a document, as the parameter of the tests below. They know only `run` and
// `wrote`, so a new writer needs just an entry in writers().
struct Writer {
    const char* name;
    const char* extension;
    std::function<testing::ProgramRun(const std::string& target)> run;
    // What a good write leaves at the target.
    std::function<bool(const std::string& bytes)> wrote;
};

// GoogleTest finds this by the namespace of Writer and prints the name in its messages; without it
// a parameter is shown as raw bytes.
void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the program is started.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The whole content is compared, so a leftover tail of an earlier document would fail.
bool isExpectedText(const std::string& bytes) {
    return bytes == readFile(kExpectedText);
}

// Searching backwards from position 0 can match only at the start. The rest is not compared, as a
// PDF carries its creation date, which changes from run to run.
bool isPdf(const std::string& bytes) {
    return bytes.rfind("%PDF-", 0) == 0;
}

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"printout", ".txt",
         [](const std::string& target) {
             return runProgram(
                 TRAFO_BINARY,
                 {"printout", kSource + "/tests/dialogue/report_expected/worked_design.prn", "-o",
                  target, "--format", "txt"});
         },
         isExpectedText},
        {"sheet", ".pdf",
         [](const std::string& target) {
             return runProgram(TRAFO_BINARY, {"design", "--primary", "230", "--secondary", "12,1",
                                              "--core", "15", "--flux-density", "1.16",
                                              "--current-density", "3.5", "--sheet", target});
         },
         isPdf},
        {"dialogue_printer", ".txt",
         [](const std::string& target) {
             return runProgram(TRAFO_BINARY,
                               {"--lang", "cs", "--keys",
                                kSource + "/tests/dialogue/cases/report-worked-design/keys",
                                "--printer", target});
         },
         isExpectedText},
    };
    return all;
}

// Gives each test a fresh folder, so the names chosen by one writer's tests cannot meet another's.
class DocumentTargets : public ::testing::TestWithParam<Writer> {
  protected:
    void SetUp() override { folder_ = trafo::testing::makeScratchFolder(); }
    // Runs after a failed or skipped test as well. The owner's permissions are restored before the
    // removal, and errors go to `ignored`, so that cleaning up neither throws nor changes the
    // test's result.
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }
    // The extension follows the writer: "old" becomes old.pdf for the sheet and old.txt for the
    // other two.
    std::string path(const std::string& name) const {
        return folder_ + "/" + name + GetParam().extension;
    }
    std::string folder_;
};

TEST_P(DocumentTargets, RegularFileIsReplacedWhole) {
    const std::string target = path("old");
    writeText(target, "an earlier document");
    const auto run = GetParam().run(target);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(GetParam().wrote(readFile(target)));
}

TEST_P(DocumentTargets, ReadOnlyFileIsRefusedAndKept) {
    const std::string target = path("kept");
    writeText(target, "keep me");
    // Renaming a new file over this one would need write permission on the folder only, so a
    // writer that replaces files has to heed the mode of the file itself.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    const auto run = GetParam().run(target);
    EXPECT_NE(run.exitStatus, 0);
    // The first letter is left out so that either case of it matches.
    EXPECT_NE(run.err.find("ermission denied"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(target), "keep me");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_P(DocumentTargets, DirectoryIsRefused) {
    const std::string target = path("folder");
    fs::create_directory(target);
    const auto run = GetParam().run(target);
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.err.find("s a directory"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_directory(target));
}

TEST_P(DocumentTargets, SymbolicLinkIsFollowed) {
    const std::string target = path("target");
    const std::string link = path("link");
    writeText(target, "an earlier document");
    // The link holds the bare file name, which is resolved from the link's own folder and not from
    // the working directory.
    fs::create_symlink(fs::path(target).filename(), link);
    const auto run = GetParam().run(link);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // A file renamed onto the link's path would take the place of the link and leave the old
    // target untouched; this line and the next rule out both.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(GetParam().wrote(readFile(target)));
}

TEST_P(DocumentTargets, LinkToNothingMakesItsTarget) {
    const std::string target = path("made");
    const std::string link = path("dangling");
    fs::create_symlink(fs::path(target).filename(), link);
    const auto run = GetParam().run(link);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // is_symlink looks at the link itself, so it is the next line that shows the target was made.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(GetParam().wrote(readFile(target)));
}

TEST_P(DocumentTargets, FifoIsWrittenInPlace) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The test holds a write end of its own, so that the reader sees the end only when it
    // closes it, after the program has ended.
    const int reading = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reading, 0);
    // Returns at once because a read end is already open. O_NONBLOCK is then taken off `reading`:
    // otherwise a read with no data yet would fail and end the reader's loop early.
    const int holding = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(holding, 0);
    ::fcntl(reading, F_SETFL, ::fcntl(reading, F_GETFL) & ~O_NONBLOCK);
    std::string received;
    // Reads while the program runs, since a FIFO holds a limited amount and a longer document
    // would block the program. `received` belongs to this thread until the join.
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(reading, buffer, sizeof buffer)) > 0;)
            received.append(buffer, n);
    });
    const auto run = GetParam().run(fifo);
    ::close(holding);
    // Only after `holding` is closed: while it is open the reader never sees the end, and the join
    // would wait for ever.
    reader.join();
    ::close(reading);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(GetParam().wrote(received));
}

// Copies of /dev/null and /dev/full made in the test's folder (only root may make them).
TEST_P(DocumentTargets, CharacterDeviceIsWrittenInPlace) {
    const std::string null = path("null");
    const std::string full = path("full");
    // Making device nodes takes privileges, so an ordinary user's run skips here.
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "no device nodes can be made here";
    }
    const auto toNull = GetParam().run(null);
    EXPECT_EQ(toNull.exitStatus, 0) << toNull.err;
    EXPECT_TRUE(fs::is_character_file(null));
    const auto toFull = GetParam().run(full);
    // Writes to this device fail as on a full disk, and the program has to report that in its
    // status.
    EXPECT_NE(toFull.exitStatus, 0);
    EXPECT_TRUE(fs::is_character_file(full));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        left.push_back(entry.path().filename());
    }
    // Just the two nodes may be left, after the good write and the failed one alike.
    EXPECT_EQ(left.size(), 2u) << "a temporary file stayed behind";
}

// The stream itself as the output, by its name or through a link: refused, the stream kept.
TEST(PrintoutTarget, TheInputItselfIsRefused) {
    const trafo::testing::ScratchFolder folder;
    const std::string stream = folder / "report.txt";
    const std::string link = folder / "link.txt";
    const std::string bytes =
        readFile(kSource + "/tests/dialogue/report_expected/worked_design.prn");
    // A copy, so that a program that did overwrite its input would not spoil the file in the
    // source tree.
    writeText(stream, bytes);
    fs::create_symlink("report.txt", link);
    // The link has a different path but leads to the same file, so comparing the two names as text
    // would not catch it.
    for (const std::string& output : {stream, link}) {
        const auto run =
            runProgram(TRAFO_BINARY, {"printout", stream, "-o", output, "--lang", "en"});
        EXPECT_EQ(run.exitStatus, 2) << output;
        EXPECT_NE(run.err.find("is the input itself"), std::string::npos) << run.err;
        EXPECT_EQ(readFile(stream), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, DocumentTargets, ::testing::ValuesIn(writers()),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                             // Becomes the end of the test's name, where GoogleTest takes letters,
                             // digits and underscores, and no name twice.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace trafo
