/*
 * Builds a fixed-size dialog with two spin boxes for the picture's width and height, a hint line
 * and OK and Cancel buttons. Prepare sets the title and the starting size before each use, and
 * ImageSize reads the result after the dialog is accepted.
 */
#include "ui/ChartImageDialog.h"

#include "ui/ChartImage.h"
#include "ui/Translate.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* makeSideBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Limited to the picture limits of ChartImage, so ImageSize never returns a size that
    // RecordChart rejects.
    box->setRange(MinImageSide, MaxImageSide);
    box->setSuffix(QStringLiteral(" px"));
    // Holding an arrow down speeds up, which helps across the range from 100 to 10000.
    box->setAccelerated(true);
    box->setMinimumWidth(110);
    return box;
}

} // namespace

TChartImageDialog::TChartImageDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("chartImageDialog"));
    setWindowTitle(QStringLiteral("Chart as image"));
    auto* layout = new QVBoxLayout(this);
    // As large as its texts in the language in use, and no larger.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    widthBox_ = makeSideBox(this, "widthBox");
    heightBox_ = makeSideBox(this, "heightBox");
    auto* widthLabel = new QLabel(QStringLiteral("&Width:"), this);
    // The buddy makes the label's & shortcut focus the matching spin box.
    widthLabel->setBuddy(widthBox_);
    auto* heightLabel = new QLabel(QStringLiteral("&Height:"), this);
    heightLabel->setBuddy(heightBox_);
    form->addRow(widthLabel, widthBox_);
    form->addRow(heightLabel, heightBox_);
    layout->addLayout(form);
    auto* hint =
        new QLabel(QStringLiteral("The file name ends in .png (pixels) or .svg (vectors)."), this);
    layout->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // The default button takes the Enter key, so Enter accepts the dialog.
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TChartImageDialog::Prepare(const QString& englishTitle, QSize size) {
    SetEnglishText(this, "windowTitle", englishTitle);
    // QSpinBox clamps values outside its range, so a size of 50 starts at 100.
    widthBox_->setValue(size.width());
    heightBox_->setValue(size.height());
    widthBox_->setFocus();
    // The width is focused with its text selected, so typing replaces the old value at once.
    widthBox_->selectAll();
}

QSize TChartImageDialog::ImageSize() const {
    return {widthBox_->value(), heightBox_->value()};
}
