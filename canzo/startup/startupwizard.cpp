/*
 * Asks for a language, a keyboard layout and the tours on consecutive pages, and hands the answers
 * out through the wizard's getters. A change of language runs through langChanged(), which
 * resolves the code on the language page and preselects a matching layout on the next one. Layout
 * names are the common key: the combo box stores them untranslated, the defaults by language refer
 * to them, and autoSelectShortcuts() finds the shortcut file by them.
 */
#include "startupwizard.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QRadioButton>
#include <QVBoxLayout>

#include "appglobals.h"
#include "cantovia.h"
#include "languageitem.h"
#include "shortcut.h"
#include "startupwizardpages.h"

namespace Cv {

namespace {

// Every page starts with this: a wrapped label on top of a vertical layout, which is returned so
// that the page can add its controls below.
QVBoxLayout* pageLayout(QWizardPage* page, const QString& text)
{
    auto layout = new QVBoxLayout(page);
    auto label = new QLabel(text, page);
    label->setWordWrap(true);
    // a line breaks where the text breaks it: wide enough for its longest
    // line, within reason, so that wrapping leaves no word alone on a line
    label->ensurePolished();
    // Each line is measured with one average character as slack. On a screen 1920 pixels wide the
    // cap is 1820, and 800 is used when there is no screen; a longer line wraps.
    int widest = 0;
    for (const QString& line : text.split('\n')) {
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line) + label->fontMetrics().averageCharWidth());
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - 100 : 800;
    label->setMinimumWidth(std::min(widest, room));
    layout->addWidget(label);
    return layout;
}

}  // namespace

//---------------------------------------------------------
//   the wizard
//---------------------------------------------------------

StartupWizard::StartupWizard(QWidget* parent) : QWizard(parent)
{
    setObjectName("StartupWizard");
    setWizardStyle(QWizard::ModernStyle);
    setWindowTitle(tr("Startup Wizard"));
    _intro = new StartupWizardIntroPage(this);
    _p1 = new StartupWizardPage1(this);
    _p2 = new StartupWizardPage2(this);
    _p4 = new StartupWizardPage4(this);
    _final = new StartupWizardFinalPage(this);
    // Pages are shown in the order they are added, so this sequence is the order of the questions.
    addPage(_intro);
    addPage(_p1);
    addPage(_p2);
    addPage(_p4);
    addPage(_final);
    connect(_p1->languages(), SIGNAL(currentIndexChanged(int)), this, SLOT(langChanged()));
}

// Gives the raw choice, which may be "system"; getCurrentLangCode() is the one that resolves it.
QString StartupWizard::language() const
{
    return _p1->language();
}

QString StartupWizard::keyboardLayout() const
{
    return _p2->keyboardLayout();
}

bool StartupWizard::showTours() const
{
    return _p4->showTours();
}

// A layout picked by hand is replaced too when the language changes afterwards.
void StartupWizard::langChanged()
{
    _p2->setCurrentLayout(_p1->getCurrentLangCode());
}

void StartupWizard::autoSelectShortcuts(const QString& layout)
{
    // Stays in place when no table entry matches, as with an empty name.
    QString file = ":/data/shortcuts.xml";
    for (const auto& entry : StartupWizardPage2::layoutTable()) {
        if (entry.first == layout) {
            file = entry.second;
        }
    }
    Shortcut::loadFromNewFile(file);
}

//---------------------------------------------------------
//   the pages
//---------------------------------------------------------

StartupWizardIntroPage::StartupWizardIntroPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Welcome to Cantovia!"));
    pageLayout(this, tr("This wizard will help you choose settings for Cantovia based on your locale,\n"
                        " music level, and personal preferences."));
}

StartupWizardPage1::StartupWizardPage1(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Language"));
    QVBoxLayout* layout = pageLayout(this, tr("Choose your language"));
    _languages = new QComboBox(this);
    // Without canzo the list stays empty, and language() then gives an empty string.
    if (canzo) {
        for (const LanguageItem& item : canzo->languages()) {
            _languages->addItem(QCoreApplication::translate("language", item.name.toUtf8().constData()), item.code);
        }
        // The locale code is appended to the first entry, for example (de_DE), which counts on the
        // system entry being first in the list.
        if (_languages->count() > 0) {
            _languages->setItemText(0, _languages->itemText(0) + " (" + canzo->getLocaleISOCode() + ")");
        }
    }
    layout->addWidget(_languages);
    // getCurrentLangCode() reads the choice back through this field, which answers only once the
    // page has been added to a wizard; before that field() gives an invalid value, taken as index
    // 0.
    registerField("langIndex", _languages, "currentIndex", SIGNAL(currentIndexChanged(int)));
}

QString StartupWizardPage1::language() const
{
    return _languages->currentData().toString();
}

QString StartupWizardPage1::getCurrentLangCode() const
{
    const QString code = _languages->itemData(field("langIndex").toInt()).toString();
    if (code == "system" && canzo) {
        return canzo->getLocaleISOCode();
    }
    return code;
}

const QList<QPair<QString, QString>>& StartupWizardPage2::layoutTable()
{
    static const QList<QPair<QString, QString>> table = []() {
        QList<QPair<QString, QString>> t;
        for (const char* name : { "AZERTY", "BEPO", "Belgian French", "Brazilian Portuguese ABNT", "Canadian French",
                                  "DVORAK", "Dutch", "French French", "Italian", "JIS - Standard Japanese",
                                  "Korean - Dubeolsik", "Korean - Sebeolsik", "OYAYUBI SHIFUTO", "Other",
                                  "Portuguese", "QWERTZ", "Spanish", "Swiss French", "Swiss German",
                                  "T1 - Standard German", "T2 - German", "UK-QWERTY", "US - International",
                                  "US-QWERTY" }) {
            const QString n = QString::fromLatin1(name);
            // Only these two names get the AZERTY file; the other layouts share the standard one.
            const bool azerty = n == "AZERTY" || n == "French French";
            t.append({ n, azerty ? QString(":/data/shortcuts_AZERTY.xml") : QString(":/data/shortcuts.xml") });
        }
        // Compares character codes, so capitals go before small letters: BEPO comes before Belgian
        // French.
        std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return t;
    }();
    return table;
}

QString StartupWizardPage2::defaultLayout(const QString& localeCode)
{
    static const QHash<QString, QString> byLanguage { { "en", "US-QWERTY" },
                                                      { "ja", "JIS - Standard Japanese" },
                                                      { "de", "T1 - Standard German" },
                                                      { "fr", "French French" },
                                                      { "es", "Spanish" },
                                                      { "it", "Italian" },
                                                      { "pt", "Portuguese" },
                                                      { "nl", "Dutch" },
                                                      { "ko", "Korean - Dubeolsik" } };
    // Only the first two letters count: de_CH gives T1 - Standard German and pt_BR gives
    // Portuguese. A language not listed, or an empty code, gives US - International.
    return byLanguage.value(localeCode.left(2), "US - International");
}

StartupWizardPage2::StartupWizardPage2(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Keyboard Layout"));
    QVBoxLayout* layout = pageLayout(this, tr("Enter your keyboard layout"));
    _layouts = new QComboBox(this);
    for (const auto& entry : layoutTable()) {
        // The translated name is shown and the untranslated one kept as data, so lookups do not
        // depend on the interface language.
        _layouts->addItem(QCoreApplication::translate("keyboard-layout", entry.first.toUtf8().constData()), entry.first);
    }
    layout->addWidget(_layouts);
    _layouts->setCurrentIndex(_layouts->findData(QString("US - International")));
    if (canzo) {
        setCurrentLayout(canzo->getLocaleISOCode());
    }
}

void StartupWizardPage2::setCurrentLayout(const QString& localeCode)
{
    const int i = _layouts->findData(defaultLayout(localeCode));
    // findData() gives -1 for a name that is not in the table. Setting that would clear the choice
    // and leave keyboardLayout() empty, so the present choice stays instead.
    if (i >= 0) {
        _layouts->setCurrentIndex(i);
    }
}

QString StartupWizardPage2::keyboardLayout() const
{
    return _layouts->currentData().toString();
}

StartupWizardPage4::StartupWizardPage4(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Tours"));
    QVBoxLayout* layout = pageLayout(this, tr("Tours will help guide you through the functionality of Cantovia.\n\n"
                                              " Would you like to see these tours?"));
    auto row = new QHBoxLayout;
    // Radio buttons with the same parent exclude each other, so showTours() needs to read only one
    // of them.
    _yes = new QRadioButton(tr("Yes"), this);
    _no = new QRadioButton(tr("No"), this);
    _yes->setChecked(true);
    row->addWidget(_yes);
    row->addWidget(_no);
    layout->addLayout(row);
}

bool StartupWizardPage4::showTours() const
{
    return _yes->isChecked();
}

StartupWizardFinalPage::StartupWizardFinalPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Thank you!"));
    pageLayout(this, tr("Your preferences have been successfully saved. Enjoy Cantovia!"));
}

}  // namespace Cv
