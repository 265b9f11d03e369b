// The document formats of printer pages, chosen by name or by a file name's ending; no cairo
// here, so that the program can choose without loading the renderers.
#pragma once

#include <optional>
#include <string_view>

namespace trafo::render {

enum class DocumentFormat { Pdf, Png, Text };

// By the file name's ending: .pdf, .png or .txt (any case).
std::optional<DocumentFormat> documentFormatForPath(std::string_view path);
// "pdf", "png" or "txt" (also "text").
std::optional<DocumentFormat> documentFormatNamed(std::string_view name);

}  // namespace trafo::render
