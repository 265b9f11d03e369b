// The JSON messages the server sends a page, each built in one place by the JSON library, so
// that whatever a value holds (quotes, control characters) reaches the page as the same text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trafo {

// Every key sent so far has been taken; the dialogue waits for the next.
std::string readyMessage(std::uint64_t keysTaken);
std::string beepMessage(int hertz, int milliseconds);
// A printed report to fetch once from `url`, saved as `name`.
std::string downloadMessage(std::string_view url, std::string_view name);
// The session's last message: how it ended ("normal", "idle", "error: ...").
std::string endMessage(std::string_view why);
// The server has no room for one more session.
std::string busyMessage();

}  // namespace trafo
