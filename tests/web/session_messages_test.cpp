// The messages to the page: their bytes, and values with quotes, control characters and bytes
// that are not UTF-8 kept as JSON strings the page reads back whole.
#include "frontends/web/session_messages.h"

#include <gtest/gtest.h>

namespace trafo {
namespace {

TEST(SessionMessages, EachMessageAsThePageReadsIt) {
    const struct {
        std::string message;
        const char* json;
    } cases[] = {
        {readyMessage(12), R"({"t":"ready","keys":12})"},
        {beepMessage(800, 250), R"({"t":"beep","hz":800,"ms":250})"},
        {downloadMessage("/download/0a", "trafo-report.pdf"),
         R"({"t":"download","url":"/download/0a","name":"trafo-report.pdf"})"},
        {endMessage("normal"), R"({"t":"end","why":"normal"})"},
        {busyMessage(), R"({"t":"busy"})"},
        // A failure's text may hold anything: control characters are escaped, not dropped.
        {endMessage("error: a\x01"
                    "b\n\"c\"\\"),
         R"({"t":"end","why":"error: a\u0001b\n\"c\"\\"})"},
        {downloadMessage("/download/0a", "r\tx.pdf"),
         R"({"t":"download","url":"/download/0a","name":"r\tx.pdf"})"},
        {endMessage("m\xc3\xa1lo"), "{\"t\":\"end\",\"why\":\"m\xc3\xa1lo\"}"},
        {endMessage("bad \xff byte"), "{\"t\":\"end\",\"why\":\"bad \xef\xbf\xbd byte\"}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message, c.json);
}

}  // namespace
}  // namespace trafo
