/*
 * Walks an object tree and replaces each known text property by its translation from Tr, storing
 * the English original on the object in a dynamic property named with the "_en_" prefix and the
 * text last written under "_shown_". TranslateComponent records English texts on the first visit,
 * while RetranslateComponent only translates objects that already carry a recorded text. A
 * property whose current text no longer equals the recorded shown text has been set by the program
 * since, so it is skipped. SetEnglishText writes all three properties at once, so that a text the
 * program sets takes part in later retranslations.
 */
#include "ui/Translate.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>

namespace {

constexpr const char* kEnglishPrefix = "_en_";

// Remembers the English value of a text property once, then writes its translation.
// A text the program has since replaced by one of its own is left alone.
void translateProperty(QObject* o, const char* property, bool remember) {
    // For "toolTip" the keys are "_en_toolTip" and "_shown_toolTip"; each property of an object
    // keeps its own pair.
    const QByteArray key = QByteArray(kEnglishPrefix) + property;
    const QByteArray shownKey = QByteArray("_shown_") + property;
    QVariant english = o->property(key.constData());
    const QString current = o->property(property).toString();
    if (!english.isValid()) {
        // Empty texts are never recorded, so a property that starts empty is left alone until
        // SetEnglishText gives it an English text.
        if (!remember || current.isEmpty())
            return;
        english = current;
        o->setProperty(key.constData(), english);
    } else {
        const QVariant shown = o->property(shownKey.constData());
        // If the program has replaced a translated text, for example with a file name, current
        // differs from shown and the replacement is kept.
        if (shown.isValid() && shown.toString() != current)
            return;
    }
    const QString text = Tr(english.toString());
    // The shown text is stored before the property is set, so the next pass finds the two equal
    // and may translate this property again.
    o->setProperty(shownKey.constData(), text);
    o->setProperty(property, text);
}

// Tab texts are not properties of the page, so the English text is stored on the page widget under
// "_en_tab"; there is no shown check here, so a tab text changed after it was recorded is
// overwritten by the translation of the recorded one.
void translateTabs(QTabWidget* tabs, bool remember) {
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        QVariant english = page->property("_en_tab");
        if (!english.isValid()) {
            if (!remember)
                continue;
            english = tabs->tabText(i);
            page->setProperty("_en_tab", english);
        }
        tabs->setTabText(i, Tr(english.toString()));
    }
}

// One object may match several of the casts below; an action may also be reached both through its
// widget's actions() and as a child, and a second pass finds shown equal to current and writes the
// same translation again.
void translateObject(QObject* o, bool remember) {
    if (auto* w = qobject_cast<QWidget*>(o)) {
        translateProperty(w, "toolTip", remember);
        translateProperty(w, "statusTip", remember);
        if (w->isWindow())
            translateProperty(w, "windowTitle", remember);
        for (QAction* a : w->actions()) {
            translateProperty(a, "text", remember);
            translateProperty(a, "toolTip", remember);
            translateProperty(a, "statusTip", remember);
        }
    }
    if (qobject_cast<QAbstractButton*>(o) || qobject_cast<QLabel*>(o))
        translateProperty(o, "text", remember);
    if (qobject_cast<QGroupBox*>(o))
        translateProperty(o, "title", remember);
    if (qobject_cast<QMenu*>(o))
        translateProperty(o, "title", remember);
    if (qobject_cast<QLineEdit*>(o))
        translateProperty(o, "placeholderText", remember);
    if (qobject_cast<QSpinBox*>(o) || qobject_cast<QDoubleSpinBox*>(o)) {
        translateProperty(o, "suffix", remember);
        translateProperty(o, "prefix", remember);
        translateProperty(o, "specialValueText", remember);
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(o))
        translateTabs(tabs, remember);
    if (auto* a = qobject_cast<QAction*>(o)) {
        translateProperty(a, "text", remember);
        translateProperty(a, "toolTip", remember);
    }
}

// Depth-first over children(), so non-widget children such as actions are visited too; the root is
// translated before its children.
void walk(QObject* root, bool remember) {
    translateObject(root, remember);
    for (QObject* child : root->children())
        walk(child, remember);
}

} // namespace

void TranslateComponent(QObject* root) {
    walk(root, true);
}

void RetranslateComponent(QObject* root) {
    walk(root, false);
}

// Unlike translateProperty this writes even when the property is empty and ignores any earlier
// shown text, making english the text every later RetranslateComponent starts from.
void SetEnglishText(QObject* object, const char* property, const QString& english) {
    const QByteArray key = QByteArray(kEnglishPrefix) + property;
    const QString text = Tr(english);
    object->setProperty(key.constData(), english);
    object->setProperty((QByteArray("_shown_") + property).constData(), text);
    object->setProperty(property, text);
}
