// The style dialog's pages "Notes", "Beams", "Tuplets", "Arpeggios" and
// "Slurs/Ties". The tuplet lists get their items from the dialog.

#include "editstylebaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

// Fills five pages in turn, each following one pattern: make the group box, start a grid in it,
// create a widget into its form field, then let addRow() place it with its label. Groups whose
// rows pass the address of a reset field have three columns, the others two. The page widgets must
// exist and have no layout yet, so this too runs once per form.
void EditStyleBaseForm::setupNotePages()
{
    // The next free row of the group being filled. addRow() takes it by reference and moves it on,
    // while widgets placed by hand have to add to it themselves.
    int r = 0;
    // Starts a group: the new grid is installed on the box and r goes back to 0. As there is only
    // one r, finish a group before starting the next; going back to an earlier grid would put new
    // rows on top of its old ones.
    auto grid = [&r](QGroupBox* box) {
        r = 0;
        return new QGridLayout(box);
    };

    // Notes: the stem shortening rows live in their checkable group box
    QGroupBox* box = groupBox_notes = pageGroup(PageNotes, "groupBox_notes",
                                                QT_TRANSLATE_NOOP("EditStyleBase", "Notes"));
    // The grid must sit on the box before rows are added, because addRow() asks the grid for its
    // parent widget to create labels and buttons in.
    QGridLayout* g = grid(box);
    shortenStem = titled<QGroupBox>(box, "shortenStem", QT_TRANSLATE_NOOP("EditStyleBase", "Shorten stems"));
    // Unchecking a checkable group box disables everything inside it, so the two stem lengths can
    // be edited only while shortening is on.
    shortenStem->setCheckable(true);
    shortenStem->setChecked(true);
    // Spans both columns, as rows on this page have no reset button.
    g->addWidget(shortenStem, r++, 0, 1, 2);
    {
        auto stems = new QGridLayout(shortenStem);
        // A counter of its own for the nested grid. Using r here would leave a gap of two rows in
        // the outer grid, where r has to stay at 1.
        int sr = 0;
        shortStemProgression = lengthBox(shortenStem, "shortStemProgression", 0.0, 99.99, 0.05, 2);
        addRow(stems, sr, QT_TRANSLATE_NOOP("EditStyleBase", "Progression:"), shortStemProgression);
        // The lower limit is 1, not 0 as for the lengths around it, so the shortest stem cannot be
        // set to nothing.
        shortestStem = lengthBox(shortenStem, "shortestStem", 1.0, 99.99, 0.25, 2);
        addRow(stems, sr, QT_TRANSLATE_NOOP("EditStyleBase", "Shortest stem:"), shortestStem);
    }
    accidentalNoteDistance = lengthBox(box, "accidentalNoteDistance", 0.0, 99.99, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Accidental to note distance:"), accidentalNoteDistance);
    accidentalDistance = lengthBox(box, "accidentalDistance", 0.0, 99.99, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Accidental distance:"), accidentalDistance);
    dotMag = percentBox(box, "dotMag", 50, 200);
    // One arrow click moves the size by ten percent, though any whole number from 50 to 200 can
    // still be typed.
    dotMag->setSingleStep(10);
    // Set after the range is known; a spin box clamps a value to the range in force at that
    // moment.
    dotMag->setValue(100);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Dot size:"), dotMag);
    noteDotDistance = lengthBox(box, "noteDotDistance", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Note to dot distance:"), noteDotDistance);
    dotDotDistance = lengthBox(box, "dotDotDistance", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Dot to dot distance:"), dotDotDistance);
    stemWidth = lengthBox(box, "stemWidth", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Stem thickness:"), stemWidth);
    ledgerLineWidth = lengthBox(box, "ledgerLineWidth", 0.0, 99.99, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Ledger line thickness:"), ledgerLineWidth);
    ledgerLineLength = lengthBox(box, "ledgerLineLength", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Ledger line length:"), ledgerLineLength);

    // Beams
    box = groupBox_beams = pageGroup(PageBeams, "groupBox_beams", QT_TRANSLATE_NOOP("EditStyleBase", "Beams"));
    // Brings r from 9, where the Notes page left it, back to 0 for the new group.
    g = grid(box);
    beamWidth = lengthBox(box, "beamWidth", 0.0, 99.99, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Beam thickness:"), beamWidth);
    // A percentage rather than a length, hence the last argument false, the range from 20 to 400
    // and a single decimal.
    beamDistance = lengthBox(box, "beamDistance", 20.0, 400.0, 1.0, 1, false);
    // The percent sign is noted in formTexts along with its widget and the kind of text, like the
    // other texts that are not given on creation. It is not marked for translation.
    formTexts.push_back({ beamDistance, FormText::Suffix, "%" });
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Beam distance (relative to beam thickness):"), beamDistance);
    beamMinLen = lengthBox(box, "beamMinLen", 0.0, 99.99, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Broken beam minimum length:"), beamMinLen);
    beamNoSlope = titled<QCheckBox>(box, "beamNoSlope", QT_TRANSLATE_NOOP("EditStyleBase", "Flatten all beams"));
    // Placed by hand because the box carries its own caption and needs no label, so r++ has to be
    // done here.
    g->addWidget(beamNoSlope, r++, 0, 1, 2);

    // Tuplets: four group boxes in a scroll area
    groupBox_tuplets = titled<QGroupBox>(PageTuplets, "groupBox_tuplets", QT_TRANSLATE_NOOP("EditStyleBase", "Tuplets"));
    (new QVBoxLayout(PageTuplets))->addWidget(groupBox_tuplets);
    scrollArea_tuplets = namedWidget<QScrollArea>(groupBox_tuplets, "scrollArea_tuplets");
    scrollArea_tuplets->setFrameShape(QFrame::NoFrame);
    // Needed for the stretch in row 3 below to work, since the contents then grow with the area.
    scrollArea_tuplets->setWidgetResizable(true);
    (new QVBoxLayout(groupBox_tuplets))->addWidget(scrollArea_tuplets);
    auto contents = new QWidget(scrollArea_tuplets);
    scrollArea_tuplets->setWidget(contents);
    // Two columns: properties and brackets share row 0, and the two distance groups take the full
    // width of rows 1 and 2.
    auto tuplets = new QGridLayout(contents);

    // Made with titled() and not pageGroup(), which would install a box layout on its parent; here
    // contents already has a grid that holds four groups.
    box = groupBox_tuplets_properties = titled<QGroupBox>(contents, "groupBox_tuplets_properties",
                                                          QT_TRANSLATE_NOOP("EditStyleBase", "Properties"));
    g = grid(box);
    tupletDirection = listBox(box, "tupletDirection");
    // Passing the address of a reset field adds a button in column 2 and stores it there. Its name
    // is derived from the list's, so "tupletDirection" gives "resetTupletDirection"; renaming the
    // list renames the button as well.
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Direction:"), tupletDirection, &resetTupletDirection);
    tupletNumberType = listBox(box, "tupletNumberType");
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Number type:"), tupletNumberType, &resetTupletNumberType);
    tupletBracketType = listBox(box, "tupletBracketType");
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Bracket type:"), tupletBracketType, &resetTupletBracketType);
    tuplets->addWidget(box, 0, 0);

    box = groupBox_tuplets_brackets = titled<QGroupBox>(contents, "groupBox_tuplets_brackets",
                                                        QT_TRANSLATE_NOOP("EditStyleBase", "Brackets"));
    g = grid(box);
    // The smallest value equals one step, so the thickness cannot reach 0.
    tupletBracketWidth = lengthBox(box, "tupletBracketWidth", 0.05, 1.0, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Bracket thickness:"), tupletBracketWidth,
           &resetTupletBracketWidth);
    tupletBracketHookHeight = lengthBox(box, "tupletBracketHookHeight", 0.05, 10.0, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Bracket hook height:"), tupletBracketHookHeight,
           &resetTupletBracketHookHeight);
    tuplets->addWidget(box, 0, 1);

    box = verticalDistance = titled<QGroupBox>(contents, "verticalDistance",
                                               QT_TRANSLATE_NOOP("EditStyleBase", "Vertical Distance from Notes"));
    g = grid(box);
    // A slope is limited to the range 0 to 1, in steps of 0.05.
    tupletMaxSlope = lengthBox(box, "tupletMaxSlope", 0.0, 1.0, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Maximum slope:"), tupletMaxSlope, &resetTupletMaxSlope);
    // The tuplet distances from stems and heads may be negative, down to -5.
    tupletVStemDistance = lengthBox(box, "tupletVStemDistance", -5.0, 5.0, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Vertical distance from stem:"), tupletVStemDistance,
           &resetTupletVStemDistance);
    tupletVHeadDistance = lengthBox(box, "tupletVHeadDistance", -5.0, 5.0, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Vertical distance from notehead:"), tupletVHeadDistance,
           &resetTupletVHeadDistance);
    tupletOutOfStaff = titled<QCheckBox>(box, "tupletOutOfStaff", QT_TRANSLATE_NOOP("EditStyleBase", "Avoid staves"));
    // Three columns wide because this group's other rows have reset buttons; the check box itself
    // has none.
    g->addWidget(tupletOutOfStaff, r++, 0, 1, 3);
    tuplets->addWidget(box, 1, 0, 1, 2);

    box = groupBox_tuplets_horizontalDist = titled<QGroupBox>(
        contents, "groupBox_tuplets_horizontalDist", QT_TRANSLATE_NOOP("EditStyleBase", "Horizontal Distance from Notes"));
    g = grid(box);
    // The left distances belong to the first note and the right ones to the last, each once for
    // the stem and once for the head.
    tupletStemLeftDistance = lengthBox(box, "tupletStemLeftDistance", -5.0, 5.0, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Distance before stem of first note:"), tupletStemLeftDistance,
           &resetTupletStemLeftDistance);
    tupletNoteLeftDistance = lengthBox(box, "tupletNoteLeftDistance", -5.0, 5.0, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Distance before head of first note:"), tupletNoteLeftDistance,
           &resetTupletNoteLeftDistance);
    tupletStemRightDistance = lengthBox(box, "tupletStemRightDistance", -5.0, 5.0, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Distance after stem of last note:"), tupletStemRightDistance,
           &resetTupletStemRightDistance);
    tupletNoteRightDistance = lengthBox(box, "tupletNoteRightDistance", -5.0, 5.0, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Distance after head of last note:"), tupletNoteRightDistance,
           &resetTupletNoteRightDistance);
    tuplets->addWidget(box, 2, 0, 1, 2);
    // Row 3 holds nothing and takes the spare height, so the groups keep their natural size.
    tuplets->setRowStretch(3, 1);

    // Arpeggios
    box = groupBox_arpeggios = pageGroup(PageArpeggios, "groupBox_arpeggios",
                                         QT_TRANSLATE_NOOP("EditStyleBase", "Arpeggios"));
    g = grid(box);
    // The upper limit of the arpeggio lengths is 99999, far above the 99.99 used for most lengths,
    // so in practice only the lower limit of 0 binds.
    arpeggioNoteDistance = lengthBox(box, "arpeggioNoteDistance", 0.0, 99999.0, 0.2, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Distance to note:"), arpeggioNoteDistance);
    arpeggioLineWidth = lengthBox(box, "arpeggioLineWidth", 0.0, 99999.0, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line thickness:"), arpeggioLineWidth);
    arpeggioHookLen = lengthBox(box, "arpeggioHookLen", 0.0, 99999.0, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Hook length:"), arpeggioHookLen);
    arpeggioHiddenInStdIfTab = titled<QCheckBox>(
        box, "arpeggioHiddenInStdIfTab",
        QT_TRANSLATE_NOOP("EditStyleBase", "Do not show arpeggio in standard notation when displayed in tablature"));
    // Two columns are enough again, as the arpeggio rows have no reset buttons.
    g->addWidget(arpeggioHiddenInStdIfTab, r++, 0, 1, 2);

    // Slurs/Ties
    box = groupBox_slursTies = pageGroup(PageSlursTies, "groupBox_slursTies",
                                         QT_TRANSLATE_NOOP("EditStyleBase", "Slurs/Ties"));
    // From here on the grid has three columns again, as every row passes a reset field.
    g = grid(box);
    slurEndLineWidth = lengthBox(box, "slurEndLineWidth", 0.0, 99.99, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line thickness at end:"), slurEndLineWidth,
           &resetSlurEndLineWidth);
    slurMidLineWidth = lengthBox(box, "slurMidLineWidth", 0.0, 99.99, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line thickness middle:"), slurMidLineWidth,
           &resetSlurMidLineWidth);
    slurDottedLineWidth = lengthBox(box, "slurDottedLineWidth", 0.0, 99.99, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Dotted line thickness:"), slurDottedLineWidth,
           &resetSlurDottedLineWidth);
    minTieLength = lengthBox(box, "minTieLength", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Minimum tie length:"), minTieLength, &resetMinTieLength);
    // The only length of this group that may be negative, and its range is not symmetric: -100 to
    // 99.99.
    slurMinDistance = lengthBox(box, "slurMinDistance", -100.0, 99.99, 0.5, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Autoplace min. distance:"), slurMinDistance,
           &resetSlurMinDistance);
}

}  // namespace Cv
