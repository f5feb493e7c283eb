/*
 * Follows a document's read signals. readStarted stamps the start time and enables Esc, each
 * readProgress step may show the bar, and readEnded disables Esc and hides the bar. The bar and
 * its Cancel button are made in the status bar at the first step that is shown, then reused for
 * later reads.
 */
#include "ui/ReadProgressPanel.h"

#include "core/Translation.h"
#include "logic/MeasurementDocument.h"

#include <QDateTime>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

TReadProgressPanel::TReadProgressPanel(QMainWindow* window, TMeasurementDocument& document)
    : QObject(window), window_(window), document_(document),
      cancelKey_(new QShortcut(QKeySequence(Qt::Key_Escape), window)) {
    cancelKey_->setEnabled(false);
    connect(cancelKey_, &QShortcut::activated, &document, &TMeasurementDocument::CancelRead);
    connect(&document, &TMeasurementDocument::readStarted, this, [this] {
        startedMs_ = QDateTime::currentMSecsSinceEpoch();
        cancelKey_->setEnabled(true);
    });
    connect(&document, &TMeasurementDocument::readProgress, this, &TReadProgressPanel::showStep);
    connect(&document, &TMeasurementDocument::readEnded, this, [this] {
        cancelKey_->setEnabled(false);
        setShown(false);
    });
}

void TReadProgressPanel::showStep(int percent) {
    // Steps are dropped while the window is hidden or within delayMs_ of the start. With the 500
    // ms default, a step at 300 ms shows nothing and one at 600 ms shows the bar.
    if (!window_->isVisible() || QDateTime::currentMSecsSinceEpoch() - startedMs_ < delayMs_)
        return;
    if (!readProgress_) {
        QStatusBar* bar = window_->statusBar();
        readProgress_ = new QProgressBar(bar);
        readProgress_->setObjectName(QStringLiteral("readProgress"));
        readProgress_->setRange(0, 100);
        readProgress_->setMaximumWidth(160);
        readProgress_->setMaximumHeight(16);
        bar->addPermanentWidget(readProgress_);
        readCancel_ = new QPushButton(Tr(QStringLiteral("Cancel")), bar);
        readCancel_->setObjectName(QStringLiteral("readCancel"));
        readCancel_->setMaximumHeight(18);
        bar->addPermanentWidget(readCancel_);
        connect(readCancel_, &QPushButton::clicked, &document_, &TMeasurementDocument::CancelRead);
    }
    setShown(true);
    readProgress_->setValue(percent);
}

void TReadProgressPanel::setShown(bool shown) {
    // Before the first long read there are no widgets to show or hide.
    if (!readProgress_)
        return;
    readProgress_->setVisible(shown);
    readCancel_->setVisible(shown);
}
