// Opening measurements from the logger's drive: the drive and last-file replies, "Open last
// measurement", "Open from device" and File > Open's start folder.

#include "DeviceFixture.h"

#include "core/Volumes.h"
#include "logic/MeasurementDocument.h"
#include "logic/sim/SimDrive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A volume list that returns whatever the test has put into `volumes`, so a test can relabel or
// remove volumes between clicks and the program sees the change on its next lookup.
class TFakeVolumes : public TVolumeList {
  public:
    QList<TVolume> Volumes() const override { return volumes; }
    QList<TVolume> volumes;
};

// The message expected when a last-file reply cannot be turned into a file inside the drive, and
// when no drive root is known.
const QString NoLastFile = QStringLiteral("Sorry, could not find the last file.");

class RetrievalTest : public DeviceFixture {
  protected:
    // Builds "drive" with its MESS folder inside a temporary directory and offers two volumes:
    // "other", labelled LUMISOND2, and "drive", labelled "LUMISOND CARD". Both labels start with
    // LUMISOND, so a drive reply has to tell a first-word match from a whole-label match.
    void SetUp() override {
        DeviceFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        drive = dir.filePath("drive");
        ASSERT_TRUE(QDir(drive).mkpath("MESS"));
        volumes.volumes = {{dir.filePath("other"), "LUMISOND2"}, {drive, "LUMISOND CARD"}};
        // The fake list is installed before StartWithLink, so the program sees these volumes from
        // its start.
        SetMountedVolumes(&volumes);
        StartWithLink();
    }
    // The fixture tears down while the fake list is still installed; the pointer is then cleared
    // before the member `volumes` it points to is destroyed.
    void TearDown() override {
        DeviceFixture::TearDown();
        SetMountedVolumes(nullptr);
    }

    // Puts a copy of a test file on the drive (path below the drive, with "/").
    QString PutOnDrive(const QString& relative, const char* fixture = "written_example.csv") {
        // The relative path uses "/", while the logger's replies use "\"; the tests compare the
        // opened file name with this result.
        const QString path = drive + '/' + relative;
        // Creates intermediate folders such as "MY DATA" that the copy needs.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // EXPECT rather than ASSERT, so the path is still returned after a failed copy and the
        // later file-name checks are the ones that fail.
        EXPECT_TRUE(QFile::copy(QStringLiteral(LUMI_TEST_DATA "/") + fixture, path));
        return path;
    }
    int Sent(const QString& command) const {
        // Counts history entries equal to "send:" plus the command, so it matches only commands
        // sent exactly as given.
        return static_cast<int>(History().count(QStringLiteral("send:") + command));
    }
    // Sets the label and root directly, so these tests skip the GET DRIVE! exchange.
    void DriveKnown() { form->DriveRetrieval().UseDrive("LUMISOND", drive); }

    QTemporaryDir dir;
    QString drive;
    TFakeVolumes volumes;
};

TEST_F(RetrievalTest, OpenLastAsksForTheDriveThenForTheLastFile) {
    const QString file = PutOnDrive("MY DATA/M 1.CSV");
    // No drive is known yet, so the click asks for the drive first and marks the last file as
    // wanted.
    Control<QPushButton>("openLastButton").click();
    EXPECT_EQ(Sent("GET DRIVE!"), 1);
    EXPECT_TRUE(form->DriveRetrieval().FetchLastPending());

    // The reply's label is cut to its first word like the volume's.
    Receive("ACK:DRIVE LUMISOND SD");
    EXPECT_EQ(form->DriveRetrieval().DriveLabel(), "LUMISOND");
    EXPECT_EQ(form->DriveRetrieval().DriveRoot(), drive);
    EXPECT_GE(HistoryIndexOf("WIN DRIVE:" + QDir::toNativeSeparators(drive)), 0);
    EXPECT_EQ(Sent("GET LAST!"), 1);
    EXPECT_TRUE(form->DriveRetrieval().FetchLastPending());

    // A path with blanks is used whole.
    Receive("ACK:LAST MY DATA\\M 1.CSV");
    WaitForRead();
    // The reply's name keeps its backslashes, while the document gets drive + "/MY DATA/M 1.CSV".
    EXPECT_EQ(form->DriveRetrieval().LastFileName(), "MY DATA\\M 1.CSV");
    EXPECT_EQ(form->Document().FileName(), file);
    EXPECT_TRUE(form->Document().Header().Loaded);
    EXPECT_EQ(form->windowTitle(), "Lumisond - M 1.CSV");

    // The drive still carries the label: straight to the last file.
    Control<QPushButton>("openLastButton").click();
    // The drive count stays at 1 while the last-file count rises to 2.
    EXPECT_EQ(Sent("GET DRIVE!"), 1);
    EXPECT_EQ(Sent("GET LAST!"), 2);

    // Another volume now sits at the remembered root: the drive is searched again.
    volumes.volumes[1].label = "STICK";
    Control<QPushButton>("openLastButton").click();
    EXPECT_EQ(Sent("GET DRIVE!"), 2);
    EXPECT_EQ(Sent("GET LAST!"), 2);
}

TEST_F(RetrievalTest, DriveReplies) {
    // Each case gives a reply and whether a drive was already known. It then gives which root the
    // reply should leave and whether a "WIN DRIVE:" line was written. GET LAST! is expected only
    // when the reply itself set a root.
    struct Case {
        const char* reply;
        bool known;         // a drive was known before
        const char* letter; // after the reply: "drive", "other" or "" (none)
        bool history;       // "WIN DRIVE:" was written
    };
    const Case cases[] = {
        {"ACK:DRIVE LUMISOND", false, "drive", true},  // first word of the volume's label
        {"ACK:DRIVE LUMISOND2", false, "other", true}, // the whole label
        {"ACK:DRIVE lumisond", true, "", true},        // letter case counts
        {"ACK:DRIVE CARD", true, "", true},            // no volume carries it
        {"ACK:DRIVE NODRIVE", true, "drive", false},   // the drive found earlier stays
        {"ACK:DRIVE NODRIVE", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The counts and history checks below are per case, so each case begins with the clear
        // button and a pending last-file request.
        Control<QPushButton>("clearButton").click();
        form->DriveRetrieval().SetFetchLastPending(true);
        // Keeps the label from the previous case and only switches the root between known and
        // none.
        form->DriveRetrieval().UseDrive(form->DriveRetrieval().DriveLabel(),
                                        c.known ? drive : QString());
        Receive(c.reply);
        // Maps "drive" and "other" to their folders and "" to no root. With no root, the expected
        // history line is "WIN DRIVE:" followed by nothing. So "CARD", which is neither a first
        // word nor a whole label, still logs that empty line but sends no GET LAST!.
        const QString letter = *c.letter ? dir.filePath(c.letter) : QString();
        EXPECT_EQ(form->DriveRetrieval().DriveRoot(), letter);
        const QString line = "WIN DRIVE:" + QDir::toNativeSeparators(letter);
        EXPECT_EQ(HistoryIndexOf(line) >= 0, c.history);
        // NODRIVE keeps the previous root but writes no line, so even with the earlier drive it
        // sends no GET LAST!.
        EXPECT_EQ(Sent("GET LAST!"), letter.isEmpty() || !c.history ? 0 : 1);
        // The request stays pending in every case, even when no GET LAST! went out.
        EXPECT_TRUE(form->DriveRetrieval().FetchLastPending());
    }
}

TEST_F(RetrievalTest, LastFilesThatCannotBeOpened) {
    PutOnDrive("MESS/M0001.CSV");
    // The queued file name answers the open dialog of "Open from device".
    dialogs.fileNames.push_back(drive + "/MESS/M0001.CSV");
    DriveKnown();
    Control<QPushButton>("openFromDeviceButton").click();
    WaitForRead();
    ASSERT_EQ(form->Document().FileName(), drive + "/MESS/M0001.CSV");
    const QString opened = form->Document().FileName();
    // outside.csv lies in the drive's parent folder, so "..\outside.csv" names an existing file
    // that is outside the drive.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMI_TEST_DATA "/written_example.csv"),
                            dir.filePath("outside.csv")));

    struct Case {
        const char* reply;
        const char* message;
    };
    // The root itself and a path leaving the drive both give the last-file message. A path inside
    // the drive that does not exist gives the plain file message. Each shows exactly one
    // Information box and keeps the open document.
    const Case cases[] = {
        {"ACK:LAST \\", "Sorry, could not find the last file."},
        {"ACK:LAST ..\\outside.csv", "Sorry, could not find the last file."},
        {"ACK:LAST MESS\\M0002.CSV", "Sorry, could not find the file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        dialogs.asked.clear();
        Receive(c.reply);
        WaitForRead();
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, c.message);
        EXPECT_EQ(dialogs.asked[0].caption, "Information");
        EXPECT_EQ(dialogs.asked[0].icon, QMessageBox::Information);
        EXPECT_EQ(form->Document().FileName(), opened);
    }
    // Without a drive no path is guessed.
    form->DriveRetrieval().UseDrive(form->DriveRetrieval().DriveLabel(), QString());
    dialogs.asked.clear();
    Receive("ACK:LAST MESS\\M0001.CSV");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, NoLastFile);
}

TEST_F(RetrievalTest, OpenFromDeviceWithAKnownDriveAsksNothing) {
    DriveKnown();
    // A pending request from before must be dropped by "Open from device" rather than answered
    // later.
    form->DriveRetrieval().SetFetchLastPending(true);
    const QString file = PutOnDrive("MESS/M0001.CSV");
    dialogs.fileNames.push_back(file);
    Control<QPushButton>("openFromDeviceButton").click();
    WaitForRead();
    EXPECT_EQ(Sent("GET DRIVE!"), 0);
    EXPECT_FALSE(form->DriveRetrieval().FetchLastPending());
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].directory, drive);
    // The dialog starts in the drive's root with no file name filled in.
    EXPECT_TRUE(dialogs.fileRequests[0].fileName.isEmpty());
    EXPECT_EQ(form->Document().FileName(), file);
    EXPECT_EQ(form->windowTitle(), "Lumisond - M0001.CSV");

    // A drive reply afterwards only updates the drive.
    Receive("ACK:DRIVE LUMISOND2");
    EXPECT_EQ(form->DriveRetrieval().DriveRoot(), dir.filePath("other"));
    // With nothing pending, the drive reply moves the root to "other" and asks for no last file.
    EXPECT_EQ(Sent("GET LAST!"), 0);
}

TEST_F(RetrievalTest, OpenFromDeviceWaitsForTheDriveReply) {
    // The drive wait is far longer than the test's timeouts, so the dialog can only come from the
    // reply.
    form->DriveRetrieval().SetDriveWaitMs(20000);
    // Runs from the event loop while the test waits below: a second click, then the reply.
    QTimer::singleShot(30, form, [this] {
        // A second click during the wait changes nothing.
        Control<QPushButton>("openFromDeviceButton").click();
        Receive("ACK:DRIVE LUMISOND");
    });
    QElapsedTimer clock;
    clock.start();
    Control<QPushButton>("openFromDeviceButton").click();
    // The wait runs while the window goes on; the dialog follows the reply.
    EXPECT_TRUE(dialogs.fileRequests.empty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.fileRequests.empty(); }, 10000));
    // Under 10 s shows the dialog followed the reply at about 30 ms, not the 20 s wait.
    EXPECT_LT(clock.elapsed(), 10000);
    // The click during the wait sent no second GET DRIVE!.
    EXPECT_EQ(Sent("GET DRIVE!"), 1);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].directory, drive);
    EXPECT_EQ(Sent("GET LAST!"), 0);
}

TEST_F(RetrievalTest, OpenFromDeviceWithoutAnswerOpensTheDefaultFolder) {
    // With a 50 ms wait and no reply, the dialog opens with an empty start folder.
    form->DriveRetrieval().SetDriveWaitMs(50);
    Control<QPushButton>("openFromDeviceButton").click();
    EXPECT_EQ(Sent("GET DRIVE!"), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.fileRequests.empty(); }, 5000));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.fileRequests[0].directory.isEmpty());
    // No file name was queued, so no document is opened.
    EXPECT_TRUE(form->Document().FileName().isEmpty());
}

TEST_F(RetrievalTest, FailedReadKeepsThePreviousFileName) {
    DriveKnown();
    const QString good = PutOnDrive("MESS/M0001.CSV");
    const QString bad = drive + "/MESS/BAD.CSV";
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header's Filename value holds "1X" where the reader wants an integer, as the expected
    // message below shows, so reading this file fails.
    f.write("Lumisond Data File\r\n\r\nLumisond SN 1\r\nFilename: 2024031X\\101500.csv\r\n");
    f.close();
    Receive("ACK:LAST MESS\\M0001.CSV");
    WaitForRead();
    ASSERT_EQ(form->Document().FileName(), good);

    // Each failed read says why, as an error.
    dialogs.fileNames.push_back(bad);
    dialogs.asked.clear();
    // Called directly: the drive is known, so the dialog comes at once and returns BAD.CSV.
    form->DriveRetrieval().OpenFromDevice();
    WaitForRead();
    EXPECT_EQ(form->Document().FileName(), good);
    Receive("ACK:LAST MESS\\BAD.CSV");
    WaitForRead();
    EXPECT_EQ(form->Document().FileName(), good);
    // Two failures give two Critical boxes, one from the dialog path and one from the last-file
    // reply. Neither changes the file name or the window title.
    ASSERT_EQ(dialogs.asked.size(), 2u);
    for (const TAskedMessage& m : dialogs.asked) {
        EXPECT_EQ(m.icon, QMessageBox::Critical);
        EXPECT_TRUE(m.text.contains("'1X' is not a valid integer value")) << m.text.toStdString();
    }
    EXPECT_EQ(form->windowTitle(), "Lumisond - M0001.CSV");
}

TEST_F(RetrievalTest, FileOpenStartsOnTheDriveFoundEvenWhenUnplugged) {
    // No drive is known, so File > Open starts with an empty folder.
    Control<QAction>("openAction").trigger();
    DriveKnown();
    // Removing every volume shows that the start folder comes from the remembered root, not from
    // the mounted volumes.
    volumes.volumes.clear();
    Control<QAction>("openAction").trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_TRUE(dialogs.fileRequests[0].directory.isEmpty());
    EXPECT_EQ(dialogs.fileRequests[1].directory, drive);
}

// The built-in simulator with its drive, found among the system's volumes.
class SimulatedDriveTest : public DeviceFixture {};

TEST_F(SimulatedDriveTest, OpenLastOpensTheNewestFileOfTheSimulatedDrive) {
    StartWithLink();
    TLoggerSimulator* logger = MakeLogger("SIM0001");
    QTemporaryDir folder;
    // The simulated drive is made for this logger under the temporary folder, and its root is
    // taken from it.
    auto* simDrive = new TSimDrive(logger, folder.filePath("drive"));
    ASSERT_TRUE(simDrive->Valid());
    const QString root = simDrive->Root();
    PlugInAndWait(logger);
    // The real-time button becoming enabled is used as the sign that the logger's query sequence
    // has finished.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Control<QPushButton>("realTimeButton").isEnabled(); }, 5000));

    Control<QPushButton>("openLastButton").click();
    const QString newest = root + "/MESS/M0002.CSV";
    // The newest of the drive's files, M0002.CSV, is the one expected; the history is printed if
    // it never opens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Document().FileName() == newest; }, 5000))
        << History().join('\n').toStdString();
    EXPECT_GE(HistoryIndexOf("WIN DRIVE:" + QDir::toNativeSeparators(root)), 0);
    // The header read from the drive's file carries the simulator's sample rate.
    EXPECT_EQ(form->Document().Header().SampleRate, logger->state.sampleRate);
    EXPECT_TRUE(dialogs.asked.empty());

    // The older file through "Open from device", which starts on the drive.
    dialogs.fileNames.push_back(root + "/MESS/M0001.CSV");
    Control<QPushButton>("openFromDeviceButton").click();
    WaitForRead();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].directory, root);
    EXPECT_EQ(form->Document().FileName(), root + "/MESS/M0001.CSV");

    // The drive is no volume any more once its simulator is gone.
    transport->Unplug(logger);
    delete logger;
    for (const TVolume& v : SystemVolumes().Volumes())
        EXPECT_NE(v.root, root);
}

} // namespace
