#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Forms.h"
#include "app/Main.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    const TCommandLine options = ParseCommandLine(app);
    CreateForms();
    MainForm->show();
    const int result = app.exec();
    DestroyForms();
    return result;
}
