// The window's comforts: File > Open recent kept across a restart and pruned, a measurement
// file dropped on the window, and the folder File > Open starts in.

#include "MeasurementFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

namespace {

class RecentFilesTest : public MeasurementFixture {
  protected:
    QString copyOfExample(const QString& as) {
        QDir().mkpath(QFileInfo(path(as)).absolutePath());
        return write(as, read(example("logger_example.csv")));
    }
    // The entries File > Open recent shows, as their menu texts.
    QStringList recentEntries() const {
        QStringList texts;
        for (int i = 1; i <= 8; ++i) {
            const QByteArray name = "recentFileAction" + QByteArray::number(i);
            const QAction& a = Control<QAction>(name.constData());
            if (a.isVisible())
                texts.append(a.text());
        }
        return texts;
    }
    static QStringList storedFiles() {
        QSettings store;
        store.beginGroup(QStringLiteral("RecentFiles"));
        QStringList files;
        for (const QString& key : store.childKeys())
            if (key.startsWith(QStringLiteral("File")))
                files.append(store.value(key).toString());
        return files;
    }
    void openFileMenu() { emit Control<QMenu>("fileMenu").aboutToShow(); }

    // Drops the mime data on the window; true when the window took the drop.
    bool drop(const QMimeData& mime) {
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(form, &enter);
        QDropEvent dropped(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(form, &dropped);
        EXPECT_EQ(enter.isAccepted(), dropped.isAccepted());
        ProcessEvents();
        WaitForRead();
        return dropped.isAccepted();
    }
    bool dropFiles(const QStringList& files) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls.append(QUrl::fromLocalFile(f));
        mime.setUrls(urls);
        return drop(mime);
    }
};

TEST_F(RecentFilesTest, KeptAcrossARestartAndPruned) {
    EXPECT_TRUE(recentEntries().isEmpty());
    EXPECT_FALSE(Control<QAction>("clearRecentFilesAction").isEnabled());
    const QString a = copyOfExample("a.csv");
    const QString b = copyOfExample("b.csv");
    ASSERT_TRUE(OpenAndWait(a));
    ASSERT_TRUE(OpenAndWait(b));
    // Saving under a new name puts that name first; opening again moves an entry up.
    dialogs.fileNames = {path("c")};
    form->Document().SaveAs();
    ASSERT_TRUE(OpenAndWait(a));
    const QString c = path("c.csv");
    EXPECT_EQ(recentEntries(), (QStringList{"&1 a.csv", "&2 c.csv", "&3 b.csv"}));
    EXPECT_EQ(Control<QAction>("recentFileAction2").statusTip(), QDir::toNativeSeparators(c));
    // Written at once, in a section of its own beside the others.
    EXPECT_EQ(storedFiles(), (QStringList{a, c, b}));

    EndProgram();
    EXPECT_TRUE(QSettings().childGroups().contains(QStringLiteral("Setup")));
    EXPECT_EQ(storedFiles(), (QStringList{a, c, b}));
    ASSERT_TRUE(QFile::remove(c));
    StartProgram();
    EXPECT_EQ(recentEntries(), (QStringList{"&1 a.csv", "&2 c.csv", "&3 b.csv"}));
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);

    // Opening the File menu takes the missing file out, with a note.
    openFileMenu();
    EXPECT_EQ(recentEntries(), (QStringList{"&1 a.csv", "&2 b.csv"}));
    EXPECT_EQ(storedFiles(), (QStringList{a, b}));
    EXPECT_TRUE(Control<QStatusBar>("statusBar").currentMessage().contains("c.csv"));

    // An entry opens its file.
    Control<QAction>("recentFileAction2").trigger();
    WaitForRead();
    EXPECT_EQ(form->Document().FileName(), b);
    EXPECT_EQ(recentEntries(), (QStringList{"&1 b.csv", "&2 a.csv"}));

    // A file gone after the menu opened is taken out when chosen and said so; nothing opens.
    ASSERT_TRUE(QFile::remove(a));
    dialogs.asked.clear();
    Control<QAction>("recentFileAction2").trigger();
    ProcessEvents();
    EXPECT_FALSE(form->Document().Reading());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].text.contains("no longer exists"));
    EXPECT_EQ(form->Document().FileName(), b);
    EXPECT_EQ(recentEntries(), QStringList{"&1 b.csv"});

    Control<QAction>("clearRecentFilesAction").trigger();
    EXPECT_TRUE(recentEntries().isEmpty());
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(RecentFilesTest, ADroppedFileOpensAfterTheSaveQuestion) {
    const QString a = copyOfExample("a.csv");
    const QString b = copyOfExample("b.csv");
    EXPECT_TRUE(dropFiles({a}));
    EXPECT_EQ(form->Document().FileName(), a);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond - a.csv"));

    typeMemo(QStringLiteral("saved before the drop"));
    dialogs.answers = {QMessageBox::Yes};
    EXPECT_TRUE(dropFiles({b}));
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File not saved. Save now?")), 1);
    EXPECT_TRUE(read(a).contains("saved before the drop"));
    EXPECT_EQ(form->Document().FileName(), b);
    EXPECT_EQ(recentEntries(), (QStringList{"&1 b.csv", "&2 a.csv"}));

    // Several files: the first is opened, and the note says so.
    EXPECT_TRUE(dropFiles({a, b}));
    EXPECT_EQ(form->Document().FileName(), a);
    EXPECT_TRUE(Control<QStatusBar>("statusBar").currentMessage().contains("first of the 2"));
}

TEST_F(RecentFilesTest, DropsWithoutAFileAreIgnored) {
    const QString a = copyOfExample("a.csv");
    ASSERT_TRUE(OpenAndWait(a));
    QMimeData text;
    text.setText(QStringLiteral("some text"));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.com/m.csv"))});
    QMimeData folderAndMissing;
    folderAndMissing.setUrls(
        {QUrl::fromLocalFile(dir.path()), QUrl::fromLocalFile(path("no.csv"))});
    for (const QMimeData* mime : {&text, &web, &folderAndMissing}) {
        EXPECT_FALSE(drop(*mime));
        EXPECT_EQ(form->Document().FileName(), a);
    }
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(RecentFilesTest, OpenStartsInTheLastFolderUnlessTheLoggerDriveIsKnown) {
    const QString file = copyOfExample("sub/a.csv");
    Control<QAction>("openAction").trigger();
    ASSERT_TRUE(OpenAndWait(file));
    EndProgram();
    StartProgram();
    Control<QAction>("openAction").trigger();
    form->DriveRetrieval().UseDrive(QStringLiteral("LUMISOND"), path("drive"));
    Control<QAction>("openAction").trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_TRUE(dialogs.fileRequests[0].directory.isEmpty());
    EXPECT_EQ(dialogs.fileRequests[1].directory, path("sub"));
    EXPECT_EQ(dialogs.fileRequests[2].directory, path("drive"));
    // A folder that is gone leaves the choice to the dialog.
    form->DriveRetrieval().UseDrive(QStringLiteral("LUMISOND"), QString());
    ASSERT_TRUE(QDir(path("sub")).removeRecursively());
    Control<QAction>("openAction").trigger();
    EXPECT_TRUE(dialogs.fileRequests.back().directory.isEmpty());
}

} // namespace
