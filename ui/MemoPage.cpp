/*
 * Ties the memo editor to the document both ways. Typing sends the editor's lines to the document
 * as an edit. A memo that the document replaces is loaded with the editor's signals blocked, so it
 * does not come back as an edit.
 */
#include "ui/MemoPage.h"

#include "logic/MeasurementDocument.h"
#include "ui/MemoLines.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TMemoPage::TMemoPage(QWidget* container, TMeasurementDocument& document)
    : QObject(container), document_(document) {
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(2, 2, 2, 2);
    memoEditor_ = new QPlainTextEdit(container);
    memoEditor_->setObjectName(QStringLiteral("memoEditor"));
    memoEditor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(memoEditor_);
    connect(memoEditor_, &QPlainTextEdit::textChanged, this,
            [this] { document_.EditMemo(MemoLines(memoEditor_)); });
    connect(&document, &TMeasurementDocument::memoReplaced, this, [this](const QStringList& lines) {
        SetMemoLines(memoEditor_, lines);
        // The lines are read back from the editor because a line holding a line feed comes back as
        // two.
        document_.SetShownMemo(MemoLines(memoEditor_));
    });
}

void TMemoPage::SetReadOnly(bool readOnly) {
    memoEditor_->setReadOnly(readOnly);
}
