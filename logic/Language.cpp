/*
 * Switches the program's texts between English keys and a gettext catalogue. UseLanguage first
 * removes and frees both installed translators, so a switch back to "en" restores the keys. For
 * any other code it needs the catalogue file; it then installs Qt's own qtbase translation when
 * one loads, and a translator that asks Boost.Locale for each key.
 */
#include "logic/Language.h"

#include "logic/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <boost/locale/generator.hpp>
#include <boost/locale/message.hpp>
#include <memory>

namespace {

// Looks English keys up in a gettext catalogue through Boost.Locale.
class TGettextTranslator : public QTranslator {
  public:
    explicit TGettextTranslator(std::locale locale) : locale_(std::move(locale)) {}
    bool isEmpty() const override { return false; }
    // An empty return tells Qt there is no translation, so Qt shows the key; the same happens when
    // the catalogue hands the key back unchanged.
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        if (!sourceText || !*sourceText)
            return {};
        const std::string out = boost::locale::translate(sourceText).str(locale_);
        if (out == sourceText)
            return {}; // no entry: Qt shows the key
        return QString::fromStdString(out);
    }

  private:
    std::locale locale_;
};

QString currentLanguage = QStringLiteral("en");
QString localeFolder;
std::unique_ptr<TGettextTranslator> translator;
// Qt's own texts (standard buttons, file dialog) in the same language.
std::unique_ptr<QTranslator> qtTranslator;

// Beside the program first (a build folder, a copied program), then the installed data.
QString catalogueFolder() {
    if (!localeFolder.isEmpty())
        return localeFolder;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/locale");
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = InstalledDataFolder() + QStringLiteral("/locale");
    // When neither folder exists, the folder beside the program is still returned, so the
    // catalogue check in UseLanguage fails and the texts stay English.
    return QFileInfo::exists(installed) ? installed : beside;
}

} // namespace

void SetLocaleFolder(const QString& folder) {
    localeFolder = folder;
}

QString GetCurrentLanguage() {
    return currentLanguage;
}

void UseLanguage(const QString& code) {
    // The code is stored before any check, so GetCurrentLanguage reports it even when its
    // catalogue is missing.
    currentLanguage = code;
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    if (qtTranslator) {
        QCoreApplication::removeTranslator(qtTranslator.get());
        qtTranslator.reset();
    }
    if (code == QLatin1String("en"))
        return;
    // For "de" this is <folder>/de/LC_MESSAGES/default.mo.
    const QString mo = catalogueFolder() + QStringLiteral("/%1/LC_MESSAGES/default.mo").arg(code);
    if (!QFile::exists(mo))
        return; // a missing catalogue leaves every text English
    qtTranslator = std::make_unique<QTranslator>();
    // If Qt's translation does not load, only Qt's own texts stay English; the program's catalogue
    // is installed regardless.
    if (qtTranslator->load(QStringLiteral("qtbase_") + code,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator.get());
    else
        qtTranslator.reset();
    boost::locale::generator gen;
    gen.add_messages_path(QDir::toNativeSeparators(catalogueFolder()).toStdString());
    gen.add_messages_domain("default");
    // The locale is the code plus ".UTF-8", e.g. "de.UTF-8", so the strings come back as UTF-8 for
    // QString::fromStdString.
    translator = std::make_unique<TGettextTranslator>(gen(code.toStdString() + ".UTF-8"));
    QCoreApplication::installTranslator(translator.get());
}
