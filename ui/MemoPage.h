#pragma once
// The memo page: the editor of the open measurement's memo lines. What the user types
// becomes the document's memo (an edit); a memo the document replaces is shown here.

#include <QObject>

class QPlainTextEdit;
class QWidget;
class TMeasurementDocument;

class TMemoPage : public QObject {
    Q_OBJECT

  public:
    // Builds the page's editor inside container.
    TMemoPage(QWidget* container, TMeasurementDocument& document);

    // No typing while a file is read.
    void SetReadOnly(bool readOnly);

  private:
    TMeasurementDocument& document_;
    QPlainTextEdit* memoEditor_;
};
