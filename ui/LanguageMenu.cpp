// The language menu: switching the language relabels the window and asks the logger again.

#include "core/QuerySteps.h"
#include "core/global.h"
#include "logic/Language.h"
#include "ui/Main.h"
#include "ui/Translate.h"

#include <QAction>
#include <QTimer>

void TMainForm::English1Click() {
    English1->setChecked(true);
    UseLanguage(QStringLiteral("en"));
    RetranslateComponent(this);
    WriteSettings(false);
    LanguageChanged();
}

void TMainForm::German1Click() {
    German1->setChecked(true);
    UseLanguage(QStringLiteral("de"));
    RetranslateComponent(this);
    WriteSettings(false);
    LanguageChanged();
}

// The views that carry translated labels are written again, and the logger is asked
// again from the first step so that its answers come back with labels in the new language.
void TMainForm::LanguageChanged() {
    RetranslateResults();
    EvaluateMeasurement();
    // The detail list's labels too, so that no list stays in the old language.
    EvaluateZoomWindow();
    PollStep = QueryStep::AskSerial;
    Timer1->start();
}
