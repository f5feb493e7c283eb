#pragma once
// Asks the width and height in pixels of a chart picture before its file is chosen.

#include <QDialog>
#include <QSize>

class QSpinBox;

class TChartImageDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TChartImageDialog(QWidget* parent);

    // The title (an English text, translated) and the size the boxes start with, cut to
    // the sizes a picture may have.
    void Prepare(const QString& englishTitle, QSize size);
    QSize ImageSize() const;

  private:
    QSpinBox* widthBox_;
    QSpinBox* heightBox_;
};
