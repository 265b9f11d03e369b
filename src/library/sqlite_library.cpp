// The SQLite store. Every value a user gave (names, notes, tags, filters) is a bound parameter;
// the statements are fixed texts.
#include "library/sqlite_library.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "console/free_text.h"
#include "library/design_lines.h"
#include "library/library_text.h"

namespace trafo {

namespace {

// Stores designs in one SQLite file behind the DesignLibrary interface. Opening checks the path,
// connects, reads the schema version and creates or migrates the tables before the object can be
// used. Writes run inside an immediate transaction that rolls back unless committed, while reads
// turn rows into designs or summaries. Statement wraps a prepared statement and reports errors
// through a callback, so they become LibraryError with the library's path. The asked values and
// the record are kept as text, with core, power and status copied into columns for filtering.
constexpr int kBusyTimeoutMs = 30000;

// designOf reads these columns by position, 0 for number to 8 for the tags, so a change here must
// be made there too. The tags come as one JSON array in their stored order. The text ends after
// FROM so that callers can append WHERE or ORDER BY.
const std::string kSelectDesign =
    "SELECT number, name, notes, asked, record, program_version, created, modified,"
    " (SELECT json_group_array(tag) FROM (SELECT tag FROM design_tags t"
    "  WHERE t.number = designs.number ORDER BY position)) FROM designs";

// The statements run in this order within one transaction. AUTOINCREMENT keeps the number of a
// deleted design from being given to a later one. The key of design_tags is the position, so the
// same tag may occur twice in a design.
const char* const kSchemaVersion1[] = {
    "CREATE TABLE schema_version (version INTEGER NOT NULL)",
    "INSERT INTO schema_version (version) VALUES (1)",
    "CREATE TABLE designs ("
    " number INTEGER PRIMARY KEY AUTOINCREMENT,"
    " name TEXT NOT NULL UNIQUE,"
    " notes TEXT NOT NULL,"
    " asked TEXT NOT NULL,"
    " core INTEGER NOT NULL,"
    " secondary_power REAL NOT NULL,"
    " status TEXT NOT NULL,"
    " record TEXT NOT NULL,"
    " program_version TEXT NOT NULL,"
    " created TEXT NOT NULL,"
    " modified TEXT NOT NULL)",
    "CREATE TABLE design_tags ("
    " number INTEGER NOT NULL REFERENCES designs (number) ON DELETE CASCADE,"
    " position INTEGER NOT NULL,"
    " tag TEXT NOT NULL,"
    " PRIMARY KEY (number, position))",
    "CREATE INDEX design_tags_by_tag ON design_tags (tag, number)",
    "CREATE INDEX designs_by_core ON designs (core)",
    "CREATE INDEX designs_by_power ON designs (secondary_power)",
    "CREATE INDEX designs_by_created ON designs (created)",
};

// Migrations: the statements that take a library from version n (the index) to n + 1. Version
// 0 is a new, empty file.
struct Migration {
    // A half-open range: `end` points one past the last statement.
    const char* const* begin;
    const char* const* end;
};
// Raising kLibrarySchemaVersion needs another entry here. A missing one would be filled with null
// pointers, run no statement, and the version would still be raised.
const std::array<Migration, kLibrarySchemaVersion> kMigrations{
    Migration{std::begin(kSchemaVersion1), std::end(kSchemaVersion1)},
};

// Owns one prepared statement and finalizes it on destruction. Parameters are counted from 1 and
// columns from 0, as in SQLite. The failure callback is expected to throw. It refers to the
// library that prepared the statement, so a Statement must not outlive that library.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql, const std::function<void(const std::string&)>& fail)
        : fail_(fail) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            // The callback throws out of the constructor, so the destructor does not run; SQLite
            // has left the statement null, and nothing leaks.
            fail_(sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as
        // currentUtcTime() may be bound. The length is passed, so a zero byte does not end the
        // text early.
        check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    Statement& bind(int index, double value) {
        check(sqlite3_bind_double(statement_, index, value));
        return *this;
    }
    // True while there is a row.
    bool step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        fail_(sqlite3_errmsg(sqlite3_db_handle(statement_)));
        // Not reached when the callback throws, but std::function cannot tell the compiler so.
        return false;
    }
    // Needed between two runs of the same statement: SQLite refuses to bind to one that has been
    // stepped and not reset. Clearing the bindings turns a forgotten parameter into NULL instead
    // of the previous row's value.
    void reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    std::string text(int column) const {
        // The text is fetched before its size, so that the byte count belongs to the UTF-8 form. A
        // NULL column reads as an empty string.
        const auto* data = sqlite3_column_text(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return data == nullptr ? std::string{}
                               : std::string(reinterpret_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    double real(int column) const { return sqlite3_column_double(statement_, column); }

  private:
    void check(int result) {
        if (result != SQLITE_OK) fail_(sqlite3_errstr(result));
    }
    sqlite3_stmt* statement_ = nullptr;
    // Kept as a copy, so the lambda passed to the constructor may be a temporary.
    std::function<void(const std::string&)> fail_;
};

void checkUserText(const std::string& text, const char* what) {
    if (!isValidUtf8(text)) throw LibraryError(filledIn(cliText("%s: neni platne UTF-8"), {what}));
}

// Called before a transaction begins, so bad text is refused without taking the write lock.
void checkDesignTexts(const StoredDesign& design) {
    if (design.name.empty()) throw LibraryError(cliText("navrh potrebuje jmeno"));
    checkUserText(design.name, cliText("jmeno navrhu"));
    checkUserText(design.notes, cliText("poznamky navrhu"));
    for (const std::string& tag : design.tags) checkUserText(tag, "a tag");
}

// The file is held by another connection beyond what the busy timeout covers.
class Busy : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One connection to one library file. The public methods that write open a Transaction and do
// their work through private helpers, which expect that transaction to be there. The connection is
// opened without SQLite's mutex, so an object must not be used by two threads at once.
class SqliteLibrary : public DesignLibrary {
  public:
    SqliteLibrary(const std::string& path, bool forWriting) : path_(path) {
        try {
            open(forWriting);
        } catch (...) {
            // The destructor does not run for an object that was never made.
            sqlite3_close_v2(db_);
            throw;
        }
    }
    ~SqliteLibrary() override { sqlite3_close_v2(db_); }
    SqliteLibrary(const SqliteLibrary&) = delete;
    SqliteLibrary& operator=(const SqliteLibrary&) = delete;

    std::string where() const override { return path_; }

    std::int64_t save(const StoredDesign& design, SaveMode mode) override {
        checkDesignTexts(design);
        Transaction transaction(*this);
        const std::int64_t number = saveOne(design, mode);
        transaction.commit();
        return number;
    }

    // Saves the whole list or none of it: the texts are checked first, and a failure at a later
    // design rolls back the earlier ones. With SaveMode::Refuse, a name occurring twice in the
    // list fails too, because the second lookup sees the first insert.
    void saveAll(const std::vector<StoredDesign>& designs, SaveMode mode) override {
        for (const StoredDesign& design : designs) checkDesignTexts(design);
        Transaction transaction(*this);
        for (const StoredDesign& design : designs) saveOne(design, mode);
        transaction.commit();
    }

    std::vector<DesignSummary> list(const DesignFilter& filter) override {
        // "WHERE 1" is true for each row, so the filters below can all start with AND.
        std::string sql =
            "SELECT d.number, d.name, d.core, d.secondary_power, d.status, d.created, d.modified,"
            " (SELECT json_group_array(tag) FROM (SELECT tag FROM design_tags t"
            "  WHERE t.number = d.number ORDER BY position))"
            " FROM designs d WHERE 1";
        // Each filter adds a fixed clause; its value is bound below in the same order.
        if (filter.nameContains) sql += " AND instr(d.name, ?) > 0";
        // EXISTS rather than a join gives one row for a design, even when it carries the tag
        // twice.
        if (filter.tag)
            sql +=
                " AND EXISTS (SELECT 1 FROM design_tags t WHERE t.number = d.number AND t.tag = ?)";
        if (filter.core) sql += " AND d.core = ?";
        if (filter.minPower) sql += " AND d.secondary_power >= ?";
        if (filter.maxPower) sql += " AND d.secondary_power <= ?";
        if (filter.createdFrom) sql += " AND d.created >= ?";
        // Compares just as many characters as the limit has, so a limit of "2024-05" includes
        // "2024-05-17T10:00:00.000Z", whose first seven characters equal it. A plain comparison
        // would drop that day. The numbered parameter lets one bound value serve both places.
        if (filter.createdUntil) sql += " AND substr(d.created, 1, length(?1000)) <= ?1000";
        sql += " ORDER BY d.number";
        Statement statement = prepare(sql);
        int index = 1;
        // The index moves on only for filters that are set. This order must stay that of the
        // clauses above, or values would reach the wrong parameter.
        if (filter.nameContains) statement.bind(index++, *filter.nameContains);
        if (filter.tag) statement.bind(index++, *filter.tag);
        if (filter.core) statement.bind(index++, static_cast<std::int64_t>(*filter.core));
        if (filter.minPower) statement.bind(index++, *filter.minPower);
        if (filter.maxPower) statement.bind(index++, *filter.maxPower);
        if (filter.createdFrom) statement.bind(index++, *filter.createdFrom);
        // Bound by its own number, outside the running index.
        if (filter.createdUntil) statement.bind(1000, *filter.createdUntil);
        std::vector<DesignSummary> designs;
        while (statement.step()) {
            DesignSummary summary;
            summary.number = statement.integer(0);
            summary.name = statement.text(1);
            summary.core = static_cast<int>(statement.integer(2));
            summary.secondaryPower = statement.real(3);
            summary.status = statement.text(4);
            summary.created = statement.text(5);
            summary.modified = statement.text(6);
            summary.tags = tagsOfJson(statement.text(7));
            designs.push_back(std::move(summary));
        }
        return designs;
    }

    // Looks for a name first and a number second, so a design named "12" is found before design
    // number 12.
    std::optional<StoredDesign> find(const std::string& nameOrNumber) override {
        {
            Statement statement = prepare(kSelectDesign + " WHERE name = ?");
            statement.bind(1, nameOrNumber);
            if (statement.step()) return designOf(statement);
        }
        // At most 18 digits are taken: 999999999999999999 fits in 64 bits, so stoll below cannot
        // overflow. Signs and spaces are refused as well.
        if (nameOrNumber.empty() || nameOrNumber.size() > 18 ||
            nameOrNumber.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        Statement statement = prepare(kSelectDesign + " WHERE number = ?");
        statement.bind(1, static_cast<std::int64_t>(std::stoll(nameOrNumber)));
        if (statement.step()) return designOf(statement);
        return std::nullopt;
    }

    // Changes just the fields that are given and returns false when there is no such design. The
    // checks come before the transaction, and the changes are committed together, so a name
    // already taken leaves notes and tags as they were.
    bool edit(std::int64_t number, const std::optional<std::string>& name,
              const std::optional<std::string>& notes,
              const std::optional<std::vector<std::string>>& tags) override {
        if (name) {
            if (name->empty()) throw LibraryError(cliText("navrh potrebuje jmeno"));
            checkUserText(*name, cliText("jmeno navrhu"));
        }
        if (notes) checkUserText(*notes, cliText("poznamky navrhu"));
        if (tags) {
            for (const std::string& tag : *tags) checkUserText(tag, "a tag");
        }
        Transaction transaction(*this);
        {
            Statement exists = prepare("SELECT 1 FROM designs WHERE number = ?");
            exists.bind(1, number);
            // Leaving here without a commit makes the transaction's destructor roll back.
            if (!exists.step()) return false;
        }
        if (name) {
            // The design's own row is left out, so giving it the name it already has is no
            // conflict. Looking first gives the message about the taken name instead of SQLite's
            // UNIQUE error.
            Statement taken = prepare("SELECT 1 FROM designs WHERE name = ? AND number <> ?");
            taken.bind(1, *name).bind(2, number);
            if (taken.step()) throw nameTaken(*name);
            Statement statement = prepare("UPDATE designs SET name = ? WHERE number = ?");
            statement.bind(1, *name).bind(2, number);
            statement.step();
        }
        if (notes) {
            Statement statement = prepare("UPDATE designs SET notes = ? WHERE number = ?");
            statement.bind(1, *notes).bind(2, number);
            statement.step();
        }
        // An empty list is a value too: it removes the design's tags, whereas an unset one keeps
        // them.
        if (tags) writeTags(number, *tags);
        // Set for an existing design even when no field was given.
        Statement modified = prepare("UPDATE designs SET modified = ? WHERE number = ?");
        modified.bind(1, currentUtcTime()).bind(2, number);
        modified.step();
        transaction.commit();
        return true;
    }

    // Deletes the row in designs; its tags go through ON DELETE CASCADE, which works because
    // open() turns foreign keys on for this connection.
    bool remove(std::int64_t number) override {
        Transaction transaction(*this);
        Statement statement = prepare("DELETE FROM designs WHERE number = ?");
        statement.bind(1, number);
        statement.step();
        // Counts rows deleted by the statement itself, not those removed by the cascade, so 0
        // means the number was not found.
        const bool removed = sqlite3_changes(db_) > 0;
        transaction.commit();
        return removed;
    }

    // Reads the whole library into memory in number order. A row whose asked values cannot be read
    // throws, and no partial list is returned.
    std::vector<StoredDesign> all() override {
        Statement statement = prepare(kSelectDesign + " ORDER BY number");
        std::vector<StoredDesign> designs;
        while (statement.step()) designs.push_back(designOf(statement));
        return designs;
    }

  private:
    // BEGIN IMMEDIATE takes the write lock at once, so two writers wait for each other in the
    // busy timeout instead of failing on a lock upgrade.
    class Transaction {
      public:
        explicit Transaction(SqliteLibrary& library) : library_(library) {
            // If this throws, the object was never made and no rollback is attempted.
            library_.execute("BEGIN IMMEDIATE");
        }
        ~Transaction() {
            // Calls SQLite directly and ignores the result, because execute() could throw from a
            // destructor, which ends the program.
            if (!done_) sqlite3_exec(library_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit() {
            library_.execute("COMMIT");
            // Set after COMMIT has succeeded, so a failed commit is still rolled back.
            done_ = true;
        }

      private:
        SqliteLibrary& library_;
        bool done_ = false;
    };

    [[noreturn]] void fail(const std::string& what) const {
        throw LibraryError(filledIn(cliText("knihovna %s: %s"), {path_, what}));
    }

    // Returns the error for the caller to throw. The name is escaped because it is text from a
    // user and the message may reach a terminal.
    LibraryError nameTaken(const std::string& name) const {
        return LibraryError(
            filledIn(cliText("knihovna %s: navrh jmenem \"%s\" v ni uz je (--replace ho nahradi)"),
                     {path_, escapedForTerminal(name)}));
    }

    // Statement cannot be copied; returning it works because it is constructed directly in the
    // caller's variable.
    Statement prepare(const std::string& sql) {
        return Statement(db_, sql.c_str(), [this](const std::string& what) { fail(what); });
    }

    void execute(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before the message is freed, as fail() throws and would otherwise leave it
            // allocated.
            const std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            fail(text);
        }
    }

    static std::vector<std::string> tagsOfJson(const std::string& text) {
        std::vector<std::string> tags;
        // Parses without exceptions; text that is not a JSON array gives no tags.
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_array()) return tags;
        for (const auto& tag : json) {
            if (tag.is_string()) tags.push_back(tag.get<std::string>());
        }
        return tags;
    }

    // Expects a statement made from kSelectDesign that stands on a row.
    StoredDesign designOf(const Statement& statement) const {
        StoredDesign design;
        design.number = statement.integer(0);
        design.name = statement.text(1);
        design.notes = statement.text(2);
        try {
            design.asked = askedFromJson(nlohmann::ordered_json::parse(statement.text(3)));
        } catch (const std::exception& error) {
            // Adds the design's number to the parser's error, so that the damaged row can be
            // found. fail() does not return, so a design without its asked values is never handed
            // out.
            fail(filledIn(cliText("navrh %s: co bylo zadano: %s"),
                          {std::to_string(design.number), error.what()}));
        }
        design.record = statement.text(4);
        design.programVersion = statement.text(5);
        design.created = statement.text(6);
        design.modified = statement.text(7);
        design.tags = tagsOfJson(statement.text(8));
        return design;
    }

    // Replaces the design's tags by deleting them and inserting the new list with positions from
    // 0. Between the two steps the design has no tags, so the caller must hold a transaction.
    void writeTags(std::int64_t number, const std::vector<std::string>& tags) {
        Statement clear = prepare("DELETE FROM design_tags WHERE number = ?");
        clear.bind(1, number);
        clear.step();
        Statement insert =
            prepare("INSERT INTO design_tags (number, position, tag) VALUES (?, ?, ?)");
        for (std::size_t i = 0; i < tags.size(); ++i) {
            insert.bind(1, number).bind(2, static_cast<std::int64_t>(i)).bind(3, tags[i]);
            insert.step();
            insert.reset();
        }
    }

    // Inserts a design, or updates the one with the same name, and returns its number. The
    // caller's transaction holds the write lock, so no other connection can take the name between
    // the lookup and the write.
    std::int64_t saveOne(const StoredDesign& design, SaveMode mode) {
        // The columns are derived before the first write, so a record that cannot be read changes
        // nothing.
        const RecordColumns columns = recordColumns(design.record);
        const std::string asked = askedToJson(design.asked).dump();
        const std::string now = currentUtcTime();
        // Times that the design brings along are kept; empty ones get the same `now`, so a new
        // design starts with equal created and modified times.
        const std::string created = design.created.empty() ? now : design.created;
        const std::string modified = design.modified.empty() ? now : design.modified;
        std::optional<std::int64_t> existing;
        {
            Statement statement = prepare("SELECT number FROM designs WHERE name = ?");
            statement.bind(1, design.name);
            if (statement.step()) existing = statement.integer(0);
        }
        if (existing && mode == SaveMode::Refuse) throw nameTaken(design.name);
        std::int64_t number = 0;
        if (existing) {
            // An update in place keeps the number and the creation time; the created value worked
            // out above is used just for an insert.
            Statement statement = prepare(
                "UPDATE designs SET notes = ?, asked = ?, core = ?, secondary_power = ?,"
                " status = ?, record = ?, program_version = ?, modified = ? WHERE number = ?");
            statement.bind(1, design.notes)
                .bind(2, asked)
                .bind(3, static_cast<std::int64_t>(design.asked.core))
                .bind(4, columns.secondaryPower)
                .bind(5, columns.status)
                .bind(6, design.record)
                .bind(7, design.programVersion)
                .bind(8, modified)
                .bind(9, *existing);
            statement.step();
            number = *existing;
        } else {
            Statement statement = prepare(
                "INSERT INTO designs (name, notes, asked, core, secondary_power, status, record,"
                " program_version, created, modified) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            statement.bind(1, design.name)
                .bind(2, design.notes)
                .bind(3, asked)
                .bind(4, static_cast<std::int64_t>(design.asked.core))
                .bind(5, columns.secondaryPower)
                .bind(6, columns.status)
                .bind(7, design.record)
                .bind(8, design.programVersion)
                .bind(9, created)
                .bind(10, modified);
            statement.step();
            // Must be read before writeTags, whose inserts would change SQLite's last row id.
            number = sqlite3_last_insert_rowid(db_);
        }
        writeTags(number, design.tags);
        return number;
    }

    // The schema's version, 0 for an empty database; throws for a file that is not a library.
    int schemaVersion() {
        // Uses the C interface directly instead of Statement, because a failed prepare is an
        // expected case to be told apart here, not an error to throw at once.
        sqlite3_stmt* statement = nullptr;
        const int prepared =
            sqlite3_prepare_v2(db_, "SELECT version FROM schema_version", -1, &statement, nullptr);
        if (prepared == SQLITE_OK) {
            const int stepped = sqlite3_step(statement);
            const int version = stepped == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
            sqlite3_finalize(statement);
            // The table is there but has no row. The statement is already finalized, so throwing
            // leaks nothing.
            if (stepped == SQLITE_DONE)
                fail(cliText("neni knihovna navrhu trafo (chybi verze schematu)"));
            if (stepped != SQLITE_ROW) throw Busy(sqlite3_errmsg(db_));
            return version;
        }
        // Read before another call on the connection can replace the code.
        const int code = sqlite3_extended_errcode(db_);
        if (code == SQLITE_NOTADB)
            fail(cliText("neni knihovna navrhu trafo (neni databaze SQLite)"));
        // Extended codes keep the basic one in the low byte: 517, SQLITE_BUSY_SNAPSHOT, masked
        // with 0xff is 5, SQLITE_BUSY.
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
            throw Busy(sqlite3_errmsg(db_));
        // The version table cannot be read: with no entries in the schema the database is empty,
        // otherwise it belongs to something else or is just being made.
        Statement tables = prepare("SELECT count(*) FROM sqlite_master");
        tables.step();
        if (tables.integer(0) != 0) {
            // Another writer may have made the library between the two looks: look again.
            sqlite3_stmt* again = nullptr;
            const int found =
                sqlite3_prepare_v2(db_, "SELECT version FROM schema_version", -1, &again, nullptr);
            sqlite3_finalize(again);
            // Thrown as Busy so that the loop in open() reads the version again.
            if (found == SQLITE_OK) throw Busy("made meanwhile");
            fail(cliText("neni knihovna navrhu trafo (chybi verze schematu)"));
        }
        return 0;
    }

    void migrate() {
        Transaction transaction(*this);
        // Another writer may have migrated it while this one waited for the lock.
        const int version = schemaVersion();
        if (version > kLibrarySchemaVersion) fail(newerSchema(version));
        // For a new file v is 0: the first migration runs and the loop ends at version 1. The
        // whole chain is one transaction, so a failure leaves the old schema.
        for (int v = version; v < kLibrarySchemaVersion; ++v) {
            const Migration& migration = kMigrations[static_cast<std::size_t>(v)];
            for (const char* const* sql = migration.begin; sql != migration.end; ++sql)
                execute(*sql);
            // The first migration inserts its version row itself; later ones have a row to update.
            if (v > 0) {
                Statement statement = prepare("UPDATE schema_version SET version = ?");
                statement.bind(1, static_cast<std::int64_t>(v + 1));
                statement.step();
            }
        }
        transaction.commit();
    }

    static std::string newerSchema(int version) {
        return filledIn(cliText("verze schematu %s, novejsi nez %s tohoto programu; precte ji "
                                "pozdejsi trafo"),
                        {std::to_string(version), std::to_string(kLibrarySchemaVersion)});
    }

    void setJournalModeWal() {
        // Changing the journal mode needs the file alone for a moment; another process making
        // the same library may hold it.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        for (;;) {
            const int result =
                sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
            if (result == SQLITE_OK) return;
            // Errors other than a held file do not pass by waiting, so they are reported at once.
            if ((result & 0xff) != SQLITE_BUSY && (result & 0xff) != SQLITE_LOCKED)
                fail(sqlite3_errmsg(db_));
            if (std::chrono::steady_clock::now() > deadline) fail(sqlite3_errmsg(db_));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void open(bool forWriting) {
        namespace fs = std::filesystem;
        struct stat status {};
        const bool exists = ::stat(path_.c_str(), &status) == 0;
        // Only a missing file may go on; for example, a folder that may not be searched is an
        // error, not an absent library.
        if (!exists && errno != ENOENT) fail(std::strerror(errno));
        if (exists && S_ISDIR(status.st_mode)) fail(cliText("slozka, ne soubor knihovny"));
        if (!exists && !forWriting)
            throw LibraryMissing(filledIn(cliText("knihovna %s: takova knihovna neni"), {path_}));
        // The mode bits are checked as well because access() grants root writing even to a file
        // marked read-only.
        const bool writable =
            exists && (status.st_mode & 0222) != 0 && ::access(path_.c_str(), W_OK) == 0;
        if (exists && forWriting && !writable) fail(cliText("soubor je jen ke cteni"));
        if (!exists) {
            // A bare file name has an empty parent, and there is no folder to make.
            const fs::path folder = fs::path(path_).parent_path();
            std::error_code error;
            if (!folder.empty()) fs::create_directories(folder, error);
            if (error) fail(filledIn(cliText("nelze vytvorit jeji slozku: %s"), {error.message()}));
        }
        // A writable file is opened for reading and writing even when the caller wants to read.
        // CREATE is passed just when the file was absent.
        const int flags = (exists && !writable) ? SQLITE_OPEN_READONLY
                          : exists              ? SQLITE_OPEN_READWRITE
                                                : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(path_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            // SQLite usually gives a handle even when opening fails, and the message is read from
            // it; without memory for one it is null.
            fail(db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open");
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // The last connection to close would copy the WAL into the file and remove it: three
        // more syncs for each short run. A commit is durable in the WAL already; its pages go
        // into the file at the automatic checkpoints.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Another process making the same library may hold it for a moment.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        int version = 0;
        for (;;) {
            try {
                version = schemaVersion();
                break;
            } catch (const Busy& busy) {
                // After the deadline the last busy message becomes an ordinary library error.
                if (std::chrono::steady_clock::now() > deadline) fail(busy.what());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        if (version > kLibrarySchemaVersion) fail(newerSchema(version));
        // A database without a single table holds nothing: it is made a library. That is also
        // what another writer sees while it makes the same new library.
        if (version == 0 && !forWriting) throw LibraryMissing("library " + path_ + ": empty");
        // Must come before migrate(), because SQLite cannot switch to WAL inside a transaction.
        // The mode is stored in the file, so later openings need not set it.
        if (version == 0) setJournalModeWal();
        if (version < kLibrarySchemaVersion) migrate();
        // In WAL mode FULL syncs the log at each commit. This setting and the next belong to the
        // connection, not the file, so they are made at each opening.
        execute("PRAGMA synchronous = FULL");
        execute("PRAGMA foreign_keys = ON");
    }

    std::string path_;
    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<DesignLibrary> openSqliteLibrary(const std::string& path, bool forWriting) {
    return std::make_unique<SqliteLibrary>(path, forWriting);
}

}  // namespace trafo
