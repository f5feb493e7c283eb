// The firmware update check against a scripted update server, in a temporary current
// directory that holds the update package. The server answers from the event loop, as the
// network does.

#include "logic/HttpFetch.h"
#include "logic/ProgramSettings.h"
#include "logic/UpdateCheck.h"
#include "support/FormFixture.h"
#include "ui/FirmwareUpdateView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <map>

namespace {

// The paths are matched against the end of each requested URL, so the host part never has to agree
// with these constants.
const QString VersionPath = QStringLiteral("/updates/lumisond/lumisond.version");
const QString PackagePath = QStringLiteral("/updates/lumisond/LUMISOND.TXT");

class TScriptedServer : public THttpFetch {
  public:
    // Registers itself as the HTTP fetcher for its whole lifetime and unregisters on destruction.
    TScriptedServer() { SetHttpFetch(this); }
    ~TScriptedServer() override { SetHttpFetch(nullptr); }
    void Get(const QString& url, qint64 maxBytes, QObject* context, TDone done) override {
        requested << url;
        limits << maxBytes;
        // A path missing from the table gets status 0 with a connection-refused error.
        THttpReply answer{0, {}, QStringLiteral("Connection refused")};
        // Each matching suffix overwrites the answer, so when several match, the one last in map
        // order wins.
        for (const auto& [path, reply] : replies)
            if (url.endsWith(path))
                answer = reply;
        // The reply goes through a zero-delay timer on the caller's context, so done runs from the
        // event loop after Get has returned; whileWaiting runs in that gap, while the request is
        // still outstanding.
        QTimer::singleShot(0, context, [done, answer] { done(answer); });
        if (whileWaiting)
            whileWaiting();
    }
    std::map<QString, THttpReply> replies;
    QStringList requested;
    QList<qint64> limits;
    std::function<void()> whileWaiting;
};

class UpdateTest : public FormFixture {
  protected:
    void SetUp() override {
        // The program starts before the directory switch, so only the update work runs inside the
        // temporary folder.
        FormFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        StartProgram();
        // Start-up messages are cleared so that each test counts only the messages of its own
        // check.
        dialogs.asked.clear(); // start-up notes, such as a missing picture
        previousDir = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override {
        QDir::setCurrent(previousDir);
        FormFixture::TearDown();
    }

    // The package as installed with the program, without the downloaded file.
    void InstallPackage(const QString& leftOut = {}) {
        // All six files are written with dummy content except the one named by leftOut, which lets
        // a test build an incomplete package.
        QDir().mkpath(QStringLiteral("update"));
        for (const char* name : {"erase_pass.txt", "ff_pass.txt", "Forced_PUC.txt", "update.txt",
                                 "RAM_BSL.00.06.05.34.txt", "BSL_Scripter.exe"})
            if (leftOut != QLatin1String(name))
                WriteFile(QStringLiteral("update/") + QLatin1String(name), "x");
    }
    // A failed ASSERT in this void helper leaves only the helper, not the calling test.
    static void WriteFile(const QString& name, const QByteArray& content) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Runs the command's check to its end, as the menu entry starts it.
    void RunCheck() {
        form->FirmwareUpdate().Start();
        WaitForCheck();
    }
    void WaitForCheck() {
        // A timeout becomes a failed expectation, and the test goes on to its own checks.
        EXPECT_TRUE(WaitUntil([this] { return !form->UpdateCheck().Running(); }));
    }
    QLabel& FirmwareLabel() const { return Control<QLabel>("firmwareLabel"); }
    // The logger reports 1.05 and the server offers 1.10.
    void OfferNewerFirmware() {
        FirmwareLabel().setText(QStringLiteral("Firmware: 1.05"));
        // 1.10 is above 1.05, so a check goes on to ask, and on Yes downloads the package body
        // given here.
        server.replies[VersionPath] = {200, "1.10\r\n", {}};
        server.replies[PackagePath] = {200, "@4400\r\n31 40\r\nq\r\n", {}};
    }
    bool UpdateSent() const {
        // A sent update shows as an exact send:UPDATE! line in the history list.
        return !Control<QListWidget>("history")
                    .findItems(QStringLiteral("send:UPDATE!"), Qt::MatchExactly)
                    .isEmpty();
    }
    QStringList Captions() const {
        QStringList captions;
        for (const TAskedMessage& m : dialogs.asked)
            captions << m.caption + QLatin1Char('|') + m.text;
        return captions;
    }

    QTemporaryDir folder;
    QString previousDir;
    TScriptedServer server;
};

TEST_F(UpdateTest, ComparesTheLoggerFirmwareWithTheServerVersion) {
    const QString question = QStringLiteral("A new firmware is available. Install this version?");
    const QString none = QStringLiteral("No new firmware available.");
    struct Case {
        const char* name;
        THttpReply versionReply;
        QString firmLabel;
        bool serviceMode;
        QString askedCaption; // empty: ends silently
        QString askedText;
    } cases[] = {
        {"equal", {200, "1.05\r\nnotes\r\n", {}}, "Firmware: 1.05", false, "Information", none},
        {"logger newer", {200, "1.04", {}}, "Firmware: 1.1", false, "Information", none},
        {"redirect body", {302, "1.05", {}}, "Firmware: 1.05", false, "Information", none},
        {"server newer", {200, "1.06\n", {}}, "Firmware: 1.05", false, "Question", question},
        {"service mode", {200, "0.02", {}}, "Firmware: 9.99", true, "Question", question},
        {"label without version", {200, "1.06", {}}, "YY", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        server.requested.clear();
        server.replies[VersionPath] = c.versionReply;
        FirmwareLabel().setText(c.firmLabel);
        form->Settings().SetServiceMode(c.serviceMode);
        RunCheck(); // the question is answered No
        if (c.askedCaption.isEmpty()) {
            EXPECT_TRUE(dialogs.asked.empty());
        } else {
            ASSERT_EQ(dialogs.asked.size(), 1u);
            EXPECT_EQ(dialogs.asked[0].caption, c.askedCaption);
            EXPECT_EQ(dialogs.asked[0].text, c.askedText);
        }
        // Every row makes exactly one request, to the version file at the fixed host, and nothing
        // reaches the logger.
        EXPECT_EQ(server.requested,
                  QStringList{QStringLiteral("http://www.vantoria.com") + VersionPath});
        EXPECT_FALSE(UpdateSent());
    }
}

// A 404 must show Status:404 in the memo and as one critical message, and the check must stop
// running.
TEST_F(UpdateTest, ServerErrorIsShownInTheMemoAndEndsTheCheckWithAConversionError) {
    FirmwareLabel().setText(QStringLiteral("Firmware: 1.05"));
    server.replies[VersionPath] = {404, "<html>not found</html>", {}};
    form->ViewStates().ShowFirmwareKnown();
    // Run as a menu command, so the error reaches the central handler.
    QMetaObject::invokeMethod(
        form, [this] { Control<QAction>("updateAction").trigger(); }, Qt::QueuedConnection);
    ProcessEvents();
    WaitForCheck();
    EXPECT_EQ(Control<QPlainTextEdit>("updateMemo").toPlainText(), QStringLiteral("Status:404"));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(dialogs.asked[0].text.contains(QStringLiteral("Status:404")));
    EXPECT_FALSE(form->UpdateCheck().Running());
}

TEST_F(UpdateTest, FailedDownloadLeavesNoUpdateFile) {
    InstallPackage();
    OfferNewerFirmware();
    // A stale update file is planted first, to show that a failed download removes it instead of
    // leaving it in place.
    WriteFile(QStringLiteral("update/updLumisond.txt"), "old");
    server.replies[PackagePath] = {404, "gone", {}};
    dialogs.answers = {QMessageBox::Yes};
    RunCheck();
    EXPECT_EQ(dialogs.asked.back().text, QStringLiteral("Can't download the update file."));
    EXPECT_FALSE(QFile::exists(QStringLiteral("update/updLumisond.txt")));
    EXPECT_FALSE(UpdateSent());
}

TEST_F(UpdateTest, RefusedDownloadSaysWhy) {
    InstallPackage();
    OfferNewerFirmware();
    // Status 0 with an error text is the refused case: the message adds the error text on a second
    // line.
    server.replies[PackagePath] = {0, {}, QStringLiteral("redirect to another host refused")};
    dialogs.answers = {QMessageBox::Yes};
    RunCheck();
    EXPECT_EQ(dialogs.asked.back().text,
              QStringLiteral("Can't download the update file.\nredirect to another host refused"));
    // The version text was fetched with the MaxVersionTextBytes limit and the package with
    // MaxPackageFileBytes, in that order.
    EXPECT_EQ(server.limits, (QList<qint64>{MaxVersionTextBytes, MaxPackageFileBytes}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("update/updLumisond.txt")));
    EXPECT_FALSE(UpdateSent());
}

TEST_F(UpdateTest, IncompletePackageIsNotHandedOver) {
    // With BSL_Scripter.exe left out, the download still replaces the old file with the served
    // body, but the check stops with an information message before anything goes to the logger.
    InstallPackage(QStringLiteral("BSL_Scripter.exe"));
    OfferNewerFirmware();
    WriteFile(QStringLiteral("update/updLumisond.txt"), "old");
    dialogs.answers = {QMessageBox::Yes};
    RunCheck();
    EXPECT_EQ(dialogs.asked.back().caption, QStringLiteral("Information"));
    EXPECT_EQ(dialogs.asked.back().text, QStringLiteral("Missing file(s) to do the update."));
    QFile downloaded(QStringLiteral("update/updLumisond.txt"));
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(downloaded.readAll(), QByteArray("@4400\r\n31 40\r\nq\r\n"));
    EXPECT_FALSE(UpdateSent());
}

TEST_F(UpdateTest, LoggerIsHandedOverOnlyAfterBothWarnings) {
    InstallPackage();
    OfferNewerFirmware();
    // yes counts the leading Yes answers, after which the answers default to No: 1 Yes gives two
    // messages and no update, 2 give three messages and no update, and 3 accept every message and
    // send UPDATE!; min(yes + 1, 3) caps the count at the three messages there are.
    for (int yes = 1; yes <= 3; ++yes) {
        SCOPED_TRACE(yes);
        dialogs.asked.clear();
        dialogs.answers.assign(yes, QMessageBox::Yes);
        RunCheck();
        ASSERT_EQ(dialogs.asked.size(), std::min(yes + 1, 3));
        EXPECT_EQ(UpdateSent(), yes == 3);
    }
    // These checks read the messages of the last run, where all three were shown.
    EXPECT_EQ(dialogs.asked[1].caption, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.asked[1].icon, QMessageBox::Warning);
    EXPECT_EQ(
        dialogs.asked[1].text,
        QStringLiteral("Updating the firmware will erase the program memory of LumisondUSB.\n\n"
                       "Disconnecting the LumisondUSB during the update will mean,\n"
                       "that the LumisondUSB can no longer be used.\n\n"
                       "Do you want to continue?"));
    EXPECT_TRUE(dialogs.asked[2].text.startsWith(
        QStringLiteral("LumisondUSB will disconnect and reconnect as new hardware.\n\n")));
    EXPECT_TRUE(dialogs.asked[2].text.endsWith(QStringLiteral(
        "DON'T CLOSE THE DOS PROMPT DURING THE UPDATE!\n\nDo you want to continue?")));
}

TEST_F(UpdateTest, CommandDoesNotRunAgainWhileTheServerIsAwaited) {
    FirmwareLabel().setText(QStringLiteral("Firmware: 1.05"));
    server.replies[VersionPath] = {200, "1.05", {}};
    // whileWaiting triggers the command again while the version request is outstanding; that
    // second trigger must be ignored, so there is one request and one message.
    server.whileWaiting = [this] { Control<QAction>("updateAction").trigger(); };
    form->ViewStates().ShowFirmwareKnown();
    Control<QAction>("updateAction").trigger();
    WaitForCheck();
    EXPECT_EQ(server.requested.size(), 1);
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

} // namespace
