// The one-time download tokens.
#include "frontends/web/download_tokens.h"

#include <array>
#include <random>

namespace trafo {

namespace {

constexpr int kTokenBytes = 16;

std::string randomToken() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string token;
    for (int i = 0; i < kTokenBytes; i += 4) {
        const std::uint32_t word = source();
        for (int b = 0; b < 4; ++b) {
            const unsigned byte = (word >> (8 * b)) & 0xFF;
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
    do {
        token = randomToken();
    } while (entries_.count(token));
    entries_.emplace(token, Entry{session, std::move(download)});
    return token;
}

std::optional<Download> DownloadTokens::take(const std::string& token) {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(token);
    if (found == entries_.end()) return std::nullopt;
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
