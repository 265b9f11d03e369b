// Printing from the menu through CUPS: a cupsd of the test's own, configured in its scratch
// folder and listening on a socket there, with a queue whose device is a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "run_program.h"

// POSIX leaves this declaration to the program. It stands outside the namespaces because it has to
// name the C library's own variable, which hands the test's environment on to cupsd.
extern char** environ;

namespace trafo {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::runProgram;

// The keys of a dialogue test's case, played here to reach the menu's printing.
const std::string kKeys =
    std::string(TRAFO_SOURCE_DIR) + "/tests/dialogue/cases/report-worked-design/keys";
constexpr const char* kQueue = "trafo-test";

// A queue driver that hands the PDF on unchanged.
constexpr const char* kPassThroughPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PASSPDF.PPD"
*Manufacturer: "trafo tests"
*Product: "(PDF file)"
*ModelName: "PDF file"
*ShortNickName: "PDF file"
*NickName: "PDF file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 gziptoany"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
)ppd";

// The stream is a temporary and closes at the end of the statement, so the server and lpadmin find
// the file complete.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Tries the condition at once and then every 50 ms, for about 20 seconds. The steady clock keeps a
// change of the system time from shortening or stretching the wait.
template <typename Condition>
bool waitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Every test gets its own folder, server and queue. SetUp writes the configuration, starts the
// server and only then adds the queue, since lpadmin talks to the running server; TearDown stops
// the server before it removes the folder.
class PrivateCupsd : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip leaves SetUp with folder_ empty and server_ 0. TearDown still runs after it and
        // relies on both to do nothing.
        if (::access("/usr/sbin/cupsd", X_OK) != 0) GTEST_SKIP() << "no cupsd";
        folder_ = testing::makeScratchFolderOthersCanReach();
        ::chmod(folder_.c_str(), 0755);  // the filters run as another user
        // These are the folders that cups-files.conf points to below; keep the two in step.
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"}) {
            fs::create_directory(folder_ + "/" + sub);
        }
        socket_ = folder_ + "/cups.sock";
        // The server listens on the socket alone, with no network port. No login is asked for, so
        // lpadmin can add the queue without a password.
        writeText(folder_ + "/cupsd.conf", "Listen " + socket_ +
                                               "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                               "DefaultAuthType None\n<Location />\n  Order "
                                               "allow,deny\n  Allow all\n</Location>\n"
                                               "<Policy default>\n  <Limit All>\n    Order "
                                               "deny,allow\n  </Limit>\n</Policy>\n");
        // FileDevice Yes is what lets a queue have a file: device, and so lets the job end up in
        // job.pdf. The page log is read by the test of the job's name.
        writeText(folder_ + "/cups-files.conf",
                  "ServerRoot " + folder_ + "\nRequestRoot " + folder_ + "/spool\nCacheDir " +
                      folder_ + "/cache\nStateDir " + folder_ + "/state\nTempDir " + folder_ +
                      "/tmp\nAccessLog " + folder_ + "/log/access_log\nErrorLog " + folder_ +
                      "/log/error_log\nPageLog " + folder_ +
                      "/log/page_log\nFileDevice Yes\nSandboxing Relaxed\n");
        writeText(folder_ + "/pdf-file.ppd", kPassThroughPpd);
        startServer();
        // After -p, -E enables the queue and lets it accept jobs; before it, the same letter would
        // ask for encryption.
        const auto added =
            shell("lpadmin -h " + socket_ + " -p " + kQueue + " -E -v file://" + folder_ +
                  "/job.pdf -P " + folder_ + "/pdf-file.ppd -o printer-is-shared=false");
        ASSERT_EQ(added.exitStatus, 0) << added.err;
    }

    void TearDown() override {
        stopServer();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    void startServer() {
        // The strings need names of their own: argv keeps only pointers into them, which must stay
        // valid until the spawn.
        const std::string conf = folder_ + "/cupsd.conf";
        const std::string files = folder_ + "/cups-files.conf";
        // With -f cupsd stays in the foreground, so the process spawned is the server itself and
        // server_ is the right one to signal and wait for.
        const char* argv[] = {"/usr/sbin/cupsd", "-f",   "-c", conf.c_str(), "-s",
                              files.c_str(),     nullptr};
        ASSERT_EQ(
            posix_spawn(&server_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        // lpstat -r succeeds either way; what it says tells whether the server is up.
        ASSERT_TRUE(waitFor([&] {
            // The answer is compared as text, so LC_ALL=C keeps lpstat from translating it.
            return shell("LC_ALL=C lpstat -h " + socket_ + " -r").out == "scheduler is running\n";
        })) << readFile(folder_ + "/log/error_log");
    }

    // May be called twice, as when a test stops the server and TearDown follows. The check
    // matters: kill with process 0 would signal the test's whole process group. Waiting for the
    // child means the server is gone on return.
    void stopServer() {
        if (server_ <= 0) return;
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
        server_ = 0;
    }

    static testing::ProgramRun shell(const std::string& command) {
        return runProgram("/bin/sh", {"-c", command});
    }

    // The menu's report through CUPS, the server found by CUPS_SERVER.
    testing::ProgramRun printThrough(const std::string& printer) {
        fs::create_directories(folder_ + "/screens");
        // exec puts the program in the shell's place, so the exit status is the program's own.
        // --lang cs fixes the language of the texts the tests look for.
        return shell("CUPS_SERVER=" + socket_ + " exec " + TRAFO_BINARY + " --lang cs --keys " +
                     kKeys + " --screens " + folder_ + "/screens --printer " + printer);
    }

    // The last screen is the .txt file whose path sorts highest, so this relies on names that sort
    // in the order of the screens. The session log in the same folder is passed over by its
    // extension.
    std::string lastScreen() {
        std::string last;
        for (const auto& entry : fs::directory_iterator(folder_ + "/screens")) {
            if (entry.path().extension() == ".txt") last = std::max(last, entry.path().string());
        }
        return readFile(last);
    }

    std::string folder_;
    std::string socket_;
    // The running server's process, or 0 when there is none.
    pid_t server_ = 0;
};

TEST_F(PrivateCupsd, JobArrivesAsAPdfNamedAfterTheDesign) {
    const auto run = printThrough(std::string("cups:") + kQueue);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::string job = folder_ + "/job.pdf";
    // Both conditions are needed: an empty queue alone does not show that the file was written,
    // and a file with some bytes may still be growing while the job is listed.
    ASSERT_TRUE(waitFor([&] {
        return shell("lpstat -h " + socket_ + " -o " + kQueue).out.empty() && fs::exists(job) &&
               fs::file_size(job) > 0;
    })) << readFile(folder_ + "/log/error_log");
    // The queue's driver passes the data on unchanged, so the file has to begin as a PDF does.
    EXPECT_EQ(readFile(job).substr(0, 5), "%PDF-");
    const std::string info = shell("pdfinfo " + job).out;
    EXPECT_NE(info.find("Title:           trafo EI 20x25 230 V\n"), std::string::npos) << info;
    EXPECT_NE(shell("pdftotext " + job + " -").out.find("Rezerva v okenku"), std::string::npos);
    // The job's own name, as the server logged it.
    EXPECT_NE(readFile(folder_ + "/log/page_log").find(" trafo EI 20x25 230 V "), std::string::npos)
        << readFile(folder_ + "/log/page_log");
}

// lpadmin -d makes the queue the server's default, the one plain "cups" without a name has to
// find. Only the arrival is checked here, not the contents.
TEST_F(PrivateCupsd, DefaultQueueTakesThePlainCupsPrinter) {
    ASSERT_EQ(shell("lpadmin -h " + socket_ + " -d " + kQueue).exitStatus, 0);
    EXPECT_EQ(printThrough("cups").exitStatus, 0);
    EXPECT_TRUE(waitFor([&] {
        return fs::exists(folder_ + "/job.pdf") && fs::file_size(folder_ + "/job.pdf") > 0;
    }));
}

TEST_F(PrivateCupsd, UnknownQueueIsError57WithTheServersWords) {
    const auto run = printThrough("cups:no-such-queue");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Error 57 at pgm-ctr: "), std::string::npos) << run.err;
    // Standard error has the error's number and place, while the message with the queue's name is
    // looked for on the last screen.
    EXPECT_NE(lastScreen().find("CUPS: fronta no-such-queue: "), std::string::npos) << lastScreen();
}

TEST_F(PrivateCupsd, StoppedServerIsError57AndTheProgramEndsInOrder) {
    // The queue was added while the server ran; it is stopped only now, so the program finds the
    // socket's path with nobody answering.
    stopServer();
    const auto run = printThrough(std::string("cups:") + kQueue);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Error 57 at pgm-ctr: "), std::string::npos) << run.err;
    // The message takes the first 79 columns of its row: a long temporary folder cuts the socket's
    // path off there.
    const std::string message = "CUPS: server " + socket_ + " je nedostupny";
    // "CUPS: server " takes 13 of the 79 columns, which leaves 66 for the socket's path. A shorter
    // message is compared whole, and standard error is expected to have it uncut in any case.
    EXPECT_NE(lastScreen().find(message.substr(0, 79)), std::string::npos) << lastScreen();
    EXPECT_NE(run.err.find("trafo: CUPS: server " + socket_ + " je nedostupny"), std::string::npos);
    // The session log records how the program ended, which shows that it closed its session after
    // the error.
    EXPECT_NE(readFile(folder_ + "/screens/session.log").find("end error 57"), std::string::npos);
}

}  // namespace
}  // namespace trafo
