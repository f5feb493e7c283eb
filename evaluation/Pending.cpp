// Placeholders until the evaluation views are built.
#include "app/Main.h"

void TMainForm::ShowGraph() {}
void TMainForm::Auswertung() {}
void TMainForm::InitZoomWindow() {}
void TMainForm::ZoomAuswertung() {}
void TMainForm::UpdateInfoViewHeader() {}
