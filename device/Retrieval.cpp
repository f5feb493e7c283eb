// The replies that name the logger's drive and its last measurement file. Opening files
// from the drive builds on these.

#include "app/Main.h"

void TMainForm::DriveReply(const QString& v) {
    Q_UNUSED(v);
}

void TMainForm::LastReply(const QString& v) {
    Q_UNUSED(v);
}
