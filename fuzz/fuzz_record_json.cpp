// Fuzz target: the design record's reader on any text. It must either refuse the text with its
// own error or give a record that, written again and read back, writes the same text: no crash,
// no other exception, and nothing lost on the second round.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "record_io/bill_json.h"
#include "record_io/json_text.h"
#include "record_io/record_json.h"
#include "record_io/record_json_reader.h"

namespace {

std::string written(const trafo::DesignDocument& document) {
    nlohmann::ordered_json json = trafo::recordToJson(document.record);
    if (document.bill) json["bill"] = trafo::billToJson(*document.bill);
    std::ostringstream out;
    trafo::writeJsonText(out, json);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    trafo::DesignDocument document;
    try {
        document = trafo::readDesignJson(text);
    } catch (const trafo::RecordJsonError&) {
        return 0;
    }
    const std::string once = written(document);
    const std::string twice = written(trafo::readDesignJson(once));
    if (once != twice) std::abort();
    return 0;
}
