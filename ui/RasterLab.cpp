#include "ui/RasterLab.h"

#include <QFont>
#include <QImage>
#include <QPainter>

TRasterLab::TRasterLab(QWidget* parent) : QWidget(parent) {
    setMinimumSize(400, 68);
    lit_ = QColor(0, 255, 0); // lime
}

void TRasterLab::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    update();
}

void TRasterLab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const int pitch = dot_ + gap_;
    const int cols = width() / pitch;
    const int rows = height() / pitch;
    if (cols <= 0 || rows <= 0)
        return;

    // Render the text at one pixel per dot, without smoothing, then show each pixel as a dot.
    QImage raster(cols, rows, QImage::Format_Grayscale8);
    raster.fill(0);
    {
        QPainter r(&raster);
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPixelSize(rows - 2);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setBold(true);
        r.setFont(f);
        r.setPen(Qt::white);
        r.drawText(QRect(1, 0, cols - 1, rows), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }
    for (int y = 0; y < rows; ++y) {
        const uchar* line = raster.constScanLine(y);
        for (int x = 0; x < cols; ++x)
            p.fillRect(x * pitch, y * pitch, dot_, dot_, line[x] > 127 ? lit_ : unlit_);
    }
}
