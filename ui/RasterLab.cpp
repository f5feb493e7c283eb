#include "ui/RasterLab.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

QFont rasterFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setBold(true);
    return f;
}

// The raster font's size and the dot pitch (dot and gap, in pixels) that show the text whole
// in a widget of the given size: the finest raster font (16 pixels) while its dots can have
// at least 3 pixels, else smaller raster fonts down to 8 pixels, then dots of 1 pixel.
struct TRasterLayout {
    int fontPixels = 16;
    int pitch = 1;
};

TRasterLayout layoutFor(const QString& text, QSize size) {
    TRasterLayout layout;
    for (int pixels = 16; pixels >= 8; pixels -= 2) {
        const QFontMetrics metrics(rasterFont(pixels));
        const int columns = std::max(1, metrics.horizontalAdvance(text)) + 2;
        const int rows = pixels + 2;
        const int pitch = std::min(size.width() / columns, size.height() / rows);
        layout = {pixels, std::max(1, pitch)};
        if (pitch >= 3)
            break;
    }
    return layout;
}

} // namespace

TRasterLab::TRasterLab(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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
    const TRasterLayout layout = layoutFor(text_, size());
    const int pitch = layout.pitch;
    // A quarter of the pitch stays dark between the dots (none for the smallest dots).
    const int dot = pitch >= 2 ? pitch - std::max(1, pitch / 4) : 1;
    const int cols = width() / pitch;
    const int rows = height() / pitch;
    if (cols <= 0 || rows <= 0)
        return;

    // Render the text at one pixel per dot, without smoothing, then show each pixel as a dot.
    QImage raster(cols, rows, QImage::Format_Grayscale8);
    raster.fill(0);
    {
        QPainter r(&raster);
        r.setFont(rasterFont(layout.fontPixels));
        r.setPen(Qt::white);
        r.drawText(QRect(0, 0, cols, rows), Qt::AlignCenter, text_);
    }
    // The raster centred in the widget.
    const int left = (width() - cols * pitch) / 2;
    const int top = (height() - rows * pitch) / 2;
    for (int y = 0; y < rows; ++y) {
        const uchar* line = raster.constScanLine(y);
        for (int x = 0; x < cols; ++x)
            p.fillRect(left + x * pitch, top + y * pitch, dot, dot, line[x] > 127 ? lit_ : unlit_);
    }
}
