// The real-time page: the logger's present value, large, and the button that ends the mode.

#include "ui/Main.h"
#include "ui/RasterLab.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

void TMainForm::CreateRealTimePage() {
    auto* page = new QVBoxLayout(RealTimeTab);
    RealTimeBox = new QGroupBox(QStringLiteral("Real Time"), RealTimeTab);
    RealTimeBox->setObjectName(QStringLiteral("RealTimeBox"));
    auto* box = new QVBoxLayout(RealTimeBox);
    RealValue = new TRasterLab(RealTimeBox);
    RealValue->setObjectName(QStringLiteral("RealValue"));
    RealValue->setFixedSize(400, 68);
    RealValue->setText(QStringLiteral("0.00"));
    RealCancel = new QPushButton(QStringLiteral("Finish real-time mode"), RealTimeBox);
    RealCancel->setObjectName(QStringLiteral("RealCancel"));
    RealCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    box->addWidget(RealValue, 0, Qt::AlignHCenter);
    box->addWidget(RealCancel, 0, Qt::AlignHCenter);
    page->addWidget(RealTimeBox);
    page->addStretch(1);
}
