#pragma once
// The real-time page: the logger's present value, large, and the button that ends the mode.

#include <QWidget>

class QGroupBox;
class QPushButton;
class TRasterLab;

class TRealTimePage : public QWidget {
    Q_OBJECT
  public:
    explicit TRealTimePage(QWidget* parent);

    void ShowValue(const QString& value);
    QString Value() const;

  Q_SIGNALS:
    void stopRequested();

  private:
    QGroupBox* realTimeBox_{};
    TRasterLab* liveValue_{};
    QPushButton* stopButton_{};
};
