/*
 * A number box for 1 to 9999 that shows 7 as "0007".
 */
#include "ui/SerialNumberBox.h"

TSerialNumberBox::TSerialNumberBox(QWidget* parent) : QSpinBox(parent) {
    setRange(1, 9999);
}

QString TSerialNumberBox::textFromValue(int value) const {
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}
