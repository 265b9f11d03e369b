// Choosing a document format by name or file name.
#include "render/document_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace trafo::render {

namespace {

// Gives a lowered copy; the caller's text stays as it was.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char from a UTF-8 name can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool endsWith(std::string_view text, std::string_view end) {
    // The size test comes first: for a text shorter than the ending the subtraction would wrap
    // round and substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::optional<DocumentFormat> documentFormatForPath(std::string_view path) {
    const std::string lower = lowerCase(path);
    // Just the last four characters count: "Sheet.PDF" gives Pdf, "sheet.pdf.gz" nothing.
    if (endsWith(lower, ".pdf")) return DocumentFormat::Pdf;
    if (endsWith(lower, ".png")) return DocumentFormat::Png;
    if (endsWith(lower, ".txt")) return DocumentFormat::Text;
    return std::nullopt;
}

std::optional<DocumentFormat> documentFormatNamed(std::string_view name) {
    const std::string lower = lowerCase(name);
    if (lower == "pdf") return DocumentFormat::Pdf;
    if (lower == "png") return DocumentFormat::Png;
    if (lower == "txt" || lower == "text") return DocumentFormat::Text;
    return std::nullopt;
}

}  // namespace trafo::render
