#include "measurement/Measurement.h"

QString CurrentFileName;
bool FileModified = false;
