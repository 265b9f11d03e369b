// The one-time download tokens.
#include "frontends/web/download_tokens.h"

#include <algorithm>
#include <array>
#include <random>

namespace trafo {

namespace {

// Holds files for a single download each, under random tokens in a map that one mutex guards. add
// stores a file and then trims its session, take hands a file out and dropSession removes what is
// left. Only tokens pushed out by newer files are remembered as expired, not those fetched or
// dropped with their session.
constexpr int kTokenBytes = 16;

std::string randomToken() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string token;
    for (int i = 0; i < kTokenBytes; i += 4) {
        const std::uint32_t word = source();
        for (int b = 0; b < 4; ++b) {
            const unsigned byte = (word >> (8 * b)) & 0xFF;
            // Two digits for each byte, high half first: 0xA7 becomes "a7", and 16 bytes become 32
            // digits.
            token += kHex[byte >> 4];
            token += kHex[byte & 0x0F];
        }
    }
    return token;
}

}  // namespace

bool isTokenText(const std::string& text) {
    if (text.size() != 2 * kTokenBytes) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DownloadTokens::add(int session, Download download) {
    std::lock_guard lock(mutex_);
    std::string token;
    // emplace would keep the old entry of an equal token and lose the new file, so a duplicate is
    // drawn again.
    do {
        token = randomToken();
    } while (entries_.count(token));
    entries_.emplace(token, Entry{session, added_++, std::move(download)});
    dropOldest(session);
    return token;
}

// The caller must hold mutex_. Removing one entry is enough, since add calls this after every
// insertion: the eleventh file pushes out the one with the lowest order.
void DownloadTokens::dropOldest(int session) {
    std::size_t kept = 0;
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.session != session) continue;
        ++kept;
        if (oldest == entries_.end() || it->second.order < oldest->second.order) oldest = it;
    }
    if (kept <= kKeptPerSession) return;
    expired_.push_back(oldest->first);
    if (expired_.size() > kExpiredRemembered) expired_.pop_front();
    entries_.erase(oldest);
}

bool DownloadTokens::expired(const std::string& token) const {
    std::lock_guard lock(mutex_);
    return std::find(expired_.begin(), expired_.end(), token) != expired_.end();
}

std::optional<Download> DownloadTokens::take(const std::string& token) {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(token);
    if (found == entries_.end()) return std::nullopt;
    // Moved out and erased under one lock, so two requests for one token cannot both get the file.
    Download download = std::move(found->second.download);
    entries_.erase(found);
    return download;
}

void DownloadTokens::dropSession(int session) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_,
                  [session](const auto& entry) { return entry.second.session == session; });
}

std::size_t DownloadTokens::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace trafo
