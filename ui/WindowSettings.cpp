// The window's side of the settings: the language check marks and the window's place. The
// store itself is read and written by the program settings.

#include "logic/ProgramSettings.h"
#include "ui/Main.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QAction>
#include <QDir>

void TMainForm::ReadSettings(bool withPosition) {
    settings_->Read();
    English1->setChecked(settings_->Language() != QLatin1String("de"));
    if (!English1->isChecked())
        German1->setChecked(true);
    if (withPosition) {
        const TWindowPlacement placement = settings_->ReadPlacement();
        setWindowState(windowState() & ~Qt::WindowMaximized);
        // Left and top place the window's frame; the size limits of the window raise a
        // stored size below its minimum.
        move(placement.left, placement.top);
        resize(qMax(placement.width, minimumWidth()), qMax(placement.height, minimumHeight()));
        if (placement.maximised)
            setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TMainForm::WriteSettings(bool withPosition) {
    std::optional<TWindowPlacement> placement;
    if (withPosition) {
        placement.emplace();
        placement->maximised = isMaximized();
        QPoint topLeft = pos();
        QSize size = this->size();
        if (placement->maximised) {
            // The normal bounds: the window keeps them while it is maximised.
            const QRect normal = normalGeometry();
            const QPoint frameOffset = pos() - geometry().topLeft();
            setWindowState(windowState() & ~Qt::WindowMaximized);
            topLeft = normal.topLeft() + frameOffset;
            size = normal.size();
        }
        placement->top = topLeft.y();
        placement->left = topLeft.x();
        placement->width = size.width();
        placement->height = size.height();
    }
    if (const std::optional<QString> backup = settings_->Write(placement))
        ShowInformation(this, Tr(QStringLiteral("The settings file could not be read and has "
                                                "been replaced by a new one. The old file was "
                                                "kept as \"%1\"."))
                                  .arg(QDir::toNativeSeparators(*backup)));
}
