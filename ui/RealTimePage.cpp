#include "ui/RealTimePage.h"

#include "ui/RasterLab.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TRealTimePage::TRealTimePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("realTimePage"));
    auto* page = new QVBoxLayout(this);
    realTimeBox_ = new QGroupBox(QStringLiteral("Real Time"), this);
    realTimeBox_->setObjectName(QStringLiteral("realTimeBox"));
    auto* box = new QVBoxLayout(realTimeBox_);
    liveValue_ = new TRasterLab(realTimeBox_);
    liveValue_->setObjectName(QStringLiteral("liveValue"));
    liveValue_->setFixedSize(400, 68);
    liveValue_->setText(QStringLiteral("0.00"));
    stopButton_ = new QPushButton(QStringLiteral("Finish real-time mode"), realTimeBox_);
    stopButton_->setObjectName(QStringLiteral("stopButton"));
    stopButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    box->addWidget(liveValue_, 0, Qt::AlignHCenter);
    box->addWidget(stopButton_, 0, Qt::AlignHCenter);
    page->addWidget(realTimeBox_);
    page->addStretch(1);
    connect(stopButton_, &QPushButton::clicked, this, &TRealTimePage::stopRequested);
}

void TRealTimePage::ShowValue(const QString& value) {
    liveValue_->setText(value);
}

QString TRealTimePage::Value() const {
    return liveValue_->text();
}
