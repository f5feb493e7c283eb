// The About and path dialogs.

#include "ui/Pfad.h"
#include "ui/about.h"
#include "core/global.h"
#include "support/FormFixture.h"

#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DialogsTest : public FormFixture {};

TEST_F(DialogsTest, AboutClosesOnAClickOnItsPicture) {
    StartProgram();
    AboutForm->show();
    ASSERT_TRUE(AboutForm->isVisible());
    QTest::mouseClick(AboutForm->Image1, Qt::LeftButton);
    EXPECT_FALSE(AboutForm->isVisible());
    EXPECT_EQ(AboutForm->result(), QDialog::Accepted);
}

TEST_F(DialogsTest, PathDialogOkStoresTheFolderCancelEndsServiceMode) {
    QTemporaryDir folder;
    StartProgram();
    Pfad = QDir::toNativeSeparators(folder.path());
    // Ok without touching the tree stores the preselected folder.
    dialogs.onExec = [](QDialog*) { return QDialog::Accepted; };
    form->IniPfadButtonClick();
    EXPECT_EQ(QSettings().value("Setup/Pfad").toString(), QDir::toNativeSeparators(folder.path()));

    // Cancel reads the settings again: service mode ends, the pages stay until the setup
    // dialog closes.
    ServiceMode = true;
    form->ApplyServiceMode();
    Pfad = QStringLiteral("/elsewhere");
    dialogs.onExec = [](QDialog*) { return QDialog::Rejected; };
    form->IniPfadButtonClick();
    EXPECT_FALSE(ServiceMode);
    EXPECT_EQ(Pfad, QDir::toNativeSeparators(folder.path()));
    EXPECT_TRUE(form->TabVisible(form->DataControl, form->UVG));
}

} // namespace
