#pragma once
// Writing a measurement to a file. The file is written beside the target under a temporary
// name and takes the target's place only when every byte was written and is on the disk, so
// a failed save (a full disk, say) leaves the previous file whole.

#include <QString>
#include <QStringList>

struct TMeasurementHeader;
class TSampleTable;

// Throws std::runtime_error with the text the user is shown when the file cannot be written.
void WriteMeasurement(const QString& fileName, const TMeasurementHeader& header,
                      const QStringList& memo, const TSampleTable& table);
