#pragma once
// Settings in a temporary folder of their own, for test and benchmark programs, so that they
// never read or touch the user's settings. Made before the application object and kept
// while it lives.

#include <QSettings>
#include <QTemporaryDir>

class TPrivateSettings {
  public:
    TPrivateSettings() {
        qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home_.path());
    }
    TPrivateSettings(const TPrivateSettings&) = delete;
    TPrivateSettings& operator=(const TPrivateSettings&) = delete;

  private:
    QTemporaryDir home_;
};
