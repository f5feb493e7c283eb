/*
 * Turns a chart into a PNG or SVG file in two steps. RecordChart checks the size and draws the
 * chart at that size into a QPicture while TPictureScope hides its visible text items. The scope
 * restores those items and queues a replot for the screen when it ends. WriteChartPicture plays
 * the recording into image or SVG bytes in memory first, then writes them through QSaveFile.
 * Errors are thrown as std::runtime_error carrying the user's message.
 */
#include "ui/ChartImage.h"

#include "core/FileNames.h"
#include "core/Translation.h"
#include "ui/Chart.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void fail(const QString& message) {
    // Encoded as local 8-bit, which HandleException decodes the same way.
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

// Hides the chart's text items (the caption that tells how to use the chart on screen)
// while it draws into a picture, and lays the chart out for the screen again afterwards.
class TPictureScope {
  public:
    explicit TPictureScope(TChart& chart) : chart_(chart) {
        for (int i = 0; i < chart.itemCount(); ++i) {
            QCPAbstractItem* item = chart.item(i);
            // Only items visible now are hidden and remembered, so items that were already hidden
            // stay hidden afterwards.
            if (qobject_cast<QCPItemText*>(item) && item->visible()) {
                item->setVisible(false);
                hidden_.push_back(item);
            }
        }
    }
    ~TPictureScope() {
        for (QCPAbstractItem* item : hidden_)
            item->setVisible(true);
        // Drawing at the picture's size changed the layout, so the chart is laid out and drawn
        // again for its widget.
        chart_.replot(QCustomPlot::rpQueuedReplot);
    }
    TPictureScope(const TPictureScope&) = delete;
    TPictureScope& operator=(const TPictureScope&) = delete;

  private:
    TChart& chart_;
    std::vector<QCPAbstractItem*> hidden_;
};

QByteArray pngBytes(const QPicture& recording, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A null image means the pixel buffer for this size could not be allocated. At 10000 by 10000
    // pixels it would need 400 million bytes.
    if (image.isNull())
        fail(Tr(QStringLiteral("There is not enough memory for a picture of %1 by %2 pixels."))
                 .arg(size.width())
                 .arg(size.height()));
    // The image's initial content is undefined, so it is filled with a white background first.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.drawPicture(0, 0, recording);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        fail(writer.errorString());
    return bytes;
}

QByteArray svgBytes(const QPicture& recording, QSize size, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // The size in millimetres that the pixels make on a screen of 96 pixels an inch.
    generator.setResolution(96);
    generator.setTitle(title);
    generator.setDescription(QStringLiteral("Lumisond"));
    QPainter painter(&generator);
    painter.drawPicture(0, 0, recording);
    // Ended before returning so the generator has written the whole document into bytes.
    painter.end();
    return bytes;
}

} // namespace

std::optional<TImageFormat> ImageFormatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return TImageFormat::Png;
    if (suffix == QLatin1String("svg"))
        return TImageFormat::Svg;
    return std::nullopt;
}

QPicture RecordChart(TChart& chart, QSize size, TImageFormat format) {
    if (size.width() < MinImageSide || size.height() < MinImageSide ||
        size.width() > MaxImageSide || size.height() > MaxImageSide)
        fail(Tr(QStringLiteral("A picture is %1 to %2 pixels wide and high."))
                 .arg(MinImageSide)
                 .arg(MaxImageSide));
    QPicture recording;
    // The scope outlives the painter, so the text items come back only after the recording has
    // ended.
    const TPictureScope scope(chart);
    QCPPainter painter(&recording);
    if (format == TImageFormat::Svg)
        painter.setMode(QCPPainter::pmVectorized);
    chart.toPainter(&painter, size.width(), size.height());
    painter.end();
    return recording;
}

void WriteChartPicture(const QPicture& recording, QSize size, TImageFormat format,
                       const QString& fileName) {
    // The whole file is built in memory first. A failing encode throws before the target file is
    // ever opened.
    const QByteArray bytes =
        format == TImageFormat::Png
            ? pngBytes(recording, size)
            : svgBytes(recording, size, QFileInfo(fileName).completeBaseName());
    QSaveFile file(fileName);
    // QSaveFile replaces the target only on a successful commit, so any failure leaves the old
    // file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(Tr(QStringLiteral("Cannot write the file \"%1\": %2"))
                 .arg(DisplayFileName(fileName), file.errorString()));
}
