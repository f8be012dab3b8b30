#pragma once
// The options a Linux user expects from a program, answered before it opens a display or asks
// for its single-instance lock. Arguments that do not start with "--" are the program's own
// ("/minimize") and are left to it; "--" ends the options.
#include <optional>

// The exit code when an option was given: 0 when it was carried out, 2 for an unknown option
// (the usage then goes to stderr), 1 when the output could not be written. Nothing when the
// program is to start as usual.
std::optional<int> RunCommandLine(int AArgc, const char* const* AArgv);
