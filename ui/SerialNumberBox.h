#pragma once
// The four digits of a serial number ("82 42 07 0815"): a number box that shows its value
// with the leading zeros the serial number has, as the logger reports and stores it.

#include <QSpinBox>

class TSerialNumberBox : public QSpinBox {
    Q_OBJECT
  public:
    explicit TSerialNumberBox(QWidget* parent = nullptr);

  protected:
    QString textFromValue(int value) const override;
};
