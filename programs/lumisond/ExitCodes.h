#pragma once
// What the program ends with when it ran without a window, for scripts.

namespace ExitCode {
inline constexpr int Done = 0;       // done; a verdict asked for is PASS
inline constexpr int Unreadable = 1; // the measurement file could not be read
inline constexpr int Usage = 2;      // the command line (or a profile it names) is refused
inline constexpr int Failed = 3;     // the verdict is FAIL
} // namespace ExitCode
