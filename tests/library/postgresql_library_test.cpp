// The PostgreSQL design library in-process, against a server of the test's own: what the SQLite
// library keeps, it keeps the same (random designs, bits, hostile texts, names, filters); bad
// databases refused and left as they were; no password in a message.
#include "library/postgresql/postgresql_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

#include "library/design_library.h"
#include "library/design_lines.h"
#include "library/recomputed_design.h"
#include "postgresql_server.h"
#include "random_designs.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

using testing::PostgresqlServer;

StoredDesign storedOf(const AskedDesign& asked, const std::string& name) {
    StoredDesign design;
    design.name = name;
    design.asked = asked;
    design.record = computeDesign(asked).json;
    design.programVersion = "test";
    return design;
}

// The same designs in a SQLite library and a PostgreSQL one come back the same from each, to
// the last bit of every number and byte of every text; filters pick the same ones.
TEST(PostgresqlLibrary, KeepsWhatTheSqliteLibraryKeeps) {
    TRAFO_NEED_POSTGRESQL();
    PostgresqlServer server;
    const std::string url = server.newDatabase("same");
    testing::ScratchFolder folder("library");
    std::mt19937 random(29);
    std::vector<StoredDesign> designs;
    for (int i = 0; i < 1000; ++i) {
        designs.push_back(storedOf(testing::randomAsked(random), "design-" + std::to_string(i)));
        designs.back().tags = {i % 2 == 0 ? "even" : "odd", "t" + std::to_string(i % 7)};
    }
    StoredDesign zero = storedOf(testing::randomAsked(random), "negative zero");
    zero.asked.secondaries[0].current = -0.0;
    zero.record = computeDesign(zero.asked).json;
    designs.push_back(zero);
    const std::vector<std::string> texts = {
        "it's \"quoted\"",
        "x'); DROP TABLE designs; --",
        "%_* ? $1 :name @a $b \\ ; --",
        std::string(10000, 'n'),
        "P\xc5\x99\xc3\xadli\xc5\xa1 \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd \xf0\x9f\x94\x8c",
        "tab\there\nnew line \x1b[31m",
    };
    for (const std::string& text : texts) {
        StoredDesign design = storedOf(designs[0].asked, text);
        design.notes = text + text;
        design.tags = {text, "second"};
        designs.push_back(design);
    }
    auto postgresql = openPostgresqlLibrary(url, true);
    auto sqlite = openDesignLibrary((folder / "l.sqlite").string(), true);
    postgresql->saveAll(designs, SaveMode::Refuse);
    sqlite->saveAll(designs, SaveMode::Refuse);
    // Read by another connection, not from anything this one kept.
    auto reading = openPostgresqlLibrary(url, false);
    const std::vector<StoredDesign> fromPostgresql = reading->all();
    const std::vector<StoredDesign> fromSqlite = sqlite->all();
    ASSERT_EQ(fromPostgresql.size(), designs.size());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        StoredDesign expected = fromSqlite[i];
        EXPECT_EQ(fromPostgresql[i].name, designs[i].name);
        EXPECT_EQ(fromPostgresql[i].notes, designs[i].notes);
        EXPECT_EQ(fromPostgresql[i].tags, designs[i].tags);
        EXPECT_EQ(fromPostgresql[i].record, designs[i].record);
        EXPECT_EQ(askedToJson(fromPostgresql[i].asked).dump(), askedToJson(expected.asked).dump());
        EXPECT_TRUE(
            differingFields(fromPostgresql[i].record, computeDesign(fromPostgresql[i].asked).json)
                .empty())
            << designs[i].name;
    }
    EXPECT_TRUE(std::signbit(reading->find("negative zero")->asked.secondaries[0].current));
    EXPECT_EQ(reading->find(texts[1])->notes, texts[1] + texts[1]);
    // The list's columns and every filter as SQLite's.
    std::vector<DesignFilter> filters(6);
    filters[1].tag = "t3";
    filters[2].core = 15;
    filters[2].minPower = 10;
    filters[2].maxPower = 100;
    filters[3].nameContains = "%_*";
    filters[4].createdFrom = currentUtcTime().substr(0, 10);
    filters[4].createdUntil = currentUtcTime().substr(0, 10);
    filters[5].createdUntil = "2000-01-01";
    for (std::size_t f = 0; f < filters.size(); ++f) {
        const std::vector<DesignSummary> a = reading->list(filters[f]);
        const std::vector<DesignSummary> b = sqlite->list(filters[f]);
        ASSERT_EQ(a.size(), b.size()) << "filter " << f;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].tags, b[i].tags);
            EXPECT_EQ(a[i].core, b[i].core);
            EXPECT_EQ(a[i].secondaryPower, b[i].secondaryPower) << a[i].name;
            EXPECT_EQ(a[i].status, b[i].status);
        }
    }
    EXPECT_TRUE(reading->list(filters[5]).empty());
    // Invalid texts refused, nothing saved.
    for (const std::string& bad :
         std::vector<std::string>{"\xff", "a\xc3", "\xc0\xaf", std::string("nul\0inside", 10)}) {
        EXPECT_THROW(postgresql->save(storedOf(zero.asked, bad), SaveMode::Refuse), LibraryError);
        StoredDesign notes = storedOf(zero.asked, "fine");
        notes.notes = bad;
        EXPECT_THROW(postgresql->save(notes, SaveMode::Refuse), LibraryError);
    }
    EXPECT_EQ(reading->list({}).size(), designs.size());
}

TEST(PostgresqlLibrary, NamesAreUniqueUnlessReplacedAndImportIsAllOrNone) {
    TRAFO_NEED_POSTGRESQL();
    PostgresqlServer server;
    auto library = openPostgresqlLibrary(server.newDatabase("names"), true);
    std::mt19937 random(5);
    const StoredDesign first = storedOf(testing::randomAsked(random), "same");
    const std::int64_t number = library->save(first, SaveMode::Refuse);
    const std::string created = library->find("same")->created;
    StoredDesign second = storedOf(testing::randomAsked(random), "same");
    second.tags = {"b", "a"};
    EXPECT_THROW(library->save(second, SaveMode::Refuse), LibraryError);
    EXPECT_EQ(library->find("same")->record, first.record);
    EXPECT_EQ(library->save(second, SaveMode::Replace), number);
    EXPECT_EQ(library->find("same")->record, second.record);
    EXPECT_EQ(library->find("same")->tags, second.tags);
    EXPECT_EQ(library->find("same")->created, created);
    EXPECT_EQ(library->find(std::to_string(number))->name, "same");
    const std::int64_t other = library->save(storedOf(first.asked, "other"), SaveMode::Refuse);
    EXPECT_THROW(library->edit(other, "same", std::nullopt, std::nullopt), LibraryError);
    EXPECT_EQ(library->find(std::to_string(other))->name, "other");
    EXPECT_TRUE(library->edit(other, "renamed", "notes", std::vector<std::string>{"t"}));
    EXPECT_EQ(library->find("renamed")->tags, std::vector<std::string>{"t"});
    EXPECT_FALSE(library->edit(999999, "x", std::nullopt, std::nullopt));
    // An import with one name in use brings in nothing.
    std::vector<StoredDesign> batch = {storedOf(first.asked, "new one"),
                                       storedOf(first.asked, "renamed")};
    EXPECT_THROW(library->saveAll(batch, SaveMode::Refuse), LibraryError);
    EXPECT_FALSE(library->find("new one"));
    EXPECT_TRUE(library->remove(other));
    EXPECT_FALSE(library->remove(other));
    EXPECT_FALSE(library->find("renamed"));
    EXPECT_EQ(library->list({}).size(), 1u);
}

TEST(PostgresqlLibrary, BadDatabasesAreRefusedByNameWithoutThePasswordAndLeftAlone) {
    TRAFO_NEED_POSTGRESQL();
    PostgresqlServer server;
    const std::string foreign = server.newDatabase("foreign");
    server.sql("foreign", "CREATE TABLE designs (x integer); INSERT INTO designs VALUES (1)");
    const std::string newer = server.newDatabase("newer");
    openPostgresqlLibrary(newer, true);
    server.sql("newer", "UPDATE schema_version SET version = 2");
    const std::string empty = server.newDatabase("empty");
    // A password where libpq takes one, in the URL's user part and among its parameters.
    std::string withPassword = server.url("nosuchdb");
    withPassword.replace(withPassword.find(":///"), 4, "://trafo:hunter2@/");
    const std::string parameter = server.url("nosuchdb") + "&password=sw0rdfish";
    // One libpq cannot read, whose message quotes the bad part.
    const std::string unreadable = "postgresql://trafo:hunter2%zz@/x?host=/nonexistent";
    struct Case {
        std::string url;
        bool forWriting;
        const char* says;
    };
    for (const Case& c :
         {Case{foreign, true, "not a trafo design library"},
          Case{foreign, false, "not a trafo design library"}, Case{newer, true, "newer"},
          Case{newer, false, "newer"}, Case{empty, false, "no library"},
          Case{withPassword, true, "nosuchdb"}, Case{parameter, false, "nosuchdb"}}) {
        try {
            auto library = openPostgresqlLibrary(c.url, c.forWriting);
            ADD_FAILURE() << c.url << " was taken";
        } catch (const LibraryError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(withoutPassword(c.url)), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
            EXPECT_EQ(message.find("sw0rdfish"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(server.sql("foreign",
                         "SELECT string_agg(tablename, ',' ORDER BY tablename) FROM "
                         "pg_tables WHERE schemaname = 'public'"),
              "designs\n");
    EXPECT_EQ(server.sql("newer", "SELECT version FROM schema_version"), "2\n");
    EXPECT_EQ(server.sql("empty", "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"),
              "0\n");
}

}  // namespace
}  // namespace trafo
