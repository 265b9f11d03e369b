// `trafo library`: its verbs, each with its option table, on one library chosen by --library.
#include "app/library_command.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/design_command.h"
#include "app/library_documents.h"
#include "app/library_module_loader.h"
#include "app/library_view.h"
#include "app/settings.h"
#include "cli/command_line_text.h"
#include "cli/number_parser.h"
#include "cli/version.h"
#include "library/design_library.h"
#include "library/design_lines.h"
#include "library/library_text.h"
#include "library/recomputed_design.h"
#include "record_io/json_text.h"
#include "record_io/record_json_error.h"

namespace trafo {

namespace {

// Shared by --core, --min-power and --max-power of `list`, so that each refuses a text that is not
// a number in the same words.
const NumberRule kLibraryNumber{.notANumber = CLI_N_("\"%s\" neni cislo")};

// The slot stays empty unless the option is given, which lets the verbs tell "not given" from an
// empty text. The row keeps a reference to the slot, so the slot must outlive the table and the
// parsing.
OptionRow textRow(OptionSpec spec, std::optional<std::string>& slot) {
    OptionRow row;
    row.spec = spec;
    row.take = [&slot](const std::string& text) { slot = text; };
    return row;
}

// A flag has no text to take, so the row registers itself with CLI11, which writes straight into
// `slot` while parsing. The slot must live as long as the app does.
OptionRow flagRow(OptionSpec spec, bool& slot) {
    OptionRow row;
    row.spec = spec;
    row.kind = OptionKind::Custom;
    row.add = [&slot](CLI::App& app, const std::string& name, const std::string& help) {
        return app.add_flag(name, slot, help);
    };
    return row;
}

OptionRow libraryRow(std::optional<std::string>& slot) {
    return textRow({"--library", "PATH",
                    CLI_N_("knihovna navrhu, soubor SQLite nebo URL postgresql://...; vychozi: "
                           "$XDG_DATA_HOME/trafo/library.sqlite, jinak "
                           "~/.local/share/trafo/library.sqlite"),
                    "[--library PATH]"},
                   slot);
}

// The name has no dashes, so CLI11 reads it as a positional argument. Being required, it is filled
// in whenever the verb runs, and the run functions dereference it without a test.
OptionRow designRow(std::optional<std::string>& slot, const char* help) {
    OptionRow row = textRow({"design", "NAME|NUMBER", help, "NAME|NUMBER"}, slot);
    row.required = true;
    return row;
}

// A date, or a date and a time as the library keeps them: "2024-05-01", "2024-05-01T10:00".
std::string checkedDate(const char* option, const std::string& text) {
    // The length is tested first, so that positions 4 and 7 exist; position 10 is read only in a
    // text longer than ten characters. "2024-05-01" and "2024-05-01T10:00" pass, "1.5.2024" is too
    // short, and "2024-05-01 10:00" fails on the space where a T is needed.
    const bool date = text.size() >= 10 && std::isdigit(static_cast<unsigned char>(text[0])) &&
                      text[4] == '-' && text[7] == '-' && (text.size() == 10 || text[10] == 'T');
    if (!date) {
        throw std::invalid_argument(std::string(option) + ": " +
                                    filledIn(cliText("\"%s\" neni datum RRRR-MM-DD"), {text}));
    }
    // The text goes on unchanged, with its time if it has one.
    return text;
}

// Asks about standard output, where the tables are written, so a redirected list or diff counts as
// not on a terminal even when typed at one.
bool onTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

std::unique_ptr<DesignLibrary> openLibrary(const std::optional<std::string>& given,
                                           bool forWriting) {
    return openDesignLibraryThroughModule(libraryLocation(given), forWriting);
}

// Turns a missing design into a LibraryError, so the verbs that look one up need no test of their
// own. The name comes from the command line and is escaped before it goes into the message.
StoredDesign found(DesignLibrary& library, const std::string& design) {
    std::optional<StoredDesign> stored = library.find(design);
    if (!stored) {
        throw LibraryError(filledIn(cliText("knihovna %s: zadny navrh \"%s\""),
                                    {library.where(), escapedForTerminal(design)}));
    }
    return *stored;
}

// "-" reads standard input to its end. For a file, failure to open is an error naming the path, so
// that it is not mistaken for an empty file.
std::string fileText(const std::string& path) {
    if (path == "-") {
        std::ostringstream text;
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) throw LibraryError(filledIn(cliText("%s: nelze cist"), {path}));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// --- save ---------------------------------------------------------------------------------

struct SaveOptions {
    DesignOptions design;
    std::optional<std::string> from;
    std::optional<std::string> name;
    std::optional<std::string> notes;
    std::vector<std::string> tags;
    bool tagsGiven = false;
    bool replace = false;
};

// Takes the repeated values together in one call and notes that there were some. The flag is what
// lets `edit` leave the tags alone when no --tag is typed.
OptionRow tagsRow(std::vector<std::string>& tags, bool& given) {
    OptionRow row;
    row.spec = {"--tag", "TAG", CLI_N_("stitek navrhu; lze opakovat"), "[--tag TAG ...]"};
    row.kind = OptionKind::Repeated;
    row.takeAll = [&tags, &given](const std::vector<std::string>& values) {
        tags = values;
        given = true;
    };
    return row;
}

OptionTable saveTable(SaveOptions& options, std::optional<std::string>& library) {
    OptionTable table;
    // The rows are those of `trafo design`, so both commands read a design's options alike. They
    // are made optional, because --from can stand in for them; runSave then checks the needed ones
    // itself.
    for (OptionRow& row : designOptionTable(options.design)) {
        if (std::string_view(row.spec.name) == "--sheet") continue;
        row.required = false;
        table.push_back(std::move(row));
    }
    OptionRow name =
        textRow({"--name", "NAME", CLI_N_("jmeno navrhu v knihovne, jedinecne"), "--name NAME"},
                options.name);
    // Required, so runSave may dereference the name without a test.
    name.required = true;
    table.push_back(name);
    table.push_back(textRow({"--from", "FILE.json",
                             CLI_N_("navrh z JSON, jak ho vypise trafo design (- je standardni "
                                    "vstup), misto voleb navrhu"),
                             "[--from FILE.json]"},
                            options.from));
    table.push_back(
        textRow({"--notes", "TEXT", CLI_N_("poznamky k navrhu"), "[--notes TEXT]"}, options.notes));
    table.push_back(tagsRow(options.tags, options.tagsGiven));
    table.push_back(
        flagRow({"--replace", "", CLI_N_("nahradi navrh tehoz jmena; bez ni se takovy odmitne"),
                 "[--replace]"},
                options.replace));
    table.push_back(libraryRow(library));
    return table;
}

// Writes to standard error, so that the JSON or the number on standard output stays usable by
// other programs. A difference is only a notice: it does not change the exit status or stop the
// verb.
void report(const char* command, const std::vector<std::string>& differing) {
    if (differing.empty()) return;
    std::cerr << command << ": " << cliText("prepocitany navrh se lisi od ulozeneho v polich:");
    for (const std::string& field : differing) std::cerr << " " << field;
    std::cerr << "\n";
}

// Gets the record in one of two ways, from a JSON file or by designing from the options, and opens
// the library only once the record is complete. A refused option or an unreadable file therefore
// leaves the library untouched.
int runSave(const SaveOptions& options, const std::optional<std::string>& library) {
    StoredDesign design;
    design.name = *options.name;
    design.notes = options.notes.value_or("");
    design.tags = options.tags;
    design.programVersion = kTrafoVersion;
    const DesignOptions& asked = options.design;
    const bool anyDesignOption = asked.primaryVoltage || !asked.secondaries.empty() || asked.core ||
                                 asked.fluxDensity || asked.currentDensity;
    if (options.from) {
        // A design from a file already has its voltages, core and densities, so typing one of
        // these as well would leave two answers to the same question.
        if (anyDesignOption) {
            throw UsageError(cliText("volbu --from nelze spojit s volbami navrhu"));
        }
        // The file's text is stored as it stands. What was asked is read back out of it, and the
        // recomputed design serves only for the comparison below.
        design.record = fileText(*options.from);
        try {
            design.asked = askedOfDesignJson(design.record);
        } catch (const RecordJsonError& error) {
            // Puts the file's name before the message and changes the type to one that the
            // command's handler reports.
            throw LibraryError(*options.from + ": " + error.what());
        }
        report("trafo library save",
               differingFields(design.record, recomputeAsked(design.asked).json));
    } else {
        // Stands in for the required marks removed in saveTable. The first missing option in this
        // order is named: with only --primary given, the message is about --secondary.
        for (const auto& [given, name] :
             {std::pair{bool(asked.primaryVoltage), "--primary"},
              std::pair{!asked.secondaries.empty(), "--secondary"},
              std::pair{bool(asked.core), "--core"},
              std::pair{bool(asked.fluxDensity), "--flux-density"},
              std::pair{bool(asked.currentDensity), "--current-density"}}) {
            if (!given) {
                throw UsageError(filledIn(cliText("chybi volba %s (nebo --from)"), {name}));
            }
        }
        requireWindings(asked);
        design.asked = askedOf(asked);
        // Works on a copy, since the options are const. The materials may change the mains
        // settings, and the loss number kept with the design is the one after that change.
        MainsSettings mains = asked.mains;
        asked.materials.applyTo(mains);
        design.asked.lossNumber = mains.lossNumber;
        try {
            design.record = answerOfDesign(asked).json;
        } catch (const std::invalid_argument& error) {
            // A design refused for its values is the user's input at fault, so it is reported as a
            // usage error and not as a library error.
            throw UsageError(error.what());
        }
    }
    // Without --replace the library is told to refuse a name it already has.
    const std::int64_t number =
        openLibrary(library, true)
            ->save(design, options.replace ? SaveMode::Replace : SaveMode::Refuse);
    // The number can be given to show, diff, edit and remove in place of the name.
    std::cout << number << "\n";
    return 0;
}

// --- list ---------------------------------------------------------------------------------

struct ListOptions {
    DesignFilter filter;
    bool json = false;
};

// The rows write into options.filter by reference, so a filter that is not typed stays empty
// there. The number and date rows check their text while the command line is parsed, before a
// library is opened.
OptionTable listTable(ListOptions& options, std::optional<std::string>& library) {
    DesignFilter& filter = options.filter;
    OptionTable table;
    table.push_back(textRow(
        {"--name", "TEXT", CLI_N_("jen navrhy, jejichz jmeno obsahuje TEXT"), "[--name TEXT]"},
        filter.nameContains));
    table.push_back(
        textRow({"--tag", "TAG", CLI_N_("jen navrhy se stitkem TAG"), "[--tag TAG]"}, filter.tag));
    OptionRow core;
    core.spec = {"--core", "K", CLI_N_("jen navrhy na jadre K"), "[--core K]"};
    core.take = [&filter](const std::string& text) {
        filter.core = static_cast<int>(parseNumber("--core", text, kLibraryNumber));
    };
    table.push_back(core);
    OptionRow minPower;
    minPower.spec = {"--min-power", "W", CLI_N_("jen navrhy se sekundarnim vykonem aspon W"),
                     "[--min-power W]"};
    minPower.take = [&filter](const std::string& text) {
        filter.minPower = parseNumber("--min-power", text, kLibraryNumber);
    };
    table.push_back(minPower);
    OptionRow maxPower;
    maxPower.spec = {"--max-power", "W", CLI_N_("jen navrhy se sekundarnim vykonem nejvys W"),
                     "[--max-power W]"};
    maxPower.take = [&filter](const std::string& text) {
        filter.maxPower = parseNumber("--max-power", text, kLibraryNumber);
    };
    table.push_back(maxPower);
    OptionRow since;
    since.spec = {"--since", "DATE", CLI_N_("jen navrhy ulozene od DATE (RRRR-MM-DD, UTC)"),
                  "[--since DATE]"};
    since.take = [&filter](const std::string& text) {
        filter.createdFrom = checkedDate("--since", text);
    };
    table.push_back(since);
    OptionRow until;
    until.spec = {"--until", "DATE", CLI_N_("jen navrhy ulozene do DATE vcetne (RRRR-MM-DD, UTC)"),
                  "[--until DATE]"};
    until.take = [&filter](const std::string& text) {
        filter.createdUntil = checkedDate("--until", text);
    };
    table.push_back(until);
    table.push_back(flagRow({"--json", "", CLI_N_("seznam jako JSON misto tabulky"), "[--json]"},
                            options.json));
    table.push_back(libraryRow(library));
    return table;
}

// A library that does not exist yet is not an error here. The empty list still goes through the
// writer, so --json prints a document in that case too. Other library errors pass on to the
// command's handler.
int runList(const ListOptions& options, const std::optional<std::string>& library) {
    std::vector<DesignSummary> designs;
    try {
        designs = openLibrary(library, false)->list(options.filter);
    } catch (const LibraryMissing&) {
        // No library yet: nothing saved, an empty list.
    }
    if (options.json) {
        writeListJson(std::cout, designs);
    } else {
        writeListTable(std::cout, designs, onTerminal());
    }
    return 0;
}

// --- show, diff, edit, remove --------------------------------------------------------------

struct ShowOptions {
    std::optional<std::string> design;
    bool table = false;
    bool recomputed = false;
    LibraryDocuments documents;
};

// --table and --recomputed choose what goes to standard output; --sheet and --report each add a
// file next to it.
OptionTable showTable(ShowOptions& options, std::optional<std::string>& library) {
    return {
        designRow(options.design, CLI_N_("navrh: jeho jmeno nebo cislo")),
        flagRow({"--table", "", CLI_N_("navrh jako tabulka misto JSON"), "[--table]"},
                options.table),
        flagRow({"--recomputed", "", CLI_N_("vypise navrh prepocitany touto verzi misto ulozeneho"),
                 "[--recomputed]"},
                options.recomputed),
        textRow({"--sheet", "FILE.pdf",
                 CLI_N_("zapise take list vinuti navrhu do FILE.pdf, jako trafo design --sheet"),
                 "[--sheet FILE.pdf]"},
                options.documents.sheet),
        textRow({"--report", "FILE.pdf",
                 CLI_N_("zapise take tistenou zpravu navrhu do FILE.pdf, datovanou dnem ulozeni"),
                 "[--report FILE.pdf]"},
                options.documents.report),
        libraryRow(library),
    };
}

// Recomputes the design on every run, even when the stored record is what gets printed, because
// the comparison needs it. The exit status is that of writing the documents.
int runShow(const ShowOptions& options, const std::optional<std::string>& library) {
    // Done first, so that a bad --sheet or --report ends the verb before anything is read or
    // printed.
    checkLibraryDocuments(options.documents);
    const StoredDesign design = found(*openLibrary(library, false), *options.design);
    const std::string computed = recomputeAsked(design.asked).json;
    report("trafo library show", differingFields(design.record, computed));
    if (options.table) {
        // The table is made from the stored design, so --recomputed has no effect together with
        // --table.
        writeDesignTable(std::cout, design, onTerminal());
    } else {
        std::cout << (options.recomputed ? computed : design.record);
    }
    return writeLibraryDocuments("trafo library show", design, options.documents);
}

struct DiffOptions {
    std::optional<std::string> first;
    std::optional<std::string> second;
    bool all = false;
};

OptionTable diffTable(DiffOptions& options, std::optional<std::string>& library) {
    OptionRow second = designRow(options.second, CLI_N_("druhy navrh: jmeno nebo cislo"));
    // CLI11 refuses two options of one name in the same command, so the second positional needs a
    // name other than "design".
    second.spec.name = "other";
    return {
        designRow(options.first, CLI_N_("prvni navrh: jmeno nebo cislo")),
        second,
        flagRow({"--all", "", CLI_N_("i pole, ktera se nelisi"), "[--all]"}, options.all),
        libraryRow(library),
    };
}

int runDiff(const DiffOptions& options, const std::optional<std::string>& library) {
    // One opened library serves both lookups; the two designs may be named in different ways, one
    // by name and one by number.
    const std::unique_ptr<DesignLibrary> opened = openLibrary(library, false);
    writeDesignDiff(std::cout, found(*opened, *options.first), found(*opened, *options.second),
                    options.all, onTerminal());
    return 0;
}

struct EditOptions {
    std::optional<std::string> design;
    std::optional<std::string> name;
    std::optional<std::string> notes;
    std::vector<std::string> tags;
    bool tagsGiven = false;
};

OptionTable editTable(EditOptions& options, std::optional<std::string>& library) {
    // The same row as for `save`, with a help text saying that the given tags replace the old ones
    // instead of adding to them.
    OptionRow tags = tagsRow(options.tags, options.tagsGiven);
    tags.spec.help = CLI_N_("novy stitek; dane stitky nahradi dosavadni; lze opakovat");
    return {
        designRow(options.design, CLI_N_("navrh: jeho jmeno nebo cislo")),
        textRow({"--name", "NAME", CLI_N_("nove jmeno navrhu"), "[--name NAME]"}, options.name),
        textRow({"--notes", "TEXT", CLI_N_("nove poznamky"), "[--notes TEXT]"}, options.notes),
        tags,
        libraryRow(library),
    };
}

// Looks the design up by name or number, then edits it by its number, which does not depend on the
// name being changed. A name or notes not typed are passed on empty, as not given.
int runEdit(const EditOptions& options, const std::optional<std::string>& library) {
    const std::unique_ptr<DesignLibrary> opened = openLibrary(library, true);
    const StoredDesign design = found(*opened, *options.design);
    // Typing --tag a --tag b passes the list {a, b}; typing no --tag passes nullopt. An empty list
    // would not tell "leave them" from "no tags".
    opened->edit(design.number, options.name, options.notes,
                 options.tagsGiven ? std::optional(options.tags) : std::nullopt);
    return 0;
}

struct RemoveOptions {
    std::optional<std::string> design;
};

OptionTable removeTable(RemoveOptions& options, std::optional<std::string>& library) {
    return {designRow(options.design, CLI_N_("navrh: jeho jmeno nebo cislo")), libraryRow(library)};
}

int runRemove(const RemoveOptions& options, const std::optional<std::string>& library) {
    const std::unique_ptr<DesignLibrary> opened = openLibrary(library, true);
    // An unknown design makes found() throw, so remove() is called only with the number of a
    // design that was there.
    opened->remove(found(*opened, *options.design).number);
    return 0;
}

// --- export, import -------------------------------------------------------------------------

struct ExportOptions {
    std::optional<std::string> output;
};

OptionTable exportTable(ExportOptions& options, std::optional<std::string>& library) {
    return {
        textRow({"--output", "FILE", CLI_N_("kam zapsat radky JSON; vychozi: standardni vystup"),
                 "[--output FILE]"},
                options.output),
        libraryRow(library)};
}

// A library that does not exist yet gives no lines, and with --output an empty file.
int runExport(const ExportOptions& options, const std::optional<std::string>& library) {
    std::vector<StoredDesign> designs;
    try {
        designs = openLibrary(library, false)->all();
    } catch (const LibraryMissing&) {
    }
    // All lines are made in memory before the output is opened. Opening it truncates the file, so
    // a failure while reading or converting the designs leaves an earlier export as it was.
    std::ostringstream lines;
    for (const StoredDesign& design : designs) lines << designToJsonLine(design) << "\n";
    if (!options.output) {
        std::cout << lines.str();
        return 0;
    }
    std::ofstream file(*options.output, std::ios::binary | std::ios::trunc);
    file << lines.str();
    // Closed before the test, because buffered data may be written only now, and a full disk would
    // show up at this point. The one test below covers opening, writing and closing.
    file.close();
    if (!file) throw LibraryError(filledIn(cliText("%s: nelze zapsat"), {*options.output}));
    return 0;
}

struct ImportOptions {
    std::optional<std::string> input;
    bool replace = false;
};

OptionTable importTable(ImportOptions& options, std::optional<std::string>& library) {
    OptionRow input =
        textRow({"file", "FILE", CLI_N_("radky JSON, jak je zapise export (- je standardni vstup)"),
                 "FILE"},
                options.input);
    input.required = true;
    return {input,
            flagRow({"--replace", "", CLI_N_("nahradi navrhy tehoz jmena; bez ni se odmitnou"),
                     "[--replace]"},
                    options.replace),
            libraryRow(library)};
}

// Reads and parses all lines before the library is opened and hands them over in one call. A bad
// line, even the last, therefore stops the import with nothing saved.
int runImport(const ImportOptions& options, const std::optional<std::string>& library) {
    std::istringstream lines(fileText(*options.input));
    std::vector<StoredDesign> designs;
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        if (line.empty()) continue;
        try {
            designs.push_back(designFromJsonLine(line));
        } catch (const LibraryError& error) {
            throw LibraryError(*options.input + cliText(", radek ") + std::to_string(lineNumber) +
                               ": " + error.what());
        }
    }
    openLibrary(library, true)
        ->saveAll(designs, options.replace ? SaveMode::Replace : SaveMode::Refuse);
    return 0;
}

// --- the verbs together ----------------------------------------------------------------------

struct LibraryCommand {
    std::optional<std::string> library;
    SaveOptions save;
    ListOptions list;
    ShowOptions show;
    DiffOptions diff;
    EditOptions edit;
    RemoveOptions remove;
    ExportOptions exportOptions;
    ImportOptions import;
};

struct Verb {
    // Points to a subcommand owned by the `library` app, so a Verb must not be used after that app
    // is gone.
    CLI::App* app;
    std::function<int()> run;
};

// Makes the subcommand, its options and its usage line from one table, so the help cannot differ
// from what is parsed.
Verb addVerb(CLI::App& library, const char* name, const char* description, const OptionTable& table,
             std::function<int()> run) {
    CLI::App& verb = *library.add_subcommand(name, description);
    addOptionTable(verb, table);
    for (CLI::Option* option : verb.get_options()) {
        // "Options" is CLI11's default group. Only options left in it are moved under the
        // translated heading; those with a group of their own keep it.
        if (option->get_group() == "Options") option->group(cliText("Volby"));
    }
    setSynopsis(verb, {synopsisLine(std::string("trafo library ") + name, table)});
    return {&verb, std::move(run)};
}

}  // namespace

// A given --library wins and is passed on as typed, path or URL. Otherwise the default is worked
// out from the environment as it was at the program's start.
std::string libraryLocation(const std::optional<std::string>& given) {
    if (given) return *given;
    const Environment& environment = Environment::atStart();
    return defaultLibraryPath(environment.get("XDG_DATA_HOME"), environment.get("HOME"));
}

// The --save row must stay first: exploreSaveRows replaces the description of front() with its
// own. The rows refer into `save`, which must outlive them.
OptionTable librarySaveRows(LibrarySave& save) {
    return {
        // Not in the usage line, which stays the design's own.
        textRow({"--save", "NAME", CLI_N_("ulozi navrh do knihovny pod jmenem NAME"), ""},
                save.name),
        flagRow({"--replace", "", CLI_N_("s --save: nahradi navrh tehoz jmena"), ""}, save.replace),
        [&save] {
            // The shared row would add [--library PATH] to the usage line of the design, so its
            // synopsis is emptied.
            OptionRow row = libraryRow(save.library);
            row.spec.synopsis = "";
            return row;
        }(),
    };
}

// Must be called only when --save was given, since the name is dereferenced at once. A library or
// module failure becomes a message and an exit status, so the caller, whose answer is already
// computed, needs no handler for them. Notes and tags are left empty.
int saveComputedDesign(const char* command, const LibrarySave& save, const AskedDesign& asked,
                       const std::string& answer) {
    StoredDesign design;
    design.name = *save.name;
    design.asked = asked;
    design.record = answer;
    design.programVersion = kTrafoVersion;
    try {
        openDesignLibraryThroughModule(libraryLocation(save.library), true)
            ->save(design, save.replace ? SaveMode::Replace : SaveMode::Refuse);
    } catch (const LibraryError& error) {
        std::cerr << command << ": --save: " << error.what() << "\n";
        return kExitRuntimeError;
    } catch (const ModuleUnavailable& error) {
        std::cerr << command << ": --save: " << error.what() << "\n";
        return kExitRuntimeError;
    }
    return 0;
}

Subcommand addLibraryCommand(CLI::App& program) {
    // Shared, because the functions returned below run after this one has ended. Each of them
    // holds a share, so the parsed options live as long as either does.
    auto command = std::make_shared<LibraryCommand>();
    CLI::App& library = *program.add_subcommand(
        "library", cliText("knihovna navrhu: ulozit, vypsat, ukazat, porovnat, upravit,\n"
                           "vyvezt a dovezt navrhy; navrh se hleda jmenem nebo cislem."));
    // CLI11 then demands exactly one verb on the command line.
    library.require_subcommand(1);
    // The verbs and their options are made only when the command line names the library.
    auto verbs = std::make_shared<std::vector<Verb>>();
    setSynopsis(library, {"trafo library save|list|show|diff|edit|export|import|remove ..."});
    setExamples(library,
                {"trafo library save --name worked --primary 230 --secondary 12,1 --core 15 "
                 "--flux-density 1.16 --current-density 3.5",
                 "trafo library list --core 15 --min-power 10", "trafo library show worked",
                 "trafo library diff worked 2", "trafo library export --output designs.jsonl"});
    return Subcommand{
        &library,
        [command, verbs] {
            // Finds the verb that was parsed and returns its status. A library or module failure
            // is reported here for all verbs, under the verb's own name.
            for (const Verb& verb : *verbs) {
                if (!verb.app->parsed()) continue;
                try {
                    return verb.run();
                } catch (const LibraryError& error) {
                    std::cerr << "trafo library " << verb.app->get_name() << ": " << error.what()
                              << "\n";
                    return kExitRuntimeError;
                } catch (const ModuleUnavailable& error) {
                    std::cerr << "trafo library " << verb.app->get_name() << ": " << error.what()
                              << "\n";
                    return kExitRuntimeError;
                }
            }
            // Reached only when no verb was parsed, for instance when the list of verbs is still
            // empty.
            return kExitUsage;
        },
        [&library, command, verbs] {
            // The verbs keep plain references into the command's storage. They stay valid because
            // the running function above holds `command` together with `verbs`.
            LibraryCommand& c = *command;
            std::optional<std::string>& where = c.library;
            *verbs = {
                addVerb(library, "save", cliText("ulozi navrh z voleb trafo design nebo z JSON"),
                        saveTable(c.save, where), [&c] { return runSave(c.save, c.library); }),
                addVerb(library, "list", cliText("vypise navrhy knihovny, s filtry"),
                        listTable(c.list, where), [&c] { return runList(c.list, c.library); }),
                addVerb(library, "show",
                        cliText("ukaze navrh jako JSON (jak ho vypise trafo design)"),
                        showTable(c.show, where), [&c] { return runShow(c.show, c.library); }),
                addVerb(library, "diff", cliText("porovna dva navrhy vedle sebe"),
                        diffTable(c.diff, where), [&c] { return runDiff(c.diff, c.library); }),
                addVerb(library, "edit", cliText("zmeni jmeno, poznamky a stitky navrhu"),
                        editTable(c.edit, where), [&c] { return runEdit(c.edit, c.library); }),
                addVerb(library, "export", cliText("vyveze knihovnu jako radky JSON"),
                        exportTable(c.exportOptions, where),
                        [&c] { return runExport(c.exportOptions, c.library); }),
                addVerb(library, "import", cliText("doveze radky JSON do knihovny, vse nebo nic"),
                        importTable(c.import, where),
                        [&c] { return runImport(c.import, c.library); }),
                addVerb(library, "remove", cliText("odstrani navrh z knihovny"),
                        removeTable(c.remove, where),
                        [&c] { return runRemove(c.remove, c.library); }),
            };
        }};
}

}  // namespace trafo
