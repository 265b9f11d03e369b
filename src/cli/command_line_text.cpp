// The language named on the command line, CLI11's messages in the language in use.
#include "cli/command_line_text.h"

#include <cstring>
#include <string_view>

namespace trafo {

namespace {

// Finds the chosen language before CLI11 parses, and turns CLI11's English errors into that
// language. translatedParseMessage picks a case by the exception's class and then by fixed words
// in its text, cuts out the option names and values, and puts them into a translated template. The
// match hangs on CLI11's exact wording: a text of another shape is returned as it came.
bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "NAME<between>OTHER" split at `between`, when the text is of that form.
std::optional<std::pair<std::string, std::string>> splitAt(const std::string& text,
                                                           std::string_view between) {
    const std::size_t at = text.find(between);
    // A separator at position 0 leaves no name before it and counts as no match.
    if (at == std::string::npos || at == 0) return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + between.size())};
}

}  // namespace

std::optional<std::string> languageArgument(int argc, char** argv) {
    std::optional<std::string> language;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") break;
        // A --lang with nothing after it is passed over and an earlier choice stays. The following
        // word is taken whatever it looks like, so "--lang --lang=en" gives "--lang=en".
        if (word == "--lang" && i + 1 < argc) {
            language = argv[++i];
        } else if (word.starts_with("--lang=")) {
            language = std::string(word.substr(std::strlen("--lang=")));
        }
    }
    return language;
}

std::string translatedParseMessage(const CLI::ParseError& error) {
    const std::string text = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && endsWith(text, " missing")) {
        return filledIn(cliText("volba %s potrebuje hodnotu"), {text.substr(0, text.find(':'))});
    }
    // The leading dash keeps out a RequiredError that names no option, such as "A subcommand is
    // required".
    if (dynamic_cast<const CLI::RequiredError*>(&error) && endsWith(text, " is required") &&
        text.starts_with("-")) {
        return filledIn(cliText("volba %s je povinna"),
                        {text.substr(0, text.size() - std::strlen(" is required"))});
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error)) {
        if (const auto names = splitAt(text, " excludes ")) {
            return filledIn(cliText("volbu %s nelze spojit s %s"), {names->first, names->second});
        }
    }
    if (dynamic_cast<const CLI::RequiresError*>(&error)) {
        if (const auto names = splitAt(text, " requires ")) {
            return filledIn(cliText("volba %s potrebuje %s"), {names->first, names->second});
        }
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        if (const auto name = splitAt(text, ": At Most ")) {
            return filledIn(cliText("volba %s je zadana vicekrat, nez smi"), {name->first});
        }
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error)) {
        if (const auto name = splitAt(text, ": too many inputs for a flag")) {
            return filledIn(cliText("volba %s nebere hodnotu"), {name->first});
        }
        // "Could not convert: --window = maybe" splits at " = "; the prefix is then cut from the
        // first half, leaving "--window" and "maybe".
        if (const auto value = splitAt(text, " = ");
            value && text.starts_with("Could not convert: ")) {
            return filledIn(
                cliText("volba %s nebere hodnotu \"%s\""),
                {value->first.substr(std::strlen("Could not convert: ")), value->second});
        }
    }
    // Refusals from the number rules also end here: they come as ValidationError, already
    // translated.
    return text;
}

}  // namespace trafo
