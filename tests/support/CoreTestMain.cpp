// Entry of the test programs of the layers without widgets: a core application whose
// settings live in a temporary folder, so tests never touch the user's own.

#include "core/FormatSettings.h"
#include "tests/support/PrivateSettings.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const TPrivateSettings settings;
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vantoria"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumisond"));
    FormatSettings = SystemFormatSettings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
