#pragma once
// The command-line evaluation: reads a measurement file as File > Open does, without a
// window, and prints the measurement information list and the detail list as the window
// shows them after the read, one row a line, label, value and unit separated by tabs (an
// empty row as an empty line). Messages go to standard error.

class QString;

// 0 when the file was read and evaluated, 1 otherwise.
int EvaluateFile(const QString& fileName);
