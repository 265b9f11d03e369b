// A PostgreSQL server of a test's own: a cluster made by initdb in a scratch folder, listening
// on a Unix socket in that folder alone (no TCP), stopped and removed when the test is done.
// The server refuses to run as root, so under root it runs as the user nobody, in a folder
// that user owns.
#pragma once

#include <optional>
#include <string>

namespace trafo::testing {

class PostgresqlServer {
  public:
    // Why no server can be started here (its programs are missing), or nothing when one can.
    static std::optional<std::string> whyUnavailable();

    // Starts it; throws std::runtime_error with the server's log when it does not start.
    PostgresqlServer();
    ~PostgresqlServer();
    PostgresqlServer(const PostgresqlServer&) = delete;
    PostgresqlServer& operator=(const PostgresqlServer&) = delete;

    // Makes a new database and gives its URL (postgresql:///NAME?host=SOCKET&user=...).
    std::string newDatabase(const std::string& name);
    // The URL of a database, made or not.
    std::string url(const std::string& database) const;
    // Runs SQL in the database with psql; its output, one row a line, columns by '|'.
    std::string sql(const std::string& database, const std::string& statement) const;

  private:
    std::string folder_;
    std::string bin_;
};

// Skips the test when no server can be started, saying why.
#define TRAFO_NEED_POSTGRESQL()                                                                    \
    do {                                                                                           \
        if (auto why = ::trafo::testing::PostgresqlServer::whyUnavailable()) GTEST_SKIP() << *why; \
    } while (false)

}  // namespace trafo::testing
