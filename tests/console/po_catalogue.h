// Reading a gettext PO file's entries for the catalogue checks: context, id, translation and
// the extracted comments.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace trafo::testing {

// Turns a PO file into a list of entries in file order, for checks that need the source text, its
// context and its extracted comments beside the translation. readPoFile goes line by line and
// gathers one entry at a time, which a blank line or the end of the file closes. On the way,
// unquoted takes the quotes and escapes off each string. The header entry is returned like the
// others.
struct PoEntry {
    std::string context;
    std::string id;
    std::string translation;
    std::vector<std::string> comments;  // the "#." lines, without the mark
    // Number, counted from 1, of the msgctxt line or, without one, of the msgid line; while it is
    // 0, finish drops the entry.
    int line = 0;
};

// A quoted PO string with its escapes undone.
inline std::string unquoted(const std::string& text) {
    const auto first = text.find('"');
    const auto last = text.rfind('"');
    if (first == std::string::npos || last == first)
        throw std::runtime_error("not quoted: " + text);
    std::string out;
    for (auto i = first + 1; i < last; ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

inline std::vector<PoEntry> readPoFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<PoEntry> entries;
    PoEntry entry;
    // The string that a quoted continuation line extends; null between entries, so a stray quoted
    // line is ignored.
    std::string* field = nullptr;
    std::string line;
    int number = 0;
    auto finish = [&] {
        if (entry.line != 0) entries.push_back(entry);
        entry = PoEntry{};
        field = nullptr;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) {
            finish();
        } else if (line.rfind("#.", 0) == 0) {
            entry.comments.push_back(line.substr(line.find_first_not_of(' ', 2)));
        } else if (line[0] == '#') {
        } else if (line.rfind("msgctxt ", 0) == 0) {
            entry.line = number;
            field = &entry.context;
            *field = unquoted(line);
        } else if (line.rfind("msgid ", 0) == 0) {
            if (entry.line == 0) entry.line = number;
            field = &entry.id;
            *field = unquoted(line);
        } else if (line.rfind("msgstr ", 0) == 0) {
            field = &entry.translation;
            *field = unquoted(line);
        } else if (line[0] == '"' && field) {
            *field += unquoted(line);
        }
    }
    finish();
    return entries;
}

}  // namespace trafo::testing
