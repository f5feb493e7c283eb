// The language menu: switching the language relabels the window, stores the choice and asks
// the logger again.

#include "core/FormatSettings.h"
#include "core/QuerySteps.h"
#include "logic/Language.h"
#include "logic/ProgramSettings.h"
#include "logic/QuerySequence.h"
#include "ui/Main.h"
#include "ui/Translate.h"

#include <QAction>
#include <QTimer>

void TMainForm::SwitchToEnglish() {
    SwitchLanguage(QStringLiteral("en"));
}

void TMainForm::SwitchToGerman() {
    SwitchLanguage(QStringLiteral("de"));
}

void TMainForm::SwitchLanguage(const QString& code) {
    (code == QLatin1String("de") ? German1 : English1)->setChecked(true);
    settings_->SetLanguage(code);
    UseLanguage(code);
    RetranslateComponent(this);
    WriteSettings(false);
    RelabelForLanguage();
}

// The views that carry translated labels are written again, and the logger is asked
// again from the first step so that its answers come back with labels in the new language.
void TMainForm::RelabelForLanguage() {
    RetranslateResults();
    EvaluateMeasurement();
    // The detail list's labels too, so that no list stays in the old language.
    EvaluateZoomWindow();
    QuerySequence().RunFrom(QueryStep::AskSerial);
}
