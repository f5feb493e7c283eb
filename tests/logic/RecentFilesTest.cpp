// The recent files: order, the limit of eight, one entry per file whatever its name, missing
// files, the menu texts, and the store's section.

#include "logic/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecentFilesTest : public ::testing::Test {
  protected:
    // Creates an empty file at the given name inside the temporary folder, making any subfolders
    // the name contains first, and returns its full path. A failed open is recorded as a test
    // failure, but the path is still returned.
    QString file(const QString& name) const {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Removed with everything in it when the fixture is destroyed, so each test starts from a
    // folder of its own.
    QTemporaryDir dir;
    TRecentFiles recent;
};

// Adds m1.csv to m10.csv and keeps `added` newest first. With the limit of eight, the list is
// expected to hold m10 down to m3.
TEST_F(RecentFilesTest, MostRecentFirstAtMostEight) {
    QStringList added;
    for (int i = 1; i <= 10; ++i) {
        added.prepend(file(QStringLiteral("m%1.csv").arg(i)));
        recent.Add(added.front());
    }
    EXPECT_EQ(recent.Files(), added.mid(0, TRecentFiles::MaxCount));
    // An entry used again moves to the front and is not repeated.
    recent.Add(added[5]);
    // added[5] is m5, which is still listed. Adding it again keeps the size at MaxCount, brings it
    // to the front, and moves m10 (added[0]) to second place.
    EXPECT_EQ(recent.Files().size(), TRecentFiles::MaxCount);
    EXPECT_EQ(recent.Files().front(), added[5]);
    EXPECT_EQ(recent.Files().count(added[5]), 1);
    EXPECT_EQ(recent.Files()[1], added[0]);
}

// Each case gives two spellings of one file: through a symbolic link, through redundant ".." and
// "." segments, and for a file that does not exist. In the last case the two can only be matched
// by their cleaned path.
TEST_F(RecentFilesTest, OtherNamesOfTheSameFileAreOneEntry) {
    const QString real = file(QStringLiteral("sub/lamp.csv"));
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    ASSERT_TRUE(QFile::link(real, link));
    const QString missing = dir.filePath(QStringLiteral("gone.csv"));
    const struct {
        QString first, second;
    } cases[] = {
        {real, link},
        {real, dir.filePath(QStringLiteral("sub/../sub/./lamp.csv"))},
        {missing, dir.filePath(QStringLiteral("sub/../gone.csv"))},
    };
    for (const auto& c : cases) {
        // Cleared between cases, so each case starts from an empty list.
        recent.Clear();
        recent.Add(c.first);
        recent.Add(c.second);
        EXPECT_EQ(recent.Files().size(), 1) << c.second.toStdString();
        // The name used last is the one kept, cleaned.
        EXPECT_EQ(recent.Files().front(), QDir::cleanPath(c.second));
    }
    // Two files that do not exist are not one entry because neither has a canonical name.
    recent.Clear();
    // The two missing names still differ after cleaning, so they stay two entries.
    recent.Add(missing);
    recent.Add(dir.filePath(QStringLiteral("gone too.csv")));
    EXPECT_EQ(recent.Files().size(), 2);
}

TEST_F(RecentFilesTest, MissingFilesAreTakenOut) {
    const QString a = file(QStringLiteral("a.csv"));
    const QString b = file(QStringLiteral("b.csv"));
    const QString c = file(QStringLiteral("c.csv"));
    for (const QString& f : {a, b, c})
        recent.Add(f);
    // Attached after the adds, so only changes made by RemoveMissing and later calls are counted.
    QSignalSpy changed(&recent, &TRecentFiles::changed);
    // All three files exist, so nothing is removed and no changed signal is expected.
    EXPECT_TRUE(recent.RemoveMissing().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    QFile::remove(a);
    QFile::remove(c);
    // The removed names come back in list order, newest first: c was added last, so it comes
    // before a. One signal is expected for the whole sweep, not one per file.
    EXPECT_EQ(recent.RemoveMissing(), (QStringList{c, a}));
    EXPECT_EQ(recent.Files(), QStringList{b});
    EXPECT_EQ(changed.count(), 1);
    // Remove returns false for a name that is no longer listed, and true when it took one out.
    EXPECT_FALSE(recent.Remove(a));
    EXPECT_TRUE(recent.Remove(b));
    EXPECT_TRUE(recent.Files().isEmpty());
}

// OpenFolder is empty while the list is empty, then the folder of the most recently added file.
// Once that folder is gone it is empty again, even though the older entry's folder one/ still
// exists.
TEST_F(RecentFilesTest, OpenFolderIsTheFolderOfTheLastFileWhileItExists) {
    EXPECT_EQ(recent.OpenFolder(), QString());
    recent.Add(file(QStringLiteral("one/a.csv")));
    recent.Add(file(QStringLiteral("two/b.csv")));
    EXPECT_EQ(recent.OpenFolder(), dir.filePath(QStringLiteral("two")));
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("two"))).removeRecursively());
    EXPECT_EQ(recent.OpenFolder(), QString());
}

// Entries are numbered with an accelerator "&n". Two entries sharing a file name each get their
// native folder appended after two spaces. The literal ampersand in R&D is doubled so it is not
// taken as an accelerator.
TEST_F(RecentFilesTest, MenuTexts) {
    recent.Add(file(QStringLiteral("x/same.csv")));
    recent.Add(file(QStringLiteral("R&D.csv")));
    recent.Add(file(QStringLiteral("y/same.csv")));
    EXPECT_EQ(recent.MenuTexts(),
              (QStringList{
                  QStringLiteral("&1 same.csv  (%1)")
                      .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("y")))),
                  QStringLiteral("&2 R&&D.csv"),
                  QStringLiteral("&3 same.csv  (%1)")
                      .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("x")))),
              }));
}

TEST_F(RecentFilesTest, StoreSection) {
    const QString ini = dir.filePath(QStringLiteral("store.ini"));
    const QString a = file(QStringLiteral("a.csv"));
    const QString b = file(QStringLiteral("b.csv"));
    {
        // Written and destroyed in its own block, so the values are flushed to the file before a
        // second QSettings reads them.
        QSettings store(ini, QSettings::IniFormat);
        store.setValue(QStringLiteral("Setup/Pfad"), QStringLiteral("kept"));
        // The section holds an empty value (File2), a repeat of a (File4), a gap in numbering with
        // a file that does not exist (File9), and a LastFolder. Only a and b are expected back, in
        // that order.
        store.setValue(QStringLiteral("RecentFiles/File1"), a);
        store.setValue(QStringLiteral("RecentFiles/File2"), QString());
        store.setValue(QStringLiteral("RecentFiles/File3"), b);
        store.setValue(QStringLiteral("RecentFiles/File4"), a);
        store.setValue(QStringLiteral("RecentFiles/File9"), b + QStringLiteral("x"));
        store.setValue(QStringLiteral("RecentFiles/LastFolder"), dir.path());
    }
    QSettings store(ini, QSettings::IniFormat);
    recent.ReadFrom(store);
    EXPECT_EQ(recent.Files(), (QStringList{a, b}));
    EXPECT_EQ(recent.OpenFolder(), dir.path());

    // After a is removed, writing replaces the section's numbered keys. b becomes File1, File2 to
    // File9 are gone, LastFolder stays, and Setup/Pfad outside the section is left as it was.
    recent.Remove(a);
    recent.WriteTo(store);
    store.sync();
    const QSettings written(ini, QSettings::IniFormat);
    EXPECT_EQ(written.allKeys(), (QStringList{QStringLiteral("RecentFiles/File1"),
                                              QStringLiteral("RecentFiles/LastFolder"),
                                              QStringLiteral("Setup/Pfad")}));
    EXPECT_EQ(written.value(QStringLiteral("RecentFiles/File1")).toString(), b);
    EXPECT_EQ(written.value(QStringLiteral("Setup/Pfad")).toString(), QStringLiteral("kept"));
}

} // namespace
