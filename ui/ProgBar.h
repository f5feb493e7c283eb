#pragma once
// A horizontal gauge filled with a colour gradient up to its value.

#include <QColor>
#include <QWidget>

class TProgBar : public QWidget {
    Q_OBJECT
  public:
    explicit TProgBar(QWidget* parent = nullptr);
    void setValue(double percent); // 0 to 100
    double value() const { return value_; }
    void setColors(const QColor& start, const QColor& end);
    QColor startColor() const { return start_; }
    QColor endColor() const { return end_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    double value_ = 0;
    QColor start_{Qt::red};
    QColor end_{Qt::green};
};
