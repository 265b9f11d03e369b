// Starting and stopping a test's own PostgreSQL server.
#include "postgresql_server.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "run_program.h"

namespace trafo::testing {

namespace {

constexpr char kUser[] = "trafo";

// The folder of initdb and pg_ctl: Debian keeps them in /usr/lib/postgresql/VERSION/bin, off
// PATH; the newest version is taken.
std::string serverPrograms() {
    namespace fs = std::filesystem;
    std::string found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        const fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") &&
            fs::exists(bin / "postgres") && (found.empty() || bin.string() > found))
            found = bin.string();
    }
    return found;
}

std::string psql() {
    for (const char* place : {"/usr/bin/psql", "/usr/local/bin/psql"}) {
        if (::access(place, X_OK) == 0) return place;
    }
    return {};
}

// The command as the server's user: itself when not root, else nobody, through setpriv.
std::vector<std::string> asServerUser(std::vector<std::string> command) {
    if (::geteuid() != 0) return command;
    const passwd* nobody = ::getpwnam("nobody");
    const std::string uid = std::to_string(nobody != nullptr ? nobody->pw_uid : 65534);
    const std::string gid = std::to_string(nobody != nullptr ? nobody->pw_gid : 65534);
    std::vector<std::string> wrapped = {"setpriv", "--reuid=" + uid, "--regid=" + gid,
                                        "--clear-groups", "--"};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

ProgramRun inFolder(const std::string& folder, const std::vector<std::string>& command) {
    // The server's user may not enter the test's working folder.
    std::vector<std::string> shell = {"sh", "-c", "cd \"$0\" && exec \"$@\"", folder};
    shell.insert(shell.end(), command.begin(), command.end());
    return runCommand(shell);
}

}  // namespace

std::optional<std::string> PostgresqlServer::whyUnavailable() {
    if (serverPrograms().empty())
        return "no PostgreSQL server programs (initdb, pg_ctl, postgres) under "
               "/usr/lib/postgresql: install the package postgresql to run this test";
    if (psql().empty()) return "no psql: install the package postgresql-client to run this test";
    return std::nullopt;
}

PostgresqlServer::PostgresqlServer() : bin_(serverPrograms()) {
    // A short path: a Unix socket's path has a limit of about a hundred bytes.
    std::string pattern = "/tmp/tpg-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    folder_ = pattern;
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (::chown(folder_.c_str(), nobody != nullptr ? nobody->pw_uid : 65534,
                    nobody != nullptr ? nobody->pw_gid : 65534) != 0)
            throw std::runtime_error("cannot give " + folder_ + " to nobody");
    }
    const ProgramRun made =
        inFolder(folder_, asServerUser({bin_ + "/initdb", "-D", folder_ + "/data", "-U", kUser,
                                        "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"}));
    if (made.exitStatus != 0) {
        std::filesystem::remove_all(folder_);
        throw std::runtime_error("initdb failed: " + made.out + made.err);
    }
    {
        // No TCP; the socket in the folder; durability is not what these tests look at.
        std::ofstream conf(folder_ + "/data/postgresql.conf", std::ios::app);
        conf << "\nlisten_addresses = ''\nunix_socket_directories = '" << folder_
             << "'\nfsync = off\nmax_connections = 50\n";
    }
    const ProgramRun started =
        inFolder(folder_, asServerUser({bin_ + "/pg_ctl", "-D", folder_ + "/data", "-l",
                                        folder_ + "/log", "-w", "start"}));
    if (started.exitStatus != 0) {
        const std::string log = readFile(folder_ + "/log");
        std::filesystem::remove_all(folder_);
        throw std::runtime_error("the PostgreSQL server did not start: " + started.out +
                                 started.err + log);
    }
}

PostgresqlServer::~PostgresqlServer() {
    inFolder(folder_, asServerUser({bin_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate",
                                    "-w", "stop"}));
    // The server's last processes may still take their files away as the folder goes: a file
    // gone under remove_all stops it, so it is tried again.
    for (int attempt = 0; attempt < 100 && std::filesystem::exists(folder_); ++attempt) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        if (std::filesystem::exists(folder_))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string PostgresqlServer::url(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + folder_ + "&user=" + kUser;
}

std::string PostgresqlServer::sql(const std::string& database, const std::string& statement) const {
    const ProgramRun run = runCommand({psql(), "-X", "-q", "-At", "-v", "ON_ERROR_STOP=1", "-h",
                                       folder_, "-U", kUser, "-d", database, "-c", statement});
    if (run.exitStatus != 0) throw std::runtime_error("psql: " + statement + ": " + run.err);
    return run.out;
}

std::string PostgresqlServer::newDatabase(const std::string& name) {
    sql("postgres", "CREATE DATABASE \"" + name + "\"");
    return url(name);
}

}  // namespace trafo::testing
