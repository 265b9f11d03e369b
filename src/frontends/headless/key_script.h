// Key scripts: every character is its key, a line feed (or CR LF) is Enter, <Name> a named key.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/frontend.h"

namespace trafo {

struct ScriptKey {
    Key key;
    bool isBreak = false;  // the break key: no key, it sets the break flag
    std::string name;      // as the session log shows it
};

class KeyScriptError : public std::runtime_error {
  public:
    KeyScriptError(int line, int column, const std::string& message);
    int line() const { return line_; }
    int column() const { return column_; }

  private:
    int line_;
    int column_;
};

std::vector<ScriptKey> parseKeyScript(std::string_view script);

// A key name as an error message shows it: at most 40 bytes, control bytes as \xNN.
std::string shownKeyName(std::string_view name);

}  // namespace trafo
