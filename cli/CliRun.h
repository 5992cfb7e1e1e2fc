#pragma once
// Generates what the options ask for and writes it.

#include "cli/CliOptions.h"

namespace tintwave::cli {

// Exit status of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;

// Reads the text from standard input when asked, generates the markup (and the preview picture
// and page when asked), stages every file, writes the markup to standard output unless it goes
// to a file, and only then puts the files in place: a failure leaves none behind. Errors are
// printed as one line on standard error.
int Run(CliOptions options);

// One line on standard error, prefixed with the program name.
void ReportError(const QString& message);

}  // namespace tintwave::cli
