#pragma once
// A dot-matrix text display: every pixel of the text is drawn as a square dot, lit dots
// in the foreground colour, unlit dots dark.

#include <QColor>
#include <QWidget>

class TRasterLab : public QWidget {
    Q_OBJECT
  public:
    explicit TRasterLab(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    QSize sizeHint() const override { return {400, 68}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
    int dot_ = 3;
    int gap_ = 1;
    QColor lit_{Qt::green};
    QColor unlit_{QColor(48, 48, 48)};
};
