// The style dialog's pages "Clefs" and "Accidentals".

#include "editstylebaseform.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

// Builds the controls of two pages and stores them in members, setting no values and connecting no
// signals. Each group box goes into its page's vertical layout and gets a layout of its own for
// the controls inside. Visible captions go through titled() and label(), while tooltips and
// accessible names are queued in formTexts as a widget, a kind and the source text. PageClefs and
// PageAccidentals must exist beforehand without a layout, since a Qt widget accepts only one; for
// the same reason this runs once per form.
void EditStyleBaseForm::setupAccidentalPages()
{
    // Clefs
    auto clefPage = new QVBoxLayout(PageClefs);
    groupBox_TABClef = titled<QGroupBox>(PageClefs, "groupBox_TABClef",
                                         QT_TRANSLATE_NOOP("EditStyleBase", "Default TAB Clef"));
    clefPage->addWidget(groupBox_TABClef);
    // The stretch takes the spare height and keeps the group at the top. It has to come last: a
    // widget added after it would be pushed to the bottom of the page.
    clefPage->addStretch();
    auto clefs = new QVBoxLayout(groupBox_TABClef);
    // QRadioButton is auto-exclusive among siblings, so the shared parent is what makes these two
    // a pair. Both start unchecked.
    clefTab1 = titled<QRadioButton>(groupBox_TABClef, "clefTab1", QT_TRANSLATE_NOOP("EditStyleBase", "Standard TAB clef"));
    clefTab2 = titled<QRadioButton>(groupBox_TABClef, "clefTab2", QT_TRANSLATE_NOOP("EditStyleBase", "Serif TAB clef"));
    clefs->addWidget(clefTab1);
    clefs->addWidget(clefTab2);

    // Accidentals
    auto accPage = new QVBoxLayout(PageAccidentals);
    groupBox_accidentals = titled<QGroupBox>(PageAccidentals, "groupBox_accidentals",
                                             QT_TRANSLATE_NOOP("EditStyleBase", "Accidentals"));
    auto acc = new QGridLayout(groupBox_accidentals);
    // QT_TRANSLATE_NOOP yields the plain literal and only marks it for extraction, so alignText is
    // still source text. Whatever translates it must use the same "EditStyleBase" context, or the
    // lookup misses.
    const char* alignText = QT_TRANSLATE_NOOP("EditStyleBase", "Align octaves left");
    accidentalsOctaveColumnsAlignLeft = titled<QCheckBox>(groupBox_accidentals, "accidentalsOctaveColumnsAlignLeft",
                                                          alignText);
    formTexts.push_back(
        { accidentalsOctaveColumnsAlignLeft, FormText::ToolTip,
          QT_TRANSLATE_NOOP("EditStyleBase",
                            "When a chord has accidentals octave apart, these will be placed in the same columns. "
                            "However, sometimes one of these accidentals can be larger than another, causing thus "
                            "moving the others. \nBy default, they will be placed such as that their right end are at "
                            "the same level. Use this checkbox to override this behaviour.") });
    // One formTexts entry carries one kind of text, hence two entries for this button. It is given
    // no caption here, so they supply its words.
    resetAccidentalsOctaveColumnsAlignLeft = namedWidget<QToolButton>(groupBox_accidentals,
                                                                      "resetAccidentalsOctaveColumnsAlignLeft");
    formTexts.push_back({ resetAccidentalsOctaveColumnsAlignLeft, FormText::ToolTip,
                          QT_TRANSLATE_NOOP("EditStyleBase", "Reset to align accidentals within octaves to default") });
    formTexts.push_back({ resetAccidentalsOctaveColumnsAlignLeft, FormText::AccessibleName,
                          QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Align octaves left' value") });
    // The grid has four columns: the check box covers 0 to 2 and its reset sits in 3. The padding
    // row splits the same width into a label in 0 and a spin box over 1 and 2, so both resets line
    // up.
    acc->addWidget(accidentalsOctaveColumnsAlignLeft, 0, 0, 1, 3);
    acc->addWidget(resetAccidentalsOctaveColumnsAlignLeft, 0, 3);

    // Made before its label because label() takes the box as an argument. The object name repeats
    // the member's spelling, so a lookup by name has to use exactly that string.
    accidentalsBracketsBadding = lengthBox(groupBox_accidentals, "accidentalsBracketsBadding", -10.0, 10.0, 0.1, 3);
    formTexts.push_back({ accidentalsBracketsBadding, FormText::AccessibleName,
                          QT_TRANSLATE_NOOP("EditStyleBase",
                                            "Set value for padding inside parentheses around accidentals") });
    QLabel* padding = label(groupBox_accidentals, QT_TRANSLATE_NOOP("EditStyleBase", "Padding inside parentheses:"),
                            accidentalsBracketsBadding);
    formTexts.push_back({ padding, FormText::ToolTip,
                          QT_TRANSLATE_NOOP("EditStyleBase",
                                            "Bracketed accidentals have a margin between the accidental and the "
                                            "brackets.") });
    resetAccidentalsBracketPadding = namedWidget<QToolButton>(groupBox_accidentals, "resetAccidentalsBracketPadding");
    formTexts.push_back({ resetAccidentalsBracketPadding, FormText::ToolTip,
                          QT_TRANSLATE_NOOP("EditStyleBase", "Reset padding inside parentheses to default") });
    formTexts.push_back({ resetAccidentalsBracketPadding, FormText::AccessibleName,
                          QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Padding inside parentheses' value") });
    acc->addWidget(padding, 1, 0);
    acc->addWidget(accidentalsBracketsBadding, 1, 1, 1, 2);
    acc->addWidget(resetAccidentalsBracketPadding, 1, 3);
    accPage->addWidget(groupBox_accidentals);

    accidentalsGroup = titled<QGroupBox>(PageAccidentals, "accidentalsGroup", QT_TRANSLATE_NOOP("EditStyleBase", "Tuning"));
    auto tuning = new QVBoxLayout(accidentalsGroup);
    accidentalTable = namedWidget<QTableWidget>(accidentalsGroup, "accidentalTable");
    // Three columns of 150 pixels make 450 in all. Neither rows nor header titles are set here, so
    // the table has no cells until something fills it.
    accidentalTable->setColumnCount(3);
    accidentalTable->horizontalHeader()->setDefaultSectionSize(150);
    tuning->addWidget(accidentalTable);
    accPage->addWidget(accidentalsGroup);

    keySigNaturalsGroup = titled<QGroupBox>(PageAccidentals, "keySigNaturalsGroup",
                                            QT_TRANSLATE_NOOP("EditStyleBase", "♮ in Key Signatures"));
    auto naturals = new QVBoxLayout(keySigNaturalsGroup);
    // The three buttons share keySigNaturalsGroup as parent, so checking one clears the others. A
    // further choice needs the same parent to join the set.
    radioKeySigNatNone = titled<QRadioButton>(keySigNaturalsGroup, "radioKeySigNatNone",
                                              QT_TRANSLATE_NOOP("EditStyleBase", "Only for a change to C Maj / A min"));
    radioKeySigNatBefore = titled<QRadioButton>(
        keySigNaturalsGroup, "radioKeySigNatBefore",
        QT_TRANSLATE_NOOP("EditStyleBase", "Before key signature if changing to fewer ♯ or ♭"));
    radioKeySigNatAfter = titled<QRadioButton>(
        keySigNaturalsGroup, "radioKeySigNatAfter",
        QT_TRANSLATE_NOOP("EditStyleBase",
                          "After key signature if changing to fewer ♯ or ♭. Before if changing between ♯ and ♭"));
    naturals->addWidget(radioKeySigNatNone);
    naturals->addWidget(radioKeySigNatBefore);
    naturals->addWidget(radioKeySigNatAfter);
    accPage->addWidget(keySigNaturalsGroup);
    accPage->addStretch();
}

}  // namespace Cv
