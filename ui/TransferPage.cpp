// The transfer page: the communication history and the service buttons.

#include "ui/Main.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

void TMainForm::CreateTransferPage() {
    auto* page = new QGridLayout(Transfer);
    HistoryListBox = new QListWidget(Transfer);
    HistoryListBox->setObjectName(QStringLiteral("HistoryListBox"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    HistoryListBox->setFont(fixed);
    HistoryListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    HistoryListBox->setUniformItemSizes(true);
    page->addWidget(HistoryListBox, 0, 0, 8, 1);
    page->setColumnStretch(0, 1);

    int row = 0;
    auto add = [this, page, &row](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, Transfer);
        b->setObjectName(QString::fromLatin1(name));
        page->addWidget(b, row++, 1);
    };
    add(ClearBtn, "ClearBtn", QStringLiteral("Clear"));
    add(Button2, "Button2", QStringLiteral("SetTime"));
    add(TimeButton, "TimeButton", QStringLiteral("TIME?"));
    add(SD_CheckButton, "SD_CheckButton", QStringLiteral("SD Check"));
    add(Button3, "Button3", QStringLiteral("RTC CAL?"));
    add(Button5, "Button5", QStringLiteral("Anschluss"));
    add(Button6, "Button6", QStringLiteral("Total dose"));
    page->setRowStretch(7, 1);
}
