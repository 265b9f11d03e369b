// The design library: designs kept with what they were asked for, what came out, a unique
// name, notes, tags and times. One interface; the SQLite store is the one there is.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "library/asked_design.h"

namespace trafo {

// A library fault: the text names the library's file (or what stands for it) and says what
// went wrong. The library is left as it was. Thrown in the library module and caught in the
// program: of default visibility, so that a module built with hidden symbols still gives its
// type to the program's handlers.
class [[gnu::visibility("default")]] LibraryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A design as kept. `number` is given by the library; `record` is the design JSON as `trafo
// design` printed it when it was saved.
struct StoredDesign {
    std::int64_t number = 0;
    std::string name;
    std::string notes;
    std::vector<std::string> tags;
    AskedDesign asked;
    std::string record;
    std::string programVersion;
    std::string created;   // UTC, "2024-05-01T10:00:00.000Z"
    std::string modified;  // the same form

    friend bool operator==(const StoredDesign&, const StoredDesign&) = default;
};

// A line of a list: what a table shows, without the record.
struct DesignSummary {
    std::int64_t number = 0;
    std::string name;
    std::vector<std::string> tags;
    int core = 0;
    double secondaryPower = 0;
    std::string status;  // the outcome's status ("accepted", "refused", ...)
    std::string created;
    std::string modified;
};

// Every given field narrows the list; none lists the whole library, by number.
struct DesignFilter {
    std::optional<std::string> nameContains;
    std::optional<std::string> tag;
    std::optional<int> core;
    std::optional<double> minPower;  // W, the secondary power
    std::optional<double> maxPower;
    std::optional<std::string> createdFrom;   // compared as text with `created`: a date or a time
    std::optional<std::string> createdUntil;  // a date alone covers its whole day
};

enum class SaveMode { Refuse, Replace };  // when the name is already in the library

class DesignLibrary {
  public:
    virtual ~DesignLibrary() = default;

    // What the library is, for messages: its file, or a URL without its password.
    virtual std::string where() const = 0;

    // Saves the design under design.name; its number, and created/modified when empty, are
    // the library's. A name in use is refused unless `mode` is Replace, which keeps the old
    // design's number and created time. Returns the number.
    virtual std::int64_t save(const StoredDesign& design, SaveMode mode) = 0;

    virtual std::vector<DesignSummary> list(const DesignFilter& filter) = 0;

    // By name; a text of digits alone that is no design's name is a number.
    virtual std::optional<StoredDesign> find(const std::string& nameOrNumber) = 0;

    // Changes what is given; the modified time is now. False when there is no such design.
    virtual bool edit(std::int64_t number, const std::optional<std::string>& name,
                      const std::optional<std::string>& notes,
                      const std::optional<std::vector<std::string>>& tags) = 0;

    virtual bool remove(std::int64_t number) = 0;

    // Every design, by number.
    virtual std::vector<StoredDesign> all() = 0;

    // Saves every design in one transaction: all or none. Numbers are the library's.
    virtual void saveAll(const std::vector<StoredDesign>& designs, SaveMode mode) = 0;
};

// Opening a library: a path of a SQLite file, or a URL. `forWriting` creates the file and its
// folder when missing; a library that does not exist is, for reading, LibraryMissing.
// openDesignLibrary is the store's (library_store, in the module trafo-library.so): the program
// opens a library through the module (app/library_module_loader.h).
class [[gnu::visibility("default")]] LibraryMissing : public LibraryError {
  public:
    using LibraryError::LibraryError;
};

std::unique_ptr<DesignLibrary> openDesignLibrary(const std::string& location, bool forWriting);

// $XDG_DATA_HOME/trafo/library.sqlite, else ~/.local/share/trafo/library.sqlite.
std::string defaultLibraryPath(const char* xdgDataHome, const char* home);

// True for a PostgreSQL URL (postgresql://... or postgres://...), which the PostgreSQL
// store takes; anything else is a SQLite file.
bool isPostgresqlLocation(const std::string& location);

// A URL with its password (user:PASSWORD@) left out, for messages.
std::string withoutPassword(const std::string& location);

// The current time in the form of `created`.
std::string currentUtcTime();

}  // namespace trafo
