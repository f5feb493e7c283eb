#pragma once
// A dot-matrix text display: every pixel of the text is drawn as a square dot, lit dots
// in the foreground colour, unlit dots dark. The dots are sized to the text: the whole text
// is always shown, with the largest dots the widget's size allows, so the display grows
// with the window and a long text gets smaller dots instead of being cut.

#include <QColor>
#include <QWidget>

class TRasterLab : public QWidget {
    Q_OBJECT
  public:
    explicit TRasterLab(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    QSize sizeHint() const override { return {400, 68}; }
    QSize minimumSizeHint() const override { return {160, 40}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
    QColor lit_{Qt::green};
    QColor unlit_{QColor(48, 48, 48)};
};
