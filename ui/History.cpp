// Sending commands, turning input reports into lines, and the communication history.

#include "core/Protocol.h"
#include "logic/Transport.h"
#include "ui/DeviceLink.h"
#include "ui/Main.h"

#include <QFontMetrics>
#include <QListWidget>
#include <cstdio>

bool HistoryToStandardError = false;

namespace {

constexpr int HistoryLimit = 500;

} // namespace

void TMainForm::USB_Send(const QString& Str) {
    AddToHistory(QStringLiteral("send:") + Str);
    const TReport report = CommandReport(Str);
    if (!CurrentDevice())
        return;
    TTransportError error;
    if (!HIDCtl->Write(report, error)) {
        AddToHistory(Str);
        AddToHistory(
            QStringLiteral("WRITE ERROR: %1 (%2)").arg(error.message).arg(error.code, 0, 16));
    }
}

void TMainForm::ShowRead(quint8 ReportID, const QByteArray& Data) {
    Q_UNUSED(ReportID);
    const QString line = DecodeInputReport(reinterpret_cast<const std::uint8_t*>(Data.constData()),
                                           static_cast<std::size_t>(Data.size()));
    AddToHistory(line);
    HandleReply(line);
}

void TMainForm::AddToHistory(const QString& Str) {
    if (HistoryToStandardError) {
        const QByteArray line = Str.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    }
    QListWidget* list = HistoryListBox;
    const QFontMetrics metrics(list->font());
    const int width = metrics.horizontalAdvance(Str) + 16;
    const bool wider = width > HistoryExtent;
    if (wider)
        HistoryExtent = width;
    // All rows are as wide as the extent (the list lays out rows of one size, which is
    // fast), so the list scrolls as far as the widest line ever was.
    auto* added = new QListWidgetItem(Str);
    added->setSizeHint(QSize(HistoryExtent, metrics.height() + 2));
    list->addItem(added);
    if (wider) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSizeHint(added->sizeHint());
        list->doItemsLayout();
    }
    list->scrollToItem(added);
    added->setSelected(false);
    if (list->count() > HistoryLimit)
        list->clear();
}

void TMainForm::ClearBtnClick() {
    HistoryListBox->clear();
    HistoryExtent = 0;
}
