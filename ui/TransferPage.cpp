/*
 * Builds the transfer page: a monospaced history list on the left and seven buttons in a column on
 * the right. Six buttons call TLoggerCommands methods through Guarded, and Clear empties the list.
 * AddHistoryLine appends each line, scrolls to it and keeps every row as wide as the widest line
 * added since the last clear.
 */
#include "ui/TransferPage.h"

#include "logic/LoggerCommands.h"
#include "ui/Command.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace {

// Once the list holds more than this many lines, it is cleared completely rather than trimmed.
constexpr int HistoryLimit = 500;

} // namespace

TTransferPage::TTransferPage(TLoggerCommands& commands, QWidget* parent)
    : QWidget(parent), commands_(commands) {
    setObjectName(QStringLiteral("transferPage"));
    auto* page = new QGridLayout(this);
    history_ = new QListWidget(this);
    history_->setObjectName(QStringLiteral("history"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    history_->setFont(fixed);
    history_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    history_->setUniformItemSizes(true);
    // The list spans eight rows. The buttons fill rows 0 to 6, and row 7 stretches to take the
    // remaining height.
    page->addWidget(history_, 0, 0, 8, 1);
    page->setColumnStretch(0, 1);

    int row = 0;
    // row is captured by reference, so each call puts its button in the next row.
    auto add = [this, page, &row](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        page->addWidget(b, row++, 1);
        return b;
    };
    clearButton_ = add("clearButton", QStringLiteral("Clear"));
    setClockButton_ = add("setClockButton", QStringLiteral("SetTime"));
    askTimeButton_ = add("askTimeButton", QStringLiteral("TIME?"));
    sdCheckButton_ = add("sdCheckButton", QStringLiteral("SD Check"));
    clockCalibrationButton_ = add("clockCalibrationButton", QStringLiteral("RTC CAL?"));
    restartQueryButton_ = add("restartQueryButton", QStringLiteral("Anschluss"));
    totalDoseButton_ = add("totalDoseButton", QStringLiteral("Total dose"));
    page->setRowStretch(7, 1);

    connect(clearButton_, &QPushButton::clicked, this, Guarded(this, &TTransferPage::ClearHistory));
    auto command = [this](QPushButton* button, void (TLoggerCommands::*send)()) {
        connect(button, &QPushButton::clicked, this, Guarded(&commands_, send));
    };
    command(setClockButton_, &TLoggerCommands::SendClock);
    command(askTimeButton_, &TLoggerCommands::AskTime);
    command(sdCheckButton_, &TLoggerCommands::AskSdCard);
    command(clockCalibrationButton_, &TLoggerCommands::AskClockCalibration);
    command(restartQueryButton_, &TLoggerCommands::RestartQuery);
    command(totalDoseButton_, &TLoggerCommands::AskTotalDose);
}

void TTransferPage::AddHistoryLine(const QString& line) {
    const QFontMetrics metrics(history_->font());
    const int width = metrics.horizontalAdvance(line) + 16;
    const bool wider = width > historyExtent_;
    if (wider)
        historyExtent_ = width;
    // All rows are as wide as the extent (the list lays out rows of one size, which is
    // fast), so the list scrolls as far as the widest line ever was.
    auto* added = new QListWidgetItem(line);
    added->setSizeHint(QSize(historyExtent_, metrics.height() + 2));
    history_->addItem(added);
    if (wider) {
        // Setting each row's size and then redoing the layout makes the scroll range follow the
        // new extent.
        for (int i = 0; i < history_->count(); ++i)
            history_->item(i)->setSizeHint(added->sizeHint());
        history_->doItemsLayout();
    }
    history_->scrollToItem(added);
    // The new row is scrolled into view but not left selected.
    added->setSelected(false);
    // This clear does not reset historyExtent_, so the rows that follow keep the earlier width.
    if (history_->count() > HistoryLimit)
        history_->clear();
}

void TTransferPage::ClearHistory() {
    history_->clear();
    // Resetting the extent lets the next line set a new row width.
    historyExtent_ = 0;
}
