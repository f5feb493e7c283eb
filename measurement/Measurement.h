#pragma once
// The open measurement: program-wide state, touched on the user-interface thread only.

#include <QString>

extern QString CurrentFileName; // file the measurement was read from or last written to
extern bool FileModified;       // the memo lines were edited since reading or saving
