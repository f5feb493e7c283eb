// The settings store: section "Setup" and, with the window position, section "Position".
// Each call opens the store, transfers every value and closes it again.

#include "core/global.h"
#include "logic/ProgramSettings.h"
#include "logic/SettingsValues.h"
#include "ui/Main.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QAction>
#include <QDir>
#include <QSettings>
#include <stdexcept>

namespace {

// Qt reports a settings file that cannot be parsed or opened only to the first QSettings that
// reads it after it changed, and rewrites it at the next write without its unreadable lines:
// what the reading found is kept until the file has been moved aside and replaced.
bool storeUnusable = false;

void noteStoreStatus(const QSettings& store) {
    if (store.status() != QSettings::NoError)
        storeUnusable = true;
}

QChar firstCharacterOr(const QString& text, QChar fallback) {
    return text.isEmpty() ? fallback : text.front();
}

} // namespace

void TMainForm::ReadSettings(bool withPosition) {
    UseStoreNumberFormat();
    QSettings store;
    noteStoreStatus(store);
    store.beginGroup(QStringLiteral("Setup"));
    // An empty stored separator takes the operating system's character.
    Decimal = firstCharacterOr(
        ReadString(store, QStringLiteral("Decimal"), FormatSettings.DecimalSeparator),
        SystemFormatSettings().DecimalSeparator);
    Seperator = firstCharacterOr(
        ReadString(store, QStringLiteral("Seperator"), FormatSettings.ListSeparator),
        SystemFormatSettings().ListSeparator);
    OSSep = ReadBool(store, QStringLiteral("OSSep"), true);
    Pfad = ReadString(store, QStringLiteral("Pfad"), QStringLiteral("c:\\"));
    English1->setChecked(ReadBool(store, QStringLiteral("Sprache"), true));
    if (!English1->isChecked())
        German1->setChecked(true);
    store.endGroup();

    if (withPosition) {
        store.beginGroup(QStringLiteral("Position"));
        const int top = ReadInteger(store, QStringLiteral("Top"), 0);
        const int left = ReadInteger(store, QStringLiteral("Left"), 0);
        const int width = ReadInteger(store, QStringLiteral("Width"), 530);
        const int height = ReadInteger(store, QStringLiteral("Height"), 640);
        const bool maximised = ReadBool(store, QStringLiteral("State"), false);
        store.endGroup();
        setWindowState(windowState() & ~Qt::WindowMaximized);
        // Left and top place the window's frame; the size limits of the window raise a
        // stored size below its minimum.
        move(left, top);
        resize(qMax(width, minimumWidth()), qMax(height, minimumHeight()));
        if (maximised)
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    ServiceMode = false;
}

void TMainForm::WriteSettings(bool withPosition) {
    UseStoreNumberFormat();
    // The position is taken first: the store may have to be written twice.
    const bool maximised = withPosition && isMaximized();
    QPoint topLeft = pos();
    QSize size = this->size();
    if (maximised) {
        // The normal bounds: the window keeps them while it is maximised.
        const QRect normal = normalGeometry();
        const QPoint frameOffset = pos() - geometry().topLeft();
        setWindowState(windowState() & ~Qt::WindowMaximized);
        topLeft = normal.topLeft() + frameOffset;
        size = normal.size();
    }
    const auto write = [&](QSettings& store) {
        store.beginGroup(QStringLiteral("Setup"));
        store.setValue(QStringLiteral("Decimal"), QString(Decimal));
        WriteBool(store, QStringLiteral("OSSep"), OSSep);
        store.setValue(QStringLiteral("Seperator"), QString(Seperator));
        store.setValue(QStringLiteral("Pfad"), Pfad);
        WriteBool(store, QStringLiteral("Sprache"), English1->isChecked());
        store.endGroup();
        if (withPosition) {
            store.beginGroup(QStringLiteral("Position"));
            WriteInteger(store, QStringLiteral("Top"), topLeft.y());
            WriteInteger(store, QStringLiteral("Left"), topLeft.x());
            WriteInteger(store, QStringLiteral("Width"), size.width());
            WriteInteger(store, QStringLiteral("Height"), size.height());
            WriteBool(store, QStringLiteral("State"), maximised);
            store.endGroup();
        }
    };
    noteStoreStatus(QSettings());
    if (!storeUnusable && WriteStore(write))
        return;
    // A settings file that cannot be parsed or written is moved aside, before anything is
    // written into it, and a new one is written with the values in use.
    const std::optional<QString> backup = MoveStoreAside();
    if (!backup || !WriteStore(write))
        throw std::runtime_error("The settings could not be written.");
    storeUnusable = false;
    ShowInformation(this, Tr(QStringLiteral("The settings file could not be read and has been "
                                            "replaced by a new one. The old file was kept as "
                                            "\"%1\"."))
                              .arg(QDir::toNativeSeparators(*backup)));
}
