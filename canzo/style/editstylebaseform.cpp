/*
 * Builds the frame of the style dialog and supplies the helpers that create its labelled widgets.
 * setupUi makes the splitter, the pages and the button row, then runs the setup functions that
 * fill the pages, and handles the texts last. Texts that need translation are not set on creation:
 * the helpers record widget, kind and source text in formTexts, and retranslateUi applies that
 * list, so the first display and a later change of language take the same path. The table
 * pageEntries fixes the order that the page list and the page stack share.
 */
#include "editstylebaseform.h"

#include <iterator>
#include <type_traits>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>

#include "controls/namedwidget.h"

namespace Cv {

namespace {

QString formTr(const char* text)
{
    // Qt finds a translation by context and source text together, so this context has to equal the
    // one in the QT_TRANSLATE_NOOP marks. Where no translation is found, the source text itself
    // comes back.
    return QCoreApplication::translate("EditStyleBase", text);
}

// Object name and list text of every page, in list order.
struct PageEntry {
    // A pointer to member rather than to a widget, so the table can be constant: setupUi resolves
    // it against its own form with this->*p.page.
    QWidget* EditStyleBaseForm::*page;
    const char* name;
    // Source text that is merely marked for translation. retranslateUi translates it at run time,
    // so it can follow a change of language.
    const char* text;
};

// An entry's position is both its row in pageList and its index in pageStack: PageClefs, at
// position 6, is row 6 and index 6. Moving an entry moves both together.
const PageEntry pageEntries[] = {
    { &EditStyleBaseForm::PageScore, "PageScore", QT_TRANSLATE_NOOP("EditStyleBase", "Score") },
    { &EditStyleBaseForm::PagePage, "PagePage", QT_TRANSLATE_NOOP("EditStyleBase", "Page") },
    { &EditStyleBaseForm::PageSizes, "PageSizes", QT_TRANSLATE_NOOP("EditStyleBase", "Sizes") },
    { &EditStyleBaseForm::PageHeaderFooter, "PageHeaderFooter", QT_TRANSLATE_NOOP("EditStyleBase", "Header, Footer") },
    { &EditStyleBaseForm::PageMeasureNumbers, "PageMeasureNumbers",
      QT_TRANSLATE_NOOP("EditStyleBase", "Measure Numbers") },
    { &EditStyleBaseForm::PageSystem, "PageSystem", QT_TRANSLATE_NOOP("EditStyleBase", "System") },
    { &EditStyleBaseForm::PageClefs, "PageClefs", QT_TRANSLATE_NOOP("EditStyleBase", "Clefs") },
    { &EditStyleBaseForm::PageAccidentals, "PageAccidentals", QT_TRANSLATE_NOOP("EditStyleBase", "Accidentals") },
    { &EditStyleBaseForm::PageMeasure, "PageMeasure", QT_TRANSLATE_NOOP("EditStyleBase", "Measure") },
    { &EditStyleBaseForm::PageBarlines, "PageBarlines", QT_TRANSLATE_NOOP("EditStyleBase", "Barlines") },
    { &EditStyleBaseForm::PageNotes, "PageNotes", QT_TRANSLATE_NOOP("EditStyleBase", "Notes") },
    { &EditStyleBaseForm::PageBeams, "PageBeams", QT_TRANSLATE_NOOP("EditStyleBase", "Beams") },
    { &EditStyleBaseForm::PageTuplets, "PageTuplets", QT_TRANSLATE_NOOP("EditStyleBase", "Tuplets") },
    { &EditStyleBaseForm::PageArpeggios, "PageArpeggios", QT_TRANSLATE_NOOP("EditStyleBase", "Arpeggios") },
    { &EditStyleBaseForm::PageSlursTies, "PageSlursTies", QT_TRANSLATE_NOOP("EditStyleBase", "Slurs/Ties") },
    { &EditStyleBaseForm::PageHairpins, "PageHairpins", QT_TRANSLATE_NOOP("EditStyleBase", "Hairpins") },
    { &EditStyleBaseForm::PageVolta, "PageVolta", QT_TRANSLATE_NOOP("EditStyleBase", "Volta") },
    { &EditStyleBaseForm::PageOttava, "PageOttava", QT_TRANSLATE_NOOP("EditStyleBase", "Ottava") },
    { &EditStyleBaseForm::PagePedal, "PagePedal", QT_TRANSLATE_NOOP("EditStyleBase", "Pedal") },
    { &EditStyleBaseForm::PageTrill, "PageTrill", QT_TRANSLATE_NOOP("EditStyleBase", "Trill") },
    { &EditStyleBaseForm::PageVibrato, "PageVibrato", QT_TRANSLATE_NOOP("EditStyleBase", "Vibrato") },
    { &EditStyleBaseForm::PageBend, "PageBend", QT_TRANSLATE_NOOP("EditStyleBase", "Bend") },
    { &EditStyleBaseForm::PageTextLine, "PageTextLine", QT_TRANSLATE_NOOP("EditStyleBase", "Text Line") },
    { &EditStyleBaseForm::PageSystemTextLine, "PageSystemTextLine",
      QT_TRANSLATE_NOOP("EditStyleBase", "System Text Line") },
    { &EditStyleBaseForm::PageArticulationsOrnaments, "PageArticulationsOrnaments",
      QT_TRANSLATE_NOOP("EditStyleBase", "Articulations, Ornaments") },
    { &EditStyleBaseForm::PageFermatas, "PageFermatas", QT_TRANSLATE_NOOP("EditStyleBase", "Fermatas") },
    { &EditStyleBaseForm::PageStaffText, "PageStaffText", QT_TRANSLATE_NOOP("EditStyleBase", "Staff Text") },
    { &EditStyleBaseForm::PageTempoText, "PageTempoText", QT_TRANSLATE_NOOP("EditStyleBase", "Tempo Text") },
    { &EditStyleBaseForm::PageLyrics, "PageLyrics", QT_TRANSLATE_NOOP("EditStyleBase", "Lyrics") },
    { &EditStyleBaseForm::PageDynamics, "PageDynamics", QT_TRANSLATE_NOOP("EditStyleBase", "Dynamics") },
    { &EditStyleBaseForm::PageRehearsalMarks, "PageRehearsalMarks",
      QT_TRANSLATE_NOOP("EditStyleBase", "Rehearsal Marks") },
    { &EditStyleBaseForm::PageFiguredBass, "PageFiguredBass", QT_TRANSLATE_NOOP("EditStyleBase", "Figured Bass") },
    { &EditStyleBaseForm::PageChordSymbols, "PageChordSymbols", QT_TRANSLATE_NOOP("EditStyleBase", "Chord Symbols") },
    { &EditStyleBaseForm::PageFretboardDiagrams, "PageFretboardDiagrams",
      QT_TRANSLATE_NOOP("EditStyleBase", "Fretboard Diagrams") },
    { &EditStyleBaseForm::PageTextStyles, "PageTextStyles", QT_TRANSLATE_NOOP("EditStyleBase", "Text Styles") },
};

}  // namespace

// Needs a dialog that has no layout yet, because Qt accepts one top-level layout per widget. A
// second call would create the widgets again and append their texts to formTexts once more.
void EditStyleBaseForm::setupUi(QDialog* dialog)
{
    // A name that the caller has set before is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("EditStyleBase"));
    }
    dialog->resize(933, 752);
    gridLayout = new QGridLayout(dialog);

    splitter = namedWidget<QSplitter>(dialog, "splitter");
    splitter->setOrientation(Qt::Horizontal);
    pageList = namedWidget<QListWidget>(splitter, "pageList");
    pageList->setMinimumWidth(120);
    pageList->setAlternatingRowColors(true);
    pageList->setSpacing(2);
    pageStack = namedWidget<QStackedWidget>(splitter, "pageStack");
    // A horizontal splitter lays its widgets out from left to right in the order they are added,
    // which puts the list before the stack.
    splitter->addWidget(pageList);
    splitter->addWidget(pageStack);
    // The pages have to exist before the setup functions below fill them. Each one gets an empty
    // list item at the same moment, so that rows and stack indexes agree and retranslateUi finds
    // an item for every entry.
    for (const PageEntry& p : pageEntries) {
        QWidget* page = namedWidget<QWidget>(pageStack, p.name);
        this->*p.page = page;
        pageStack->addWidget(page);
        pageList->addItem(QString());
    }
    gridLayout->addWidget(splitter, 0, 0);

    // Created without a parent; addLayout below hands it to gridLayout, which then owns it.
    bottomRow = new QHBoxLayout();
    bottomRow->setSpacing(6);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    buttonTogglePagelist = namedWidget<QPushButton>(dialog, "buttonTogglePagelist");
    buttonTogglePagelist->setFlat(true);
    buttonTogglePagelist->setMaximumWidth(20);
    resetStylesButton = namedWidget<QPushButton>(dialog, "resetStylesButton");
    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    bottomRow->addWidget(buttonTogglePagelist);
    bottomRow->addWidget(resetStylesButton);
    bottomRow->addWidget(buttonBox);
    gridLayout->addLayout(bottomRow, 1, 0);

    // These calls stand after the page loop, whose pages they fill, and before retranslateUi,
    // which can only apply the texts recorded by then.
    setupScorePages();
    setupSystemPage();
    setupAccidentalPages();
    setupMeasurePages();
    setupHeaderPages();
    setupNotePages();
    setupLinePages();
    setupTextPages();
    setupChordPages();
    setupTextStylesPage();

    retranslateUi(dialog);
    // With no current row the signal carries -1. The stack has no widget at that index and keeps
    // showing its page.
    QObject::connect(pageList, &QListWidget::currentRowChanged, pageStack, &QStackedWidget::setCurrentIndex);
    pageStack->setCurrentIndex(0);
    // Connects slots named on_<object name>_<signal>, such as on_resetStylesButton_clicked of
    // EditStyle, by searching the dialog's children. It therefore comes after the widgets are
    // created, and a changed object name leaves its slot unconnected.
    QMetaObject::connectSlotsByName(dialog);
}

// Can run again after a change of language, as it reads formTexts without emptying it. It depends
// on setupUi having filled pageList, since item() returns null for a row that does not exist.
void EditStyleBaseForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(formTr("Style"));
    for (int i = 0; i < int(std::size(pageEntries)); ++i) {
        pageList->item(i)->setText(formTr(pageEntries[i].text));
    }
    resetStylesButton->setText(formTr("Reset All Styles to Default"));
    for (const FormText& t : formTexts) {
        switch (t.kind) {
        case FormText::Text:
            // QLabel and QAbstractButton share no base class with setText, so the type is asked at
            // run time. The second branch covers check boxes and radio buttons; a widget of
            // another type is passed over.
            if (auto l = qobject_cast<QLabel*>(t.widget)) {
                l->setText(formTr(t.text));
            } else if (auto b = qobject_cast<QAbstractButton*>(t.widget)) {
                b->setText(formTr(t.text));
            }
            break;
        case FormText::Title:
            // The cast is unchecked, so an entry of this kind must hold a group box. titled
            // ensures that by choosing the kind from its type parameter.
            static_cast<QGroupBox*>(t.widget)->setTitle(formTr(t.text));
            break;
        case FormText::ToolTip:
            t.widget->setToolTip(formTr(t.text));
            break;
        case FormText::AccessibleName:
            t.widget->setAccessibleName(formTr(t.text));
            break;
        case FormText::Suffix:
            // The two spin box classes declare setSuffix separately and their common base lacks
            // it, hence the two casts.
            if (auto d = qobject_cast<QDoubleSpinBox*>(t.widget)) {
                d->setSuffix(formTr(t.text));
            } else if (auto s = qobject_cast<QSpinBox*>(t.widget)) {
                s->setSuffix(formTr(t.text));
            }
            break;
        case FormText::ResetButton: {
            QString name = formTr(t.text);
            // The label's colon would land inside the quotes: "Width:" is cut to "Width" and gives
            // "Reset 'Width' value". The test runs on the translated text, whose last character
            // may differ from the source's.
            if (name.endsWith(':')) {
                name.chop(1);
            }
            t.widget->setAccessibleName(formTr("Reset '%1' value").arg(name));
            if (t.tooltip) {
                t.widget->setToolTip(formTr("Reset to default"));
            }
            break;
        }
        }
    }
}

QLabel* EditStyleBaseForm::label(QWidget* parent, const char* text, QWidget* buddy)
{
    auto l = new QLabel(parent);
    if (buddy) {
        l->setBuddy(buddy);
    }
    formTexts.push_back({ l, FormText::Text, text });
    return l;
}

QToolButton* EditStyleBaseForm::resetButton(QWidget* parent, const char* name, const char* label, bool tooltip)
{
    auto b = namedWidget<QToolButton>(parent, name);
    formTexts.push_back({ b, FormText::ResetButton, label, tooltip });
    return b;
}

QDoubleSpinBox* EditStyleBaseForm::lengthBox(QWidget* parent, const char* name, double min, double max, double step,
                                            int decimals, bool spatium)
{
    auto b = namedWidget<QDoubleSpinBox>(parent, name);
    // Qt rounds the bounds to the decimals in force, so the precision is set first: with 1
    // decimal, a maximum of 9.96 becomes 10.0.
    b->setDecimals(decimals);
    b->setRange(min, max);
    b->setSingleStep(step);
    if (spatium) {
        formTexts.push_back({ b, FormText::Suffix, QT_TRANSLATE_NOOP("EditStyleBase", "sp") });
    }
    return b;
}

QSpinBox* EditStyleBaseForm::percentBox(QWidget* parent, const char* name, int min, int max, bool translatedSuffix)
{
    auto b = namedWidget<QSpinBox>(parent, name);
    b->setRange(min, max);
    if (translatedSuffix) {
        formTexts.push_back({ b, FormText::Suffix, "%" });
    } else {
        // Set directly and not recorded, so retranslateUi leaves this suffix as it is.
        b->setSuffix(QStringLiteral("%"));
    }
    return b;
}

template<class T>
T* EditStyleBaseForm::titled(QWidget* parent, const char* name, const char* text)
{
    auto w = namedWidget<T>(parent, name);
    // T has to be a QGroupBox, a QLabel or a kind of QAbstractButton, because retranslateUi sets a
    // title or text on no other type.
    formTexts.push_back({ w, std::is_same<T, QGroupBox>::value ? FormText::Title : FormText::Text, text });
    return w;
}

// The template's body is in this source, so other sources can link only to the types instantiated
// here. Using titled with a further type needs another such line.
template QGroupBox* EditStyleBaseForm::titled<QGroupBox>(QWidget*, const char*, const char*);
template QCheckBox* EditStyleBaseForm::titled<QCheckBox>(QWidget*, const char*, const char*);
template QRadioButton* EditStyleBaseForm::titled<QRadioButton>(QWidget*, const char*, const char*);

}  // namespace Cv
