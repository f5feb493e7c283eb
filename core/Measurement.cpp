/*
 * Holds the open measurement's globals; the sample table is built on first call.
 */
#include "core/Measurement.h"

#include "core/SampleTable.h"

Daten MeasurementHeader;
double SampleInterval = 0;
double MeasuringRange = 0;
QString CurrentFileName;
bool FileModified = false;

TSampleTable& SampleTable() {
    static TSampleTable table;
    return table;
}
