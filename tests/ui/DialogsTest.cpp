// The About and path dialogs.

#include "core/FormatSettings.h"
#include "logic/ProgramSettings.h"
#include "support/FormFixture.h"
#include "ui/AboutDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Has no setup of its own; all helpers come from FormFixture.
class DialogsTest : public FormFixture {};

TEST_F(DialogsTest, AboutClosesOnAClickOnItsPicture) {
    StartProgram();
    auto& about = Find<QDialog>(*form, "aboutDialog");
    about.show();
    ASSERT_TRUE(about.isVisible());
    // A left click on the picture closes the dialog with Accepted, the same result as Ok.
    QTest::mouseClick(&DialogControl<QLabel>("aboutDialog", "pictureLabel"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// FindBesideProgram checks the current folder first, then the program's folder, then the installed
// data folder. When none of them has the file, it returns the path beside the program.
TEST(PictureLookupTest, CurrentFolderThenBesideTheProgramThenTheInstalledData) {
    // The test program's folder has no pictures; its installed data folder is made here.
    const QString name = QStringLiteral("lookup-test.jpg");
    const QDir installed(InstalledDataFolder());
    ASSERT_TRUE(QDir().mkpath(installed.path()));
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    // The temporary folder becomes the current folder and is deleted with its file when the test
    // ends. The old current folder is restored before that.
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(current.path());
    // Opening for writing creates an empty file, which is enough for it to be found.
    auto place = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };

    EXPECT_EQ(FindBesideProgram(name), beside); // nowhere: the path beside the program
    ASSERT_TRUE(place(installed.filePath(name)));
    // Each file placed after this one is found ahead of those placed before it, which proves the
    // search order.
    EXPECT_EQ(FindBesideProgram(name), installed.filePath(name));
    ASSERT_TRUE(place(beside));
    EXPECT_EQ(FindBesideProgram(name), beside);
    ASSERT_TRUE(place(QDir(current.path()).filePath(name)));
    EXPECT_EQ(FindBesideProgram(name), QDir::current().filePath(name));

    // The two files outside the temporary folder must be removed by hand. A left-over copy would
    // change the first check of the next run.
    QDir::setCurrent(previous);
    QFile::remove(beside);
    QFile::remove(installed.filePath(name));
}

TEST_F(DialogsTest, PathDialogOkStoresTheFolderCancelEndsServiceMode) {
    QTemporaryDir folder;
    StartProgram();
    TProgramSettings& settings = form->Settings();
    settings.SetIniFolder(QDir::toNativeSeparators(folder.path()));
    // Ok without touching the tree stores the preselected folder.
    dialogs.onExec = [](QDialog*) { return QDialog::Accepted; };
    form->ChooseIniFolder();
    // The choice is stored under Setup/Pfad in the program's QSettings.
    EXPECT_EQ(QSettings().value("Setup/Pfad").toString(), QDir::toNativeSeparators(folder.path()));

    // Cancel reads the settings again: service mode ends, the pages stay until the setup
    // dialog closes.
    settings.SetServiceMode(true);
    form->ViewStates().ApplyServiceMode();
    // The folder is changed only in memory. Cancel reads the stored settings back, which restores
    // the stored folder and turns service mode off.
    settings.SetIniFolder(QStringLiteral("/elsewhere"));
    dialogs.onExec = [](QDialog*) { return QDialog::Rejected; };
    form->ChooseIniFolder();
    EXPECT_FALSE(settings.ServiceMode());
    EXPECT_EQ(settings.IniFolder(), QDir::toNativeSeparators(folder.path()));
    EXPECT_TRUE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("serviceTab")));
}

TEST_F(DialogsTest, IniPathButtonOpensThePathDialog) {
    StartProgram();
    form->Settings().SetServiceMode(true);
    form->ViewStates().ApplyServiceMode();
    QString opened;
    // The dialog is recorded by its object name and rejected, so nothing changes.
    dialogs.onExec = [&](QDialog* d) {
        opened = d->objectName();
        return int(QDialog::Rejected);
    };
    Control<QPushButton>("settingsPathButton").click();
    EXPECT_EQ(opened, QStringLiteral("folderDialog"));
}

} // namespace
