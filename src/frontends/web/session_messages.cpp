// The page's messages as JSON.
#include "frontends/web/session_messages.h"

#include <nlohmann/json.hpp>

namespace trafo {

namespace {

// The members in the order they are written; bytes that are not UTF-8 become U+FFFD rather
// than ending the session.
std::string dumped(const nlohmann::ordered_json& message) {
    return message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string readyMessage(std::uint64_t keysTaken) {
    return dumped({{"t", "ready"}, {"keys", keysTaken}});
}

std::string beepMessage(int hertz, int milliseconds) {
    return dumped({{"t", "beep"}, {"hz", hertz}, {"ms", milliseconds}});
}

std::string downloadMessage(std::string_view url, std::string_view name) {
    return dumped({{"t", "download"}, {"url", url}, {"name", name}});
}

std::string endMessage(std::string_view why) {
    return dumped({{"t", "end"}, {"why", why}});
}

std::string busyMessage() {
    return dumped({{"t", "busy"}});
}

}  // namespace trafo
