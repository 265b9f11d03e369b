// The program-wide part of the command line: help layout, version, usage errors, output check.
#include "cli/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>

#include "cli/command_line_text.h"
#include "cli/mains_options.h"
#include "cli/option_table.h"
#include "cli/version.h"

namespace trafo {

namespace {

// Usage lines are kept beside the Apps, keyed by address, so an App must stay at the same address
// once setSynopsis has been called for it. usageLines and synopsisOf look the lines up here.
std::map<const CLI::App*, std::vector<std::string>>& synopses() {
    static std::map<const CLI::App*, std::vector<std::string>> table;
    return table;
}

// The App's usage lines; the program's own are followed by each subcommand's first.
std::vector<std::string> usageLines(const CLI::App& app) {
    std::vector<std::string> lines;
    if (const auto found = synopses().find(&app); found != synopses().end()) lines = found->second;
    if (app.get_parent() == nullptr) {
        // The empty filter makes CLI11 return the declared subcommands; without an argument it
        // would return those found on the command line, as chosenApp needs.
        for (const CLI::App* subcommand : app.get_subcommands({})) {
            const auto found = synopses().find(subcommand);
            if (found != synopses().end() && !found->second.empty()) {
                lines.push_back(found->second.front());
            }
        }
        lines.push_back("trafo --help | --version | COMMAND --help");
    }
    return lines;
}

constexpr std::size_t kHelpColumn = 30;
constexpr std::size_t kHelpWidth = 100;

// A usage line in lines of at most `width` characters, broken only between options (never
// inside [...] or "..."); a continuation lines up with the first option.
std::string wrappedUsage(const std::string& line, std::size_t lead, std::size_t width) {
    std::vector<std::size_t> breaks;  // blanks a line may end at
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') quoted = !quoted;
        // Within quotes blanks and brackets have no meaning, so the blank between date and time in
        // the --clock value is no break.
        if (quoted) continue;
        if (c == '[') ++depth;
        if (c == ']') --depth;
        // A blank counts only before '[' or '-', which keeps an option together with its value:
        // "--keys FILE|-" has no break before FILE.
        if (c == ' ' && depth == 0 && i + 1 < line.size() &&
            (line[i + 1] == '[' || line[i + 1] == '-')) {
            breaks.push_back(i);
        }
    }
    // For "trafo [--window]" the first option starts at 6. With a label of 9 characters
    // continuation lines are indented by 15 and have 85 of the 100 columns left, while the first
    // line has 91.
    const std::size_t firstOption = breaks.empty() ? 0 : breaks.front() + 1;
    const std::string indent(lead + firstOption, ' ');
    std::string out;
    std::size_t start = 0;
    std::size_t room = width - lead;
    for (std::size_t k = 0; k < breaks.size(); ++k) {
        const std::size_t next = k + 1 < breaks.size() ? breaks[k + 1] : line.size();
        // The piece after break k ends at `next`; if it would overrun the room, the line ends at
        // break k. A single piece longer than the room is left whole, and the test against `start`
        // prevents an empty line.
        if (next - start > room && breaks[k] > start) {
            out += line.substr(start, breaks[k] - start) + "\n" + indent;
            start = breaks[k] + 1;
            room = width - indent.size();
        }
    }
    return out + line.substr(start);
}

// Used for both the help page and usage errors, so the two show the same lines.
std::string usageText(const CLI::App& app) {
    std::string text;
    // TRANSLATORS: the usage lines follow it; they are indented by its length
    const std::string label = cliText("pouziti: ");
    const std::vector<std::string> lines = usageLines(app);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? label : std::string(label.size(), ' ')) +
                wrappedUsage(lines[i], label.size(), kHelpWidth) + "\n";
    }
    return text;
}

// Words of `text` in lines of at most `width` characters; a line break in it stays.
std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Each input line after the first output begins a new line, which keeps the breaks written
        // in the text. Blanks are not kept as typed: the words are read one by one and joined by
        // single ones.
        if (!out.empty()) out += '\n';
        lineLength = 0;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            // The 1 is the blank before the word. At the start of a line a word goes in whatever
            // its length, so one longer than the width overruns instead of being cut.
            if (lineLength > 0 && lineLength + 1 + word.size() > width) {
                out += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            out += word;
            lineLength += word.size();
        }
    }
    return out;
}

// The heading of the arguments given without an option name.
constexpr const char* kPositionalsGroup = CLI_N_("Argumenty");

// Replaces CLI11's usage line with the program's own synopsis and wraps option descriptions to the
// help width. The labels are translated in the constructor, so the language must be settled before
// makeProgramApp is called.
class HelpFormatter : public CLI::Formatter {
  public:
    HelpFormatter() {
        column_width(kHelpColumn);
        label("REQUIRED", cliText("(povinna)"));
        label("Positionals", cliText(kPositionalsGroup));
    }
    std::string make_usage(const CLI::App* app, std::string) const override {
        return usageText(*app);
    }
    std::string make_option_desc(const CLI::Option* option) const override {
        // 100 - 30 - 2 leaves 68 characters for the description column.
        return wrapped(option->get_description(), kHelpWidth - kHelpColumn - 2);
    }
    std::string make_description(const CLI::App* app) const override {
        const std::string description = app->get_description();
        return description.empty() ? std::string{} : description + "\n\n";
    }
};

// The App in which parsing ended: the last subcommand chosen, else the program.
const CLI::App& chosenApp(const CLI::App& program) {
    const CLI::App* app = &program;
    // Descends one level at a time through the subcommands that were parsed: for "trafo library
    // save" it ends at save. Taking the front one is enough, since the program accepts at most one
    // subcommand.
    for (auto chosen = app->get_subcommands(); !chosen.empty(); chosen = app->get_subcommands()) {
        app = chosen.front();
    }
    return *app;
}

// Counts the insertions, deletions and substitutions that turn a into b, keeping just one row of
// the usual table. After pass i, row[j] is the distance between the first i characters of a and
// the first j of b.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal neighbour.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The App's long option nearest to `word`, if one is near enough to be a slip of the hand.
std::string nearMiss(const CLI::App& app, const std::string& word) {
    std::string best;
    // With the strict comparison below, a name must be at most 2 edits away. "--widnow" is 2 from
    // "--window", as swapping two letters costs two substitutions, so it is still suggested. On a
    // tie the option found first stays.
    std::size_t bestDistance = 3;
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            // CLI11 gives long names without their dashes, so they are put back before comparing
            // with the word as typed.
            const std::size_t distance = editDistance(word, "--" + name);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = "--" + name;
            }
        }
    }
    return best;
}

// CLI11's text, in this program's words where it has its own.
std::string usageMessage(const CLI::ParseError& error, const CLI::App& program) {
    const CLI::App& app = chosenApp(program);
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        std::vector<std::string> extras = program.remaining();
        // The walk goes from the innermost App outwards and overwrites as it goes. Words left over
        // in a subcommand thus take precedence over the program's own, and an outer subcommand's
        // over an inner one's.
        for (const CLI::App* sub = &app; sub != &program; sub = sub->get_parent()) {
            if (!sub->remaining().empty()) extras = sub->remaining();
        }
        if (!extras.empty()) {
            const std::string& word = extras.front();
            // A lone "-" is reported as a superfluous argument, not as an option.
            if (word.size() > 1 && word[0] == '-') {
                // The value is cut off before the search, since its characters would count as
                // edits: "--widnow=1" is looked up as "--widnow". The message still shows the word
                // as typed.
                const std::string near = nearMiss(app, word.substr(0, word.find('=')));
                if (near.empty()) return filledIn(cliText("neznama volba %s"), {word});
                return filledIn(cliText("neznama volba %s (myslite %s?)"), {word, near});
            }
            return filledIn(cliText("nadbytecny argument %s"), {word});
        }
    }
    return translatedParseMessage(error);
}

// Standard output took everything written to it, or the reason why not (empty when the failed
// write is long past).
std::optional<std::string> outputFault() {
    std::cout.flush();
    // Cleared between the two flushes, so that a reason left by an earlier call is not reported as
    // the cause of a failing fflush.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    // ferror also catches a write that failed earlier, even when there is nothing left to flush
    // now.
    if (std::cout.good() && flushed && !std::ferror(stdout)) return std::nullopt;
    return std::string(errno != 0 ? std::string(": ") + std::strerror(errno) : "");
}

// Turns a normal exit into a runtime error when the output could not be written, so that a script
// does not take cut-off output for a complete result. A status that already reports a failure is
// kept.
int checkedOutput(int status) {
    if (const auto fault = outputFault()) {
        std::cerr << cliText("trafo: nelze zapisovat na standardni vystup") << *fault << "\n";
        return status == kExitNormal ? kExitRuntimeError : status;
    }
    return status;
}

bool givenAny(const CLI::App& app, const std::string& group) {
    for (const CLI::Option* option : app.get_options()) {
        // Groups are compared by their translated heading, so the caller must pass the same text
        // the options were grouped with; interactiveGroup supplies it on both sides.
        if (option->get_group() == group && option->count() > 0) return true;
    }
    return false;
}

// A standard stream started closed is held by /dev/null opened for reading: writing to it still
// fails, as it would have, and no file the program opens later takes its number.
void holdClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        // EBADF means the descriptor is closed; one that is open is left alone.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = open("/dev/null", O_RDONLY);
        // open returns the lowest free number. Going up from 0, that is normally fd itself, which
        // then simply stays open; dup2 is needed only if another number came back.
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

// These headings are stored untranslated and passed through cliText where they are used.
constexpr const char* kInteractiveGroup = CLI_N_("Volby interaktivniho programu");
constexpr const char* kOptionsGroup = CLI_N_("Volby");
constexpr const char* kSubcommandsGroup = CLI_N_("Podprikazy");

std::string interactiveGroup() {
    return cliText(kInteractiveGroup);
}

// --lang on the program and on each subcommand; the language itself is taken from the
// arguments before the parse (languageArgument), this only accepts and shows the option.
OptionRow languageRow(std::optional<std::string>& slot) {
    OptionRow row;
    row.spec = {"--lang", "cs|en",
                CLI_N_("jazyk napovedy, hlaseni a dialogu: cs cesky, en anglicky (jiny da "
                       "cestinu); vychozi: podle LANGUAGE, LC_ALL, LC_MESSAGES nebo LANG, jinak "
                       "cesky"),
                "[--lang cs|en]"};
    // The row keeps a reference to the slot, which therefore has to live until parsing is over.
    row.take = [&slot](const std::string& value) { slot = value; };
    return row;
}

void addLanguageOption(CLI::App& app, std::optional<std::string>& slot) {
    addOptionTable(app, {languageRow(slot)});
    app.get_option("--lang")->group(cliText(kOptionsGroup));
}

// The flag given a value ("--no-interlayers=x") in the arguments, if one is.
std::optional<std::string> flagWithValue(const CLI::App& program, int argc, char** argv) {
    // Parsing has failed at this point, so the declared subcommands are searched, whether or not
    // CLI11 got as far as choosing one.
    std::vector<const CLI::App*> apps = program.get_subcommands({});
    apps.push_back(&program);
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        const std::size_t equals = word.find('=');
        if (!word.starts_with("--") || equals == std::string_view::npos) continue;
        // In "--no-interlayers=x" the '=' is at index 16, so 14 characters after the dashes form
        // the name.
        const std::string name(word.substr(2, equals - 2));
        for (const CLI::App* app : apps) {
            for (const CLI::Option* option : app->get_options()) {
                // A minimum of no values marks an option that can stand alone, as a flag does.
                if (option->check_lname(name) && option->get_expected_min() == 0)
                    return "--" + name;
            }
        }
    }
    return std::nullopt;
}

// CLI11 refuses a flag's value it cannot read as a number or yes/no with a bare
// std::invalid_argument ("unrecognized character"): a usage error naming the flag.
void parseArguments(CLI::App& program, int argc, char** argv) {
    try {
        // CLI11's own parse errors derive from std::runtime_error, so they pass the handler below
        // untouched.
        program.parse(argc, argv);
    } catch (const std::invalid_argument&) {
        const auto flag = flagWithValue(program, argc, argv);
        // With no such flag in the arguments the exception has another cause and goes on;
        // runCommandLine then reports it as a runtime error, not as wrong usage.
        if (!flag) throw;
        throw UsageError(filledIn(cliText("volba %s nebere hodnotu"), {*flag}));
    }
}

}  // namespace

void setSynopsis(CLI::App& app, std::vector<std::string> lines) {
    // A second call for the same App replaces its lines.
    synopses()[&app] = std::move(lines);
}

std::vector<std::string> synopsisOf(const CLI::App& app) {
    const auto found = synopses().find(&app);
    return found == synopses().end() ? std::vector<std::string>{} : found->second;
}

void setExamples(CLI::App& app, std::vector<std::string> examples, const std::string& afterwards) {
    std::string text = std::string(cliText("Priklady:")) + "\n";
    for (const std::string& example : examples) text += "  " + example + "\n";
    // Each example already ends its line, so this newline makes an empty line before the closing
    // text.
    if (!afterwards.empty()) text += "\n" + afterwards;
    app.footer(text);
}

std::unique_ptr<CLI::App> makeProgramApp() {
    auto program = std::make_unique<CLI::App>(
        filledIn(cliText("trafo %s navrhuje male jednofazove sitove transformatory na jadrech "
                         "EI.\nBez prikazu spusti interaktivni dialog navrhu v terminalu, v "
                         "okne,\nnebo bez obrazovky podle souboru klaves."),
                 {kTrafoVersion}),
        "trafo");
    program->formatter(std::make_shared<HelpFormatter>());
    // CLI11 applies these defaults to options created afterwards, so they must be set before the
    // help and version flags are added.
    program->option_defaults()->group(cliText(kOptionsGroup));
    program->set_help_flag("-h,--help", cliText("ukaze tuto napovedu a skonci"));
    program->set_version_flag("--version", std::string("trafo ") + kTrafoVersion,
                              cliText("ukaze verzi a skonci"));
    // No subcommand is allowed and means the interactive dialogue; two are refused.
    program->require_subcommand(0, 1);
    // For the check that the manual and the README name every option; not in the help.
    CLI::App* app = program.get();
    // The callback runs during the parse, and throwing CLI::Success ends it there; runCommandLine
    // takes that as a normal exit. The captured pointer stays good after the return, since moving
    // the unique_ptr does not move the App. The empty group hides the flag from the help and from
    // listOptions as well.
    program
        ->add_flag_callback(
            "--list-options",
            [app] {
                std::cout << listOptions(*app);
                throw CLI::Success();
            },
            "")
        ->group("");
    return program;
}

namespace {

// One bit for each usage line, so the two can be combined for an option that belongs on both, such
// as --printer; --library has 0.
constexpr unsigned kUsageOnScreen = 1;  // the first usage line: the dialogue on a screen
constexpr unsigned kUsageKeys = 2;      // the second: the dialogue run by a key file

OptionRow textRow(OptionSpec spec, std::optional<std::string>& slot, unsigned lines) {
    OptionRow row;
    row.spec = spec;
    // The optional stays empty until the option is given, which is how checkProgramOptions tells
    // an absent option from one with a value.
    row.take = [&slot](const std::string& value) { slot = value; };
    row.synopsisLines = lines;
    return row;
}

OptionRow onScreen(OptionRow row) {
    // The mains rows come from shared builders; only this copy has its usage line changed.
    row.synopsisLines = kUsageOnScreen;
    return row;
}

}  // namespace

// The rows hold references into `options`, so that object must outlive the parse that fills it.
OptionTable programOptionTable(ProgramOptions& options) {
    OptionRow window;
    window.spec = {"--window", "",
                   CLI_N_("ukaze dialog ve vlastnim okne (SDL2, potrebuje displej); vychozi: "
                          "v terminalu"),
                   "[--window]"};
    // A Custom row creates its option through `add`; here that binds a plain flag to a bool
    // instead of storing a text value.
    window.kind = OptionKind::Custom;
    window.add = [&options](CLI::App& app, const std::string& name, const std::string& help) {
        return app.add_flag(name, options.window, help);
    };
    window.synopsisLines = kUsageOnScreen;
    OptionRow language = languageRow(options.language);
    language.synopsisLines = kUsageOnScreen | kUsageKeys;
    OptionRow history;
    history.spec = {"--history", "",
                    CLI_N_("ulozi do knihovny navrhu kazdy navrh, jehoz stranka vysledku se "
                           "ukazala; obrazovky se nemeni"),
                    ""};
    history.kind = OptionKind::Custom;
    history.add = [&options](CLI::App& app, const std::string& name, const std::string& help) {
        return app.add_flag(name, options.history, help);
    };
    return {
        window,
        textRow({"--keys", "FILE|-",
                 CLI_N_("bez obrazovky: klavesy cte ze souboru klaves FILE, - ze standardniho "
                        "vstupu"),
                 "--keys FILE|-"},
                options.keysFile, kUsageKeys),
        textRow({"--screens", "DIR",
                 CLI_N_("s --keys: kazdou ukazanou obrazovku zapise do DIR (NNNN.txt, NNNN.png, "
                        "session.log); vychozi: nikam"),
                 "[--screens DIR]"},
                options.screensFolder, kUsageKeys),
        textRow({"--clock", "\"YYYY-MM-DD HH:MM:SS.CC\"",
                 CLI_N_("s --keys: cas hodin na zacatku; vychozi: \"1992-03-05 10:00:00.00\""),
                 "[--clock \"YYYY-MM-DD HH:MM:SS.CC\"]"},
                options.clock, kUsageKeys),
        textRow({"--printer", "PATH",
                 CLI_N_("kam jde tistena zprava (soubor nebo zarizeni); vychozi: $TRAFO_PRINTER, "
                        "jinak trafo.prn v aktualni slozce"),
                 "[--printer PATH]"},
                options.printer, kUsageOnScreen | kUsageKeys),
        onScreen(frequencyRow(options.mains)),
        onScreen(lossNumberRow(options.mains)),
        onScreen(primaryVoltageRow(options.mains)),
        textRow({"--catalogue", "NAME|FILE",
                 CLI_N_("jadra, ktera dialog nabidne: katalog jmenem (1992, vychozi, nebo "
                        "ei-scrapless) nebo soubor JSON ci CSV, nejvys 40 jader"),
                 "[--catalogue NAME|FILE]"},
                options.catalogue, kUsageOnScreen | kUsageKeys),
        textRow({"--wires", "TABLE|FILE",
                 CLI_N_("draty, ze kterych dialog vybira: tabulka jmenem (1992, vychozi, "
                        "iec-grade1, iec-grade2, awg) nebo soubor JSON ci CSV, nejvys 66 dratu"),
                 "[--wires TABLE|FILE]"},
                options.wires, kUsageOnScreen | kUsageKeys),
        language,
        history,
        textRow({"--library", "PATH|URL",
                 CLI_N_("s --history: knihovna navrhu, soubor SQLite nebo URL postgresql://...; "
                        "vychozi jako u trafo library"),
                 ""},
                options.library, 0),
    };
}

void addProgramOptions(CLI::App& program, ProgramOptions& options) {
    const OptionTable table = programOptionTable(options);
    addOptionTable(program, table);
    // The options must exist by now, because get_option throws for an unknown name.
    for (const OptionRow& row : table) {
        // --lang stays out of the interactive group, since runCommandLine refuses options of that
        // group before a subcommand. "trafo --lang en design" is therefore accepted, while "trafo
        // --window design" is an error.
        program.get_option(row.spec.name)
            ->group(std::string_view(row.spec.name) == "--lang" ? cliText(kOptionsGroup)
                                                                : interactiveGroup());
    }
    // The numbers 0 and 1 select the on-screen and the key-file usage line.
    setSynopsis(program, {synopsisLine("trafo", table, 0), synopsisLine("trafo", table, 1)});
    setExamples(program,
                {cliText("trafo                                       # dialog v tomto terminalu"),
                 cliText("trafo --window                              # dialog v okne"),
                 cliText("trafo --keys keys.txt --screens out         # soubor klaves, "
                         "obrazovky do out/"),
                 cliText("trafo --frequency 60 --primary-voltage 120  # pro sit 120 V / 60 Hz"),
                 "trafo design --primary 230 --secondary 12,1 --core 15 "
                 "--flux-density 1.16 --current-density 3.5"},
                cliText(kSteelGradeTable));
}

void checkProgramOptions(const ProgramOptions& options) {
    // Both options act on a run from a key file. If both are given without --keys, the message
    // names --screens.
    if (!options.keysFile && (options.screensFolder || options.clock)) {
        throw UsageError(filledIn(cliText("volba %s patri jen k --keys"),
                                  {options.screensFolder ? "--screens" : "--clock"}));
    }
    if (options.window && options.keysFile) {
        throw UsageError(cliText("volbu --window nelze spojit s --keys"));
    }
    // --history alone is accepted; --library without it is refused.
    if (options.library && !options.history) {
        throw UsageError(filledIn(cliText("volba %s patri jen k --history"), {"--library"}));
    }
}

int runCommandLine(CLI::App& program, const std::vector<Subcommand>& subcommands,
                   const std::function<int()>& interactive, int argc, char** argv) {
    // Done before anything else, so that no file opened later can land on descriptor 0, 1 or 2.
    holdClosedStandardStreams();
    // Looks for the name anywhere in the arguments, before any parsing. An option value spelled
    // like a subcommand counts too; this only affects which options are added below.
    const auto named = [argc, argv](const Subcommand& subcommand) {
        for (int i = 1; i < argc; ++i) {
            if (subcommand.app->get_name() == argv[i]) return true;
        }
        return false;
    };
    const bool anyNamed = std::any_of(subcommands.begin(), subcommands.end(), named);
    // Receives the --lang of a subcommand and is not read here. It is declared outside the loop
    // because the options refer to it during the parse.
    std::optional<std::string> subcommandLanguage;
    for (const Subcommand& subcommand : subcommands) {
        // When a subcommand is named, the others are left without their options. When none is,
        // they are all filled, because --list-options has to see them.
        if (subcommand.addOptions && (!anyNamed || named(subcommand))) subcommand.addOptions();
        subcommand.app->group(cliText(kSubcommandsGroup));
        // CLI11 puts a subcommand's options in its own "Options" group.
        for (CLI::Option* option : subcommand.app->get_options()) {
            // Only options still in CLI11's default group are moved; one with a group of its own
            // keeps it.
            if (option->get_group() == "Options") option->group(cliText(kOptionsGroup));
        }
        // A subcommand's own verbs (trafo library save, ...) take --lang as well.
        std::vector<CLI::App*> apps = subcommand.app->get_subcommands({});
        apps.insert(apps.begin(), subcommand.app);
        for (CLI::App* app : apps) {
            if (app != subcommand.app) app->group(cliText(kSubcommandsGroup));
            // A subcommand may have brought its own --lang, and CLI11 throws if the same name is
            // added twice.
            if (!app->get_option_no_throw("--lang")) addLanguageOption(*app, subcommandLanguage);
        }
    }
    try {
        // In CLI11 the help and version exceptions derive from Success, and Success from
        // ParseError. The inner block prints for the first three, and the outer one tests Success
        // before ParseError; in another order a request for help would end as a usage error.
        try {
            parseArguments(program, argc, argv);
            for (const Subcommand& subcommand : subcommands) {
                if (!subcommand.app->parsed()) continue;
                // Options of the dialogue typed before a subcommand would have no effect on it, so
                // they are refused instead of being ignored.
                if (givenAny(program, interactiveGroup())) {
                    throw UsageError(
                        filledIn(cliText("volby interaktivniho programu nepatri k trafo %s"),
                                 {subcommand.app->get_name()}));
                }
                return checkedOutput(subcommand.run());
            }
            return checkedOutput(interactive());
        } catch (const CLI::CallForHelp&) {
            // CLI11 passes this on to the chosen subcommand, so "trafo design --help" prints the
            // help of design.
            std::cout << program.help();
        } catch (const CLI::CallForAllHelp&) {
            std::cout << program.help("", CLI::AppFormatMode::All);
        } catch (const CLI::CallForVersion& version) {
            std::cout << version.what() << "\n";
        }
        return checkedOutput(kExitNormal);
    } catch (const CLI::Success&) {
        return checkedOutput(kExitNormal);
    } catch (const CLI::ParseError& error) {
        const CLI::App& app = chosenApp(program);
        std::string command = "trafo";
        for (const CLI::App* sub = &app; sub != &program; sub = sub->get_parent()) {
            // 5 is the length of "trafo". The walk goes outwards and each name is put in front of
            // the previous one: "trafo save", then "trafo library save".
            command.insert(5, " " + sub->get_name());
        }
        std::cerr << command << ": " << usageMessage(error, program) << "\n"
                  << usageText(app) << filledIn(cliText("Vice ukaze '%s --help'."), {command})
                  << "\n";
        // Wrong usage has a status of its own, apart from failures while running, which the next
        // handler reports without the usage lines.
        return kExitUsage;
    } catch (const std::exception& error) {
        std::cerr << "trafo: " << error.what() << "\n";
        return kExitRuntimeError;
    }
}

std::string listOptions(const CLI::App& program) {
    std::ostringstream list;
    auto listApp = [&list](const CLI::App& app, const std::string& prefix) {
        for (const CLI::Option* option : app.get_options()) {
            // Besides help and version, only options added through an option table are listed. An
            // empty group marks an option hidden from the help, and it is left out here too.
            const bool listed = fromOptionTable(*option) || option == app.get_help_ptr() ||
                                option == app.get_version_ptr();
            if (!listed || option->get_group().empty()) continue;
            for (const std::string& name : option->get_lnames())
                list << prefix << "--" << name << "\n";
        }
    };
    // Subcommands of subcommands too ("library save --name").
    const std::function<void(const CLI::App&, const std::string&)> listTree =
        [&](const CLI::App& app, const std::string& prefix) {
            listApp(app, prefix);
            for (const CLI::App* subcommand : app.get_subcommands({})) {
                // The prefix grows by one name per level: "", "library ", "library save ", which
                // gives lines such as "library save --name".
                listTree(*subcommand, prefix + subcommand->get_name() + " ");
            }
        };
    listTree(program, "");
    return list.str();
}

}  // namespace trafo
