#pragma once
// Creates the program's four windows in their order: the main window, then the setup,
// About and path dialogs. An error raised while a window is created is shown and the
// program goes on with the window as far as it got.

class TMainForm;

void CreateForms();
void DestroyForms();
