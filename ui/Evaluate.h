#pragma once
// The command-line evaluation: reads a measurement file with the same code as File > Open,
// without showing a window, and prints the measurement information list and the detail
// list, one row a line, label, value and unit separated by tabs (an empty row as an empty
// line). Messages the read would show go to standard error.

class QString;

// 0 when the file was read and shown, 1 otherwise. The windows stay created; the caller
// ends the process.
int EvaluateFile(const QString& fileName);
