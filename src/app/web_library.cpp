// The library page's endpoints: each request opens the library, does its one thing and closes
// it, so the server's worker threads share nothing of it.
#include "app/web_library.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "app/design_command.h"
#include "app/explore_options.h"
#include "app/explore_save.h"
#include "app/library_documents.h"
#include "app/library_module_loader.h"
#include "app/library_view.h"
#include "app/web_explore.h"
#include "cli/command_line.h"
#include "cli/command_line_text.h"
#include "cli/version.h"
#include "console/free_text.h"
#include "library/design_lines.h"

namespace trafo {

namespace {

using Json = nlohmann::json;

// An answer other than 200, with its message.
struct Refusal {
    // The HTTP status that guarded() copies into the answer.
    int status;
    std::string error;
};

EndpointAnswer jsonAnswer(const Json& body) {
    EndpointAnswer answer;
    answer.body = body.dump();
    return answer;
}

Json bodyOf(const std::string& text) {
    // The false turns parse exceptions off: malformed text comes back as a discarded value. A
    // valid array or number parses but is refused by the same test, as the callers look up fields
    // by name.
    Json body = Json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        throw Refusal{400, cliText("pozadavek neni objekt JSON")};
    }
    return body;
}

std::string nameField(const Json& body, const char* key) {
    const auto it = body.find(key);
    // Absent, not a string and empty get the same refusal. It starts with the key, so a comparison
    // can tell whether "a" or "b" was the bad one.
    if (it == body.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw Refusal{400, std::string(key) + ": " + cliText("chybi jmeno navrhu")};
    }
    return it->get<std::string>();
}

std::unique_ptr<DesignLibrary> opened(const std::string& location, bool forWriting) {
    return openDesignLibraryThroughModule(location, forWriting);
}

StoredDesign foundDesign(const std::string& location, const std::string& name) {
    std::optional<StoredDesign> design;
    try {
        // The library is a temporary, closed at the end of this statement; the design has been
        // moved into the local by then.
        design = opened(location, false)->find(name);
    } catch (const LibraryMissing&) {
    }
    // A library that does not exist ends up here too, so asking for a design in it answers 404
    // like an unknown name.
    if (!design) {
        throw Refusal{404, filledIn(cliText("v knihovne neni navrh \"%s\""), {name})};
    }
    return std::move(*design);
}

Refusal nameInUse(const std::string& name) {
    return {409, filledIn(cliText("jmeno \"%s\" uz v knihovne je; zvolte jine nebo zaskrtnete "
                                  "nahradit"),
                          {name})};
}

// Rebuilds the design from the sweep's fields and the chosen values, so figures the page displayed
// are not what gets stored. The request is checked and the design recomputed before the library is
// opened for writing; a refused request therefore never opens it.
EndpointAnswer saved(const std::string& location, const std::string& text) {
    const Json body = bodyOf(text);
    const std::string name = nameField(body, "name");
    const auto replace = body.find("replace");
    // Only a JSON true replaces; the string "true" or the number 1 counts as no.
    const bool replacing = replace != body.end() && replace->is_boolean() && replace->get<bool>();
    ExploreSave save;
    save.top = "1";
    save.save.name = name;
    save.save.replace = replacing;
    const ExploreTexts texts = exploreTextsOfRequest(text);
    try {
        checkExploreSave(save, texts);
    } catch (const UsageError& error) {
        // Converted here because guarded() has no handler naming UsageError.
        throw Refusal{400, error.what()};
    }
    const ExploreOptions options = toOptions(texts);
    // The core number is checked against the same catalogue the options hold, so it must come
    // after toOptions.
    const DesignAnswers answers = designChosenInRequest(text, *options.space.requirement.cores);
    ExploredDesign chosen;
    chosen.core = answers.core;
    chosen.fluxDensity = answers.fluxDensity;
    chosen.currentDensity = answers.currentDensity;
    chosen.interlayers = answers.interlayers;
    StoredDesign design;
    design.name = name;
    design.asked = askedOfExplored(options.space, chosen, save);
    // The record is computed from the asked part just built, which keeps the two stored parts in
    // agreement.
    design.record = recomputeAsked(design.asked).json;
    design.programVersion = kTrafoVersion;
    const std::unique_ptr<DesignLibrary> library = opened(location, true);
    // This early look gives the common case its 409. It cannot exclude a save by another request
    // right after it, which is why the save below still runs in Refuse mode.
    if (!replacing && library->find(name)) {
        throw nameInUse(name);
    }
    try {
        const std::int64_t number =
            library->save(design, replacing ? SaveMode::Replace : SaveMode::Refuse);
        return jsonAnswer({{"name", name}, {"number", number}});
    } catch (const LibraryError&) {
        // Another request saved the name in between.
        if (!replacing && library->find(name)) {
            throw nameInUse(name);
        }
        // A library failure that is not a name clash goes on to guarded(), which answers 503.
        throw;
    }
}

EndpointAnswer listed(const std::string& location, const std::string& text) {
    const Json body = bodyOf(text);
    DesignFilter filter;
    // A name that is absent, empty or not a string is no error here, unlike in nameField: the
    // filter just keeps its default.
    if (const auto part = body.find("name");
        part != body.end() && part->is_string() && !part->get<std::string>().empty()) {
        filter.nameContains = part->get<std::string>();
    }
    std::vector<DesignSummary> designs;
    try {
        // If the library does not exist, the exception leaves the vector empty and the page gets
        // an empty list instead of an error.
        designs = opened(location, false)->list(filter);
    } catch (const LibraryMissing&) {
    }
    std::ostringstream list;
    writeListJson(list, designs);
    // The list is parsed back so that it nests as JSON; put in as text it would become one quoted
    // string.
    return jsonAnswer({{"designs", Json::parse(list.str())}});
}

// A download's file name from the design's: a name is data, never a header's text.
std::string downloadName(const std::string& name, const char* suffix) {
    std::string file;
    // The cut and the test work on bytes, so a two-byte UTF-8 letter becomes two underscores. With
    // the suffix "-sheet.pdf", the name "EI 12/24" gives "EI_12_24-sheet.pdf".
    for (const char c : name.substr(0, 80)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        file += plain ? c : '_';
    }
    return file + suffix;
}

Json designJson(const StoredDesign& design) {
    return Json::parse(designToJsonLine(design));
}

// The document as `trafo library show NAME --sheet|--report FILE.pdf` writes it, read back from
// a folder of the request's own.
EndpointAnswer document(const std::string& location, const std::string& text, bool sheet) {
    // Looked up before the folder is made, so an unknown name leaves nothing on disk to remove.
    const StoredDesign design = foundDesign(location, nameField(bodyOf(text), "name"));
    std::string folder = (std::filesystem::temp_directory_path() / "trafo-serve-XXXXXX").string();
    // mkdtemp replaces the six X in the string itself, so from here on the variable holds the real
    // folder name.
    if (mkdtemp(folder.data()) == nullptr) throw Refusal{503, "no temporary folder"};
    struct Removed {
        std::string folder;
        // Runs on every way out once the folder exists, the refusal below and exceptions included.
        // The error_code overload reports a failed removal without throwing filesystem_error,
        // which must not escape a destructor.
        ~Removed() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } removed{folder};
    const std::string path = folder + (sheet ? "/sheet.pdf" : "/report.pdf");
    LibraryDocuments documents;
    (sheet ? documents.sheet : documents.report) = path;
    int status = 0;
    {
        // The same mutex the explorer's sheet takes, so documents of both pages are drawn in turn.
        // It is released before the file is read, since the folder belongs to this request alone.
        const std::lock_guard<std::mutex> lock(documentDrawing());
        status = writeLibraryDocuments("trafo serve", design, documents);
    }
    EndpointAnswer answer;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    // A file that was never written cannot be opened and leaves the bytes empty, so a zero status
    // without a document is refused as well.
    if (status != 0 || bytes.str().empty()) {
        throw Refusal{422, cliText("dokument navrhu nelze vytvorit")};
    }
    answer.body = std::move(bytes).str();
    answer.contentType = "application/pdf";
    answer.fileName = downloadName(design.name, sheet ? "-sheet.pdf" : "-report.pdf");
    return answer;
}

// Runs one endpoint's work and turns the exceptions it names into a JSON error with a status: a
// refusal's own, 400 for bad input, 503 for a library or module that fails. Other exception types
// pass through to the caller.
EndpointAnswer guarded(const std::string& location, const std::string& body,
                       EndpointAnswer (*work)(const std::string&, const std::string&)) {
    try {
        return work(location, body);
    } catch (const Refusal& refusal) {
        EndpointAnswer answer = jsonAnswer({{"error", refusal.error}});
        answer.status = refusal.status;
        return answer;
    } catch (const std::invalid_argument& error) {
        EndpointAnswer answer = jsonAnswer({{"error", error.what()}});
        answer.status = 400;
        return answer;
    } catch (const LibraryError& error) {
        EndpointAnswer answer = jsonAnswer({{"error", error.what()}});
        answer.status = 503;
        return answer;
    } catch (const ModuleUnavailable& error) {
        EndpointAnswer answer = jsonAnswer({{"error", error.what()}});
        answer.status = 503;
        return answer;
    }
}

}  // namespace

std::map<std::string, JsonEndpoint> libraryEndpoints(const std::string& location) {
    using Work = EndpointAnswer (*)(const std::string&, const std::string&);
    const auto route = [location](Work work) {
        // The location is captured by value because the handlers outlive the parameter. The
        // abandoned flag is ignored: a library request, once begun, is carried through.
        return [location, work](const std::string& body, const std::atomic<bool>&) {
            return guarded(location, body, work);
        };
    };
    return {
        {"/api/library", route([](const std::string& where, const std::string&) {
             // Answers from the location's text alone without opening the library, so it works
             // even when the library cannot be reached.
             return jsonAnswer({{"library", withoutPassword(where)}});
         })},
        {"/api/library/save", route(saved)},
        {"/api/library/list", route(listed)},
        {"/api/library/show", route([](const std::string& where, const std::string& text) {
             return jsonAnswer(
                 {{"design", designJson(foundDesign(where, nameField(bodyOf(text), "name")))}});
         })},
        {"/api/library/diff", route([](const std::string& where, const std::string& text) {
             const Json body = bodyOf(text);
             // Each lookup opens the library anew, so a save between the two can show in the
             // second only. If both names are unknown, the message is about "a".
             const StoredDesign a = foundDesign(where, nameField(body, "a"));
             const StoredDesign b = foundDesign(where, nameField(body, "b"));
             return jsonAnswer({{"a", designJson(a)}, {"b", designJson(b)}});
         })},
        {"/api/library/sheet", route([](const std::string& where, const std::string& text) {
             return document(where, text, true);
         })},
        {"/api/library/report", route([](const std::string& where, const std::string& text) {
             return document(where, text, false);
         })},
    };
}

}  // namespace trafo
