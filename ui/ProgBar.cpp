/*
 * Paints a framed gauge whose filled part grows from the left in proportion to its value. The
 * gradient spans the whole bar, so a low value shows only colours near the start colour.
 */
#include "ui/ProgBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

TProgBar::TProgBar(QWidget* parent) : QWidget(parent) {}

void TProgBar::setValue(double percent) {
    value_ = std::clamp(percent, 0.0, 100.0);
    update();
}

void TProgBar::setColors(const QColor& start, const QColor& end) {
    start_ = start;
    end_ = end;
    update();
}

void TProgBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The half-pixel inset puts the one-pixel frame on pixel centres.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillRect(rect(), palette().base());
    const QRectF bar = frame.adjusted(2, 2, -2, -2);
    QRectF filled = bar;
    // For example, a value of 25 on a 100-wide bar fills 25 pixels.
    filled.setWidth(bar.width() * value_ / 100.0);
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, start_);
    g.setColorAt(1, end_);
    p.fillRect(filled, g);
    p.setPen(palette().mid().color());
    p.drawRect(frame);
}
