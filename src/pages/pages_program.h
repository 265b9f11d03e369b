// What the program hands trafo-pages, the program that makes a printout's PDF or text.
#pragma once

namespace trafo {

inline constexpr char kPagesProgramFile[] = "trafo-pages";
inline constexpr char kPagesProgramVariable[] = "TRAFO_PAGES_PROGRAM";
// The language, the catalogue folder, then the printout's options in the order of
// PrintoutOptions (documents/printout_run.h), the resolution written exactly.
inline constexpr int kPagesProgramArguments = 7;

}  // namespace trafo
