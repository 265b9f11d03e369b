// One-time download links: a random token stands for one file of one session; fetching it
// removes it, and so does the end of its session. A session keeps its last
// kKeptPerSession files; an older one's token is remembered as expired.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "frontends/web/report_sink.h"

namespace trafo {

inline constexpr std::size_t kKeptPerSession = 10;

class DownloadTokens {
  public:
    // A fresh token of 32 hexadecimal digits from the system's random source.
    std::string add(int session, Download download);
    std::optional<Download> take(const std::string& token);
    // A token dropped for newer files of its session (among the last kExpiredRemembered).
    bool expired(const std::string& token) const;
    void dropSession(int session);
    std::size_t size() const;

  private:
    struct Entry {
        int session;
        std::uint64_t order;
        Download download;
    };
    static constexpr std::size_t kExpiredRemembered = 1000;
    void dropOldest(int session);

    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::uint64_t added_ = 0;
    std::deque<std::string> expired_;
};

// A token's form: exactly 32 lowercase hexadecimal digits.
bool isTokenText(const std::string& text);

}  // namespace trafo
