// Finding the logger's drive by its label and turning the logger's file names into paths.

#include "core/RetrievalRules.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each volume's label is cut to its first word and compared case-sensitively with the whole wanted
// label. The first matching root wins, so /media/c is found before /media/d, and no match gives an
// empty string.
TEST(RetrievalRules, FindDriveByLabel) {
    const QList<TVolume> volumes = {{"/media/a", "lumisond"},   {"/media/b", "DATA"},
                                    {"/media/c", "LUMISOND X"}, {"/media/d", "LUMISOND"},
                                    {"/media/e", " SPACED"},    {"/media/f", ""}};
    struct Case {
        const char* label;
        const char* root;
    };
    const Case cases[] = {
        {"LUMISOND", "/media/c"}, // the first word of a label with blanks; the first match wins
        {"lumisond", "/media/a"}, // letter case counts
        {"Lumisond", ""},
        {"DATA", "/media/b"},
        {"X", ""},
        {"LUMISOND X", ""},      // the drive side is cut to its first word
        {" SPACED", "/media/e"}, // a blank in front: the label is compared whole
        {"", ""},                // an empty label names no drive, not the unlabelled one
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDriveByLabel(volumes, c.label), QString::fromUtf8(c.root)) << c.label;
    EXPECT_EQ(FindDriveByLabel({}, "LUMISOND"), QString());
}

// VolumeLabelOf needs the exact root. DriveName reduces a Windows drive root to its letter and
// returns any other path in native separators.
TEST(RetrievalRules, LabelsAndNames) {
    const QList<TVolume> volumes = {{"/media/a", "LUMI SOND"}, {"D:/", "CARD"}};
    EXPECT_EQ(VolumeLabelOf(volumes, "/media/a"), "LUMI SOND");
    EXPECT_EQ(VolumeLabelOf(volumes, "/media/b"), QString());
    EXPECT_EQ(VolumeLabelOf(volumes, QString()), QString());
    EXPECT_EQ(LabelFirstWord("LUMI SOND"), "LUMI");
    EXPECT_EQ(LabelFirstWord("LUMISOND"), "LUMISOND");
    EXPECT_EQ(DriveName("D:/"), "D");
    EXPECT_EQ(DriveName("E:"), "E");
    EXPECT_EQ(DriveName("/media/u/LUMISOND"), QDir::toNativeSeparators("/media/u/LUMISOND"));
    EXPECT_EQ(DriveName(QString()), QString());
}

// Backslashes become slashes and the path is joined to the root without doubling its slash, with
// ".." and a leading backslash resolved. The result is refused when it leaves the root, resolves
// to the root itself, or the root is empty. A ".." that comes back into the same root is accepted,
// while the sibling "LX" is not.
TEST(RetrievalRules, FileOnDrive) {
    struct Case {
        const char* root;
        const char* loggerPath;
        const char* path; // nullptr: refused
    };
    const Case cases[] = {
        {"/media/L", "MESS\\M0001.CSV", "/media/L/MESS/M0001.CSV"},
        {"/media/L/", "MESS\\M0001.CSV", "/media/L/MESS/M0001.CSV"},
        {"/media/L", "MY DATA\\M 1.CSV", "/media/L/MY DATA/M 1.CSV"},
        {"/media/L", "\\MESS\\M1.CSV", "/media/L/MESS/M1.CSV"},
        {"/media/L", "MESS\\..\\M1.CSV", "/media/L/M1.CSV"},
        {"D:/", "MESS\\M1.CSV", "D:/MESS/M1.CSV"},
        {"/media/L", "..\\other\\M1.CSV", nullptr},
        {"/media/L", "MESS\\..\\..\\L2\\M1.CSV", nullptr},
        {"/media/L", "..\\L\\M1.CSV", "/media/L/M1.CSV"},
        {"/media/L", "..\\LX\\M1.CSV", nullptr}, // a sibling whose name begins alike
        {"D:/", "..\\M1.CSV", nullptr},
        {"/media/L", "", nullptr},
        {"/media/L", ".", nullptr},
        {"", "MESS\\M1.CSV", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> path = FileOnDrive(c.root, c.loggerPath);
        if (c.path)
            EXPECT_EQ(path.value_or("(refused)"), QString::fromUtf8(c.path)) << c.loggerPath;
        else
            EXPECT_FALSE(path) << c.loggerPath << " gave " << path->toStdString();
    }
}

// A file that exists on the drive as a link to a file outside it is refused, while a name that
// does not exist yet still resolves. So an existing file is judged by where it really lies.
TEST(RetrievalRules, LinkLeadingOffTheDriveIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("drive/MESS"));
    QFile outside(dir.filePath("secret.csv"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    ASSERT_TRUE(QFile::link(outside.fileName(), dir.filePath("drive/MESS/LINK.CSV")));
    const QString root = dir.filePath("drive");
    EXPECT_FALSE(FileOnDrive(root, "MESS\\LINK.CSV"));
    EXPECT_EQ(FileOnDrive(root, "MESS\\NEW.CSV").value_or(""), root + "/MESS/NEW.CSV");
}

} // namespace
