/*
 * Defines the open measurement's program-wide variables, with the sample table created on first
 * use.
 */
#include "measurement/Measurement.h"

#include "measurement/SampleTable.h"

Daten MeasurementHeader;
double SampleInterval = 0;
double MeasuringRange = 0;
QString CurrentFileName;
bool FileModified = false;
bool ReadInProgress = false;

TSampleTable& SampleTable() {
    static TSampleTable table;
    return table;
}
