// Entry of every test program: an offscreen application whose settings live in a
// temporary folder, so tests never touch the user's own.

#include "logic/Language.h"
#include "tests/support/PrivateSettings.h"
#include "ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TPrivateSettings settings;
    TApplication app(argc, argv);
    SetLocaleFolder(QStringLiteral(LUMI_BUILD_DIR "/locale"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
