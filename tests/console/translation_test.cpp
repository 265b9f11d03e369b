// Choosing the language from --lang and the environment, and looking texts up.
#include "console/translation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "scratch_folder.h"

namespace {

using trafo::resolveLanguage;

// Checks which language is chosen from the option and the environment, and which texts come out
// once a language is set. resolveLanguage asks for variables through a function, so its test hands
// it this map by way of lookUp and leaves the real environment alone. The other tests look texts
// up with tr and trc, which depend on the last useLanguage call, so each test makes that call
// first.
std::map<std::string, std::string> variables;

// Answers as getenv does, with null for a variable that is not set. The pointer leads into the map
// and holds only until variables is next assigned.
const char* lookUp(const char* name) {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
}

struct LanguageCase {
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    std::string language;
};

TEST(ResolveLanguage, FollowsTheOptionThenTheVariablesInOrder) {
    // LANGUAGE goes before LC_ALL and LANG, and LC_ALL and LC_MESSAGES go before LANG. LANGUAGE
    // may be a list, and de:en_GB:cs passes over de to give en. A variable that names no known
    // language still decides: with LANGUAGE de the result is cs, although LANG asks for English.
    const LanguageCase cases[] = {
        {std::nullopt, {}, "cs"},
        {"en", {}, "en"},
        {"cs", {{"LANGUAGE", "en"}, {"LC_ALL", "en_US.UTF-8"}}, "cs"},
        {"fr", {{"LANGUAGE", "en"}}, "cs"},  // an unknown --lang is Czech, not the environment
        {"EN", {}, "en"},
        {std::nullopt, {{"LANGUAGE", "en"}, {"LC_ALL", "cs_CZ.UTF-8"}}, "en"},
        {std::nullopt, {{"LANGUAGE", "de:en_GB:cs"}}, "en"},
        {std::nullopt, {{"LANGUAGE", "de"}, {"LANG", "en_US.UTF-8"}}, "cs"},
        {std::nullopt, {{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
        {std::nullopt, {{"LC_ALL", "en_GB.UTF-8@euro"}, {"LANG", "cs_CZ.UTF-8"}}, "en"},
        {std::nullopt, {{"LC_MESSAGES", "en_US"}, {"LANG", "cs_CZ.UTF-8"}}, "en"},
        {std::nullopt, {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, "cs"},
        {std::nullopt, {{"LANG", "C.UTF-8"}}, "cs"},
        {std::nullopt, {{"LANG", "POSIX"}}, "cs"},
        {std::nullopt, {{"LANG", "de_DE.UTF-8"}}, "cs"},
    };
    for (const LanguageCase& c : cases) {
        variables = c.environment;
        std::string described = c.option ? "--lang " + *c.option : "no --lang";
        for (const auto& [name, value] : c.environment) described += ", " + name + "=" + value;
        EXPECT_EQ(resolveLanguage(c.option, lookUp), c.language) << described;
    }
}

TEST(Translation, CzechShowsTheTextsThemselves) {
    trafo::useLanguage("cs");
    const char* text = "Syceni jadra";
    // Compares pointers, not characters: in Czech, tr hands back the very text it was given.
    EXPECT_EQ(trafo::tr(text), text);
    EXPECT_STREQ(trafo::trc("yes key", "a"), "a");
    EXPECT_EQ(trafo::languageInUse(), "cs");
}

TEST(Translation, EnglishFromTheBuildTreeEvenInTheCLocale) {
    // With these three unset the message locale falls back to C, in which gettext by itself
    // returns texts untranslated.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    trafo::useLanguage("en");
    EXPECT_EQ(trafo::languageInUse(), "en");
    EXPECT_STREQ(trafo::tr("Syceni jadra"), "Flux density");
    EXPECT_STREQ(trafo::trc("yes key", "a"), "y");
    EXPECT_STREQ(trafo::trc("no key", "n"), "n");
    EXPECT_EQ(trafo::tr(std::string_view(" papir K30 CSN 502612")), " paper K30 CSN 502612");
    // Numbers keep the point whatever locale the messages take.
    char number[16];
    std::snprintf(number, sizeof number, "%.3f", 1.5);
    EXPECT_STREQ(number, "1.500");
}

TEST(Translation, TextWithoutTranslationShowsCzech) {
    trafo::useLanguage("en");
    EXPECT_STREQ(trafo::tr("Text, ktery katalog nezna"), "Text, ktery katalog nezna");
    // A missing entry gives the text alone, without the context that gettext joins to it for the
    // lookup.
    EXPECT_STREQ(trafo::trc("yes key", "x"), "x");
    EXPECT_STREQ(trafo::tr(""), "");
}

// A catalogue whose entry has an empty translation (not yet translated) shows the Czech text.
TEST(Translation, EmptyTranslationShowsCzech) {
    const std::string folder = trafo::testing::makeScratchFolder("catalogue");
    const std::string messages = folder + "/en/LC_MESSAGES";
    ASSERT_EQ(std::system(("mkdir -p " + messages).c_str()), 0);
    {
        // The block closes the stream, so the whole catalogue is on disk before msgfmt reads it.
        std::ofstream po(folder + "/en.po");
        po << "msgid \"\"\nmsgstr \"\"\n"
              "\"Project-Id-Version: trafo\\n\"\n\"PO-Revision-Date: 2026-12-24 15:00+0000\\n\"\n"
              "\"Last-Translator: trafo\\n\"\n\"Language-Team: English\\n\"\n"
              "\"Language: en\\n\"\n\"MIME-Version: 1.0\\n\"\n"
              "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
              "\"Content-Transfer-Encoding: 8bit\\n\"\n\n"
              "msgid \"Syceni jadra\"\nmsgstr \"\"\n\n"
              "msgid \"Ucinnost trafa\"\nmsgstr \"Efficiency\"\n";
    }
    ASSERT_EQ(std::system((std::string(TRAFO_MSGFMT) + " --check -o " + messages + "/trafo.mo " +
                           folder + "/en.po")
                              .c_str()),
              0);
    // Elsewhere in these tests this first text is Flux density, so Czech here shows that the
    // folder's own catalogue is read.
    trafo::useLanguage("en", folder);
    EXPECT_STREQ(trafo::tr("Syceni jadra"), "Syceni jadra");
    EXPECT_STREQ(trafo::tr("Ucinnost trafa"), "Efficiency");
}

}  // namespace
