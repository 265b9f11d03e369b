// The SQLite design library in-process: designs saved, listed, found and recomputed equal to
// what was saved; export and import exact to the bit; hostile and invalid texts; bad files
// refused and left as they were.
#include "library/sqlite_library.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "english_texts.h"
#include "library/design_library.h"
#include "library/design_lines.h"
#include "library/recomputed_design.h"
#include "random_designs.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

// The refusals are read in English.
const ::testing::Environment* const kEnglish =
    ::testing::AddGlobalTestEnvironment(new testing::EnglishTexts);

using testing::ScratchFolder;

StoredDesign storedOf(const AskedDesign& asked, const std::string& name) {
    StoredDesign design;
    design.name = name;
    design.asked = asked;
    design.record = computeDesign(asked).json;
    design.programVersion = "test";
    return design;
}

TEST(SqliteLibrary, RandomDesignsComeBackWholeAndRecomputeTheSame) {
    ScratchFolder folder("library");
    const std::string path = (folder / "sub" / "library.sqlite").string();
    std::mt19937 random(29);
    std::vector<StoredDesign> saved;
    {
        auto library = openDesignLibrary(path, true);
        for (int i = 0; i < 1000; ++i) {
            saved.push_back(storedOf(testing::randomAsked(random), "design-" + std::to_string(i)));
            saved.back().tags = {i % 2 == 0 ? "even" : "odd"};
        }
        library->saveAll(saved, SaveMode::Refuse);
    }
    auto library = openDesignLibrary(path, false);
    const std::vector<DesignSummary> list = library->list({});
    ASSERT_EQ(list.size(), saved.size());
    std::set<std::string> statuses;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const std::optional<StoredDesign> found = library->find(saved[i].name);
        ASSERT_TRUE(found) << saved[i].name;
        EXPECT_EQ(found->asked, saved[i].asked);
        EXPECT_EQ(found->record, saved[i].record);
        EXPECT_EQ(found->tags, saved[i].tags);
        EXPECT_EQ(list[i].name, saved[i].name);
        const ComputedDesign again = computeDesign(found->asked);
        EXPECT_TRUE(differingFields(found->record, again.json).empty()) << saved[i].name;
        statuses.insert(list[i].status);
    }
    // Accepted and refused designs both went through.
    EXPECT_TRUE(statuses.contains("accepted"));
    EXPECT_GT(statuses.size(), 1u);
    DesignFilter even;
    even.tag = "even";
    EXPECT_EQ(library->list(even).size(), 500u);
}

TEST(SqliteLibrary, ExportAndImportAreExactToTheBit) {
    ScratchFolder folder("library");
    std::mt19937 random(7);
    auto first = openDesignLibrary((folder / "a.sqlite").string(), true);
    for (int i = 0; i < 100; ++i) {
        StoredDesign design = storedOf(testing::randomAsked(random), "d" + std::to_string(i));
        design.notes = "line one\nline \"two\"";
        first->save(design, SaveMode::Refuse);
    }
    // A value that only survives as bits: a negative zero in what was asked.
    StoredDesign zero = storedOf(testing::randomAsked(random), "negative zero");
    zero.asked.secondaries[0].current = -0.0;
    zero.record = computeDesign(zero.asked).json;
    first->save(zero, SaveMode::Refuse);
    std::vector<StoredDesign> exported;
    std::string lines;
    for (const StoredDesign& design : first->all()) lines += designToJsonLine(design) + "\n";
    std::istringstream input(lines);
    for (std::string line; std::getline(input, line);) exported.push_back(designFromJsonLine(line));
    auto second = openDesignLibrary((folder / "b.sqlite").string(), true);
    second->saveAll(exported, SaveMode::Refuse);
    const std::vector<StoredDesign> original = first->all();
    const std::vector<StoredDesign> imported = second->all();
    ASSERT_EQ(imported.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(designToJsonLine(imported[i]), designToJsonLine(original[i]));
        EXPECT_EQ(imported[i].record, original[i].record) << original[i].name;
        EXPECT_TRUE(imported[i] == original[i]) << original[i].name;
    }
    const StoredDesign back = *second->find("negative zero");
    EXPECT_TRUE(std::signbit(back.asked.secondaries[0].current));
}

TEST(SqliteLibrary, NamesNotesAndTagsAreDataAsGiven) {
    ScratchFolder folder("library");
    auto library = openDesignLibrary((folder / "l.sqlite").string(), true);
    const AskedDesign asked = testing::randomAsked(*std::make_unique<std::mt19937>(3));
    const std::vector<std::string> texts = {
        "it's \"quoted\"",
        "x'); DROP TABLE designs; --",
        "%_* ? ?1 :name @a $b \\ ; --",
        std::string(10000, 'n'),
        "Příliš žluťoučký kůň \xf0\x9f\x94\x8c",
        "tab\there\nnew line \x1b[31m",
    };
    for (const std::string& text : texts) {
        StoredDesign design = storedOf(asked, text);
        design.notes = text + text;
        design.tags = {text, "second"};
        library->save(design, SaveMode::Refuse);
        const StoredDesign found = *library->find(text);
        EXPECT_EQ(found.name, text);
        EXPECT_EQ(found.notes, text + text);
        EXPECT_EQ(found.tags, design.tags);
    }
    EXPECT_EQ(library->list({}).size(), texts.size());
    DesignFilter meta;
    meta.nameContains = "%_*";
    EXPECT_EQ(library->list(meta).size(), 1u);
    for (const std::string bad : {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80"}) {
        EXPECT_THROW(library->save(storedOf(asked, bad), SaveMode::Refuse), LibraryError);
        StoredDesign notes = storedOf(asked, "fine");
        notes.notes = bad;
        EXPECT_THROW(library->save(notes, SaveMode::Refuse), LibraryError);
    }
    EXPECT_EQ(library->list({}).size(), texts.size());
}

TEST(SqliteLibrary, NamesAreUniqueUnlessReplaced) {
    ScratchFolder folder("library");
    auto library = openDesignLibrary((folder / "l.sqlite").string(), true);
    std::mt19937 random(5);
    const StoredDesign first = storedOf(testing::randomAsked(random), "same");
    const std::int64_t number = library->save(first, SaveMode::Refuse);
    StoredDesign second = storedOf(testing::randomAsked(random), "same");
    EXPECT_THROW(library->save(second, SaveMode::Refuse), LibraryError);
    EXPECT_EQ(library->find("same")->record, first.record);
    EXPECT_EQ(library->save(second, SaveMode::Replace), number);
    EXPECT_EQ(library->find("same")->record, second.record);
    EXPECT_EQ(library->find(std::to_string(number))->name, "same");
    // A rename onto a name in use is refused; the design keeps its name.
    const std::int64_t other = library->save(storedOf(first.asked, "other"), SaveMode::Refuse);
    EXPECT_THROW(library->edit(other, "same", std::nullopt, std::nullopt), LibraryError);
    EXPECT_TRUE(library->edit(other, "renamed", "notes", std::vector<std::string>{"t"}));
    EXPECT_EQ(library->find("renamed")->tags, std::vector<std::string>{"t"});
    EXPECT_TRUE(library->remove(other));
    EXPECT_FALSE(library->find("renamed"));
}

TEST(SqliteLibrary, FiltersNarrowTheList) {
    ScratchFolder folder("library");
    auto library = openDesignLibrary((folder / "l.sqlite").string(), true);
    std::mt19937 random(11);
    std::vector<StoredDesign> designs;
    for (int i = 0; i < 200; ++i)
        designs.push_back(storedOf(testing::randomAsked(random), "n" + std::to_string(i)));
    library->saveAll(designs, SaveMode::Refuse);
    const std::vector<DesignSummary> all = library->list({});
    DesignFilter filter;
    filter.core = 15;
    filter.minPower = 10;
    filter.maxPower = 100;
    std::size_t expected = 0;
    for (const DesignSummary& d : all)
        expected += d.core == 15 && d.secondaryPower >= 10 && d.secondaryPower <= 100;
    EXPECT_EQ(library->list(filter).size(), expected);
    // A power range holds its ends: a design's own power as either end keeps it.
    const double power = all.front().secondaryPower;
    DesignFilter exactly;
    exactly.minPower = power;
    exactly.maxPower = power;
    std::size_t same = 0;
    for (const DesignSummary& d : all) same += d.secondaryPower == power;
    EXPECT_EQ(library->list(exactly).size(), same);
    EXPECT_GE(same, 1u);
    DesignFilter today;
    today.createdFrom = currentUtcTime().substr(0, 10);
    today.createdUntil = currentUtcTime().substr(0, 10);
    EXPECT_EQ(library->list(today).size(), all.size());
    DesignFilter before;
    before.createdUntil = "2000-01-01";
    EXPECT_TRUE(library->list(before).empty());
}

std::string bytesOf(const std::string& path) {
    return testing::readFile(path);
}

void makeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(SqliteLibrary, BadFilesAreRefusedByNameAndLeftAsTheyWere) {
    ScratchFolder folder("library");
    const std::string text = (folder / "notes.txt").string();
    std::ofstream(text) << "not a database, only text\n";
    const std::string foreign = (folder / "foreign.sqlite").string();
    makeDatabase(foreign, "CREATE TABLE t (x); INSERT INTO t VALUES (1)");
    const std::string newer = (folder / "newer.sqlite").string();
    openDesignLibrary(newer, true);
    makeDatabase(newer, "UPDATE schema_version SET version = 2");
    const std::string readOnly = (folder / "readonly.sqlite").string();
    openDesignLibrary(readOnly, true)
        ->save(storedOf(askedOnStoredCatalogue(), "x"), SaveMode::Refuse);
    ::chmod(readOnly.c_str(), 0444);
    struct Case {
        std::string path;
        bool forWriting;
        const char* says;
    };
    for (const Case& c :
         {Case{text, true, "not a trafo design library"},
          Case{text, false, "not a trafo design library"},
          Case{foreign, true, "not a trafo design library"}, Case{newer, true, "newer"},
          Case{newer, false, "newer"}, Case{readOnly, true, "read-only"}}) {
        const std::string before = bytesOf(c.path);
        try {
            auto library = openDesignLibrary(c.path, c.forWriting);
            library->save(storedOf(askedOnStoredCatalogue(), "y"), SaveMode::Refuse);
            ADD_FAILURE() << c.path << " was taken";
        } catch (const LibraryError& error) {
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
        EXPECT_EQ(bytesOf(c.path), before) << c.path;
    }
    // The read-only library is still read.
    EXPECT_EQ(openDesignLibrary(readOnly, false)->list({}).size(), 1u);
}

TEST(LibraryLocation, PasswordsNeverShowAndPostgresqlIsRefusedForNow) {
    EXPECT_EQ(withoutPassword("postgresql://user:s3cret@host:5432/db"),
              "postgresql://user:***@host:5432/db");
    EXPECT_EQ(withoutPassword("postgresql://host/db?user=u&password=s3cret&x=1"),
              "postgresql://host/db?user=u&password=***&x=1");
    EXPECT_EQ(withoutPassword("/a/b:c@d.sqlite"), "/a/b:c@d.sqlite");
    try {
        openDesignLibrary("postgresql://user:s3cret@host/db", true);
        ADD_FAILURE();
    } catch (const LibraryError& error) {
        EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("PostgreSQL"), std::string::npos);
    }
    EXPECT_EQ(defaultLibraryPath("/x/data", "/home/u"), "/x/data/trafo/library.sqlite");
    EXPECT_EQ(defaultLibraryPath("relative", "/home/u"),
              "/home/u/.local/share/trafo/library.sqlite");
    EXPECT_EQ(defaultLibraryPath(nullptr, "/home/u"), "/home/u/.local/share/trafo/library.sqlite");
}

TEST(RecomputedDesign, NamesTheFieldsThatDiffer) {
    std::mt19937 random(1);
    AskedDesign asked = testing::randomAsked(random);
    asked.core = 15;
    asked.fluxDensity = 1.16;
    asked.currentDensity = 3.5;
    asked.primaryVoltage = 230;
    asked.secondaries = {{12, 1}};
    const std::string stored = computeDesign(asked).json;
    asked.secondaries[0].voltage = 12.5;
    const std::vector<std::string> fields = differingFields(stored, computeDesign(asked).json);
    EXPECT_NE(std::find(fields.begin(), fields.end(), "windings[1].voltage"), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), "secondaryPower"), fields.end());
    EXPECT_EQ(std::find(fields.begin(), fields.end(), "coreNumber"), fields.end());
    EXPECT_TRUE(differingFields(stored, stored).empty());
}

}  // namespace
}  // namespace trafo
