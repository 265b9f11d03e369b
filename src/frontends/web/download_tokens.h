// One-time download links: a random token stands for one file of one session; fetching it
// removes it, and so does the end of its session.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "frontends/web/report_sink.h"

namespace trafo {

class DownloadTokens {
  public:
    // A fresh token of 32 hexadecimal digits from the system's random source.
    std::string add(int session, Download download);
    std::optional<Download> take(const std::string& token);
    void dropSession(int session);
    std::size_t size() const;

  private:
    struct Entry {
        int session;
        Download download;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

// A token's form: exactly 32 lowercase hexadecimal digits.
bool isTokenText(const std::string& text);

}  // namespace trafo
