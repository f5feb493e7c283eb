#pragma once
// Makes a decimal character the program-wide one while an evaluation or the chart works,
// and puts the previous one back at the end of the scope, also when a cell fails to read.

#include "core/FormatSettings.h"

class TDecimalScope {
  public:
    explicit TDecimalScope(QChar decimal) : saved_(FormatSettings.DecimalSeparator) {
        FormatSettings.DecimalSeparator = decimal;
    }
    ~TDecimalScope() { FormatSettings.DecimalSeparator = saved_; }
    TDecimalScope(const TDecimalScope&) = delete;
    TDecimalScope& operator=(const TDecimalScope&) = delete;

  private:
    QChar saved_;
};
