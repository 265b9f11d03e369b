/*
 * Replaces the running process with the trafo-pages program, passing it the language, the
 * catalogue directory and the printout options as plain positional arguments.
 */
#include "app/pages_program_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/module_loader.h"
#include "console/free_text.h"
#include "console/translation.h"
#include "pages/pages_program.h"

namespace trafo {

namespace {

// The resolution to the last bit, as std::from_chars reads it back.
std::string exactly(double value) {
    // 17 significant digits bring any double back unchanged; the longest such text, with sign and
    // exponent, fits in 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

void runInPagesProgram(const PrintoutOptions& options) {
    const std::string program =
        findProgramPart(kPagesProgramVariable, kPagesProgramFile, CLI_N_("prevod tiskoveho proudu"))
            .string();
    const std::vector<std::string> arguments = {
        program,        languageInUse(), catalogueDirectory(), options.input,
        options.output, options.format,  options.paper,        exactly(options.dotsPerInch)};
    // The list above holds these seven after the program's own path; a new argument changes both.
    static_assert(kPagesProgramArguments == 7);
    std::vector<char*> argv;
    // These pointers lead into `arguments`, which must stay unchanged until execv.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Text still buffered would be lost when execv replaces the process's memory.
    std::cout.flush();
    std::cerr.flush();
    ::execv(program.c_str(), argv.data());
    // Reached only when execv has failed.
    throw ModuleUnavailable(
        filledIn(cliText("modul %s nelze otevrit: %s"), {kPagesProgramFile, std::strerror(errno)}));
}

}  // namespace trafo
