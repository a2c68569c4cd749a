// The style dialog's line pages: hairpins, voltas, ottavas, pedal, trill,
// vibrato and bend lines, text lines and system text lines. Their placement
// and line-style lists get their items from the dialog.

#include "editstylebaseform.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "inspector/offsetselect.h"

namespace Cv {

// Builds one group box for each line page and fills its grid from top to bottom. The value widgets
// are created first and then handed to the row helpers, which receive the address of the reset
// button's member to fill in. The pages do not depend on each other's widgets, but they share box,
// g and r, so the statements of one page must stay together.
void EditStyleBaseForm::setupLinePages()
{
    // The next free grid row of the current page. Only grid() sets it here; the row helpers are
    // passed it and move it on, so the order of their calls is the order of the rows.
    int r = 0;
    // Captures r by reference, so that starting a new grid also sends the row counter back to the
    // top. With a bare new QGridLayout, a page would go on counting where the previous one
    // stopped.
    auto grid = [&r](QGroupBox* box) {
        r = 0;
        return new QGridLayout(box);
    };

    // Hairpins
    QGroupBox* box = groupBox_hairpins = pageGroup(PageHairpins, "groupBox_hairpins",
                                                   QT_TRANSLATE_NOOP("EditStyleBase", "Hairpins"));
    // Must come after box has been set to the new page's group, and before any row is added, since
    // it supplies both the layout and the starting row.
    QGridLayout* g = grid(box);
    // The helper fills the members through their addresses, in pairs of a widget and its reset:
    // placement, position above, position below. The above and below pairs have the same types, so
    // swapping them would compile and quietly exchange the two settings.
    addPlacementRows(g, r, "hairpin", &hairpinPlacement, &resetHairpinPlacement, &hairpinPosAbove,
                     &resetHairpinPosAbove, &hairpinPosBelow, &resetHairpinPosBelow);
    addSeparator(g, r);
    // The first two numbers are the limits. A lower limit of 0.0 keeps the height from becoming
    // negative.
    hairpinHeight = lengthBox(box, "hairpinHeight", 0.0, 99.99, 0.1, 2);
    // The height box is passed as a pointer because it already exists, the reset as an address
    // because the member is only now being set.
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Height:"), hairpinHeight, &resetHairpinHeight);
    hairpinContinueHeight = lengthBox(box, "hairpinContinueHeight", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Continue height:"), hairpinContinueHeight,
           &resetHairpinContinueHeight);
    autoplaceHairpinDynamicsDistance = lengthBox(box, "autoplaceHairpinDynamicsDistance", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Autoplace, distance to dynamics:"),
           autoplaceHairpinDynamicsDistance, &resetAutoplaceHairpinDynamicsDistance);
    hairpinLineWidth = lengthBox(box, "hairpinLineWidth", 0.0, 99.99, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line thickness:"), hairpinLineWidth, &resetHairpinLineWidth);

    // Volta
    box = groupBox_volta = pageGroup(PageVolta, "groupBox_volta", QT_TRANSLATE_NOOP("EditStyleBase", "Volta"));
    g = grid(box);
    // A volta has a single position and no placement list, so its row is added singly and not
    // through addPlacementRows().
    voltaPosAbove = offsetBox(box, "voltaPosAbove");
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Position:"), voltaPosAbove, &resetVoltaPosAbove);
    addSeparator(g, r);
    voltaHook = lengthBox(box, "voltaHook", 0.0, 99.99, 1.0, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Hook height:"), voltaHook, &resetVoltaHook);
    voltaLineWidth = lengthBox(box, "voltaLineWidth", 0.0, 99.99, 1.0, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line thickness:"), voltaLineWidth, &resetVoltaLineWidth);
    voltaLineStyle = listBox(box, "voltaLineStyle");
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line style:"), voltaLineStyle, &resetVoltaLineStyle);

    // Ottava: the hook heights beside the positions
    box = groupBox_ottava = pageGroup(PageOttava, "groupBox_ottava", QT_TRANSLATE_NOOP("EditStyleBase", "Ottava"));
    g = grid(box);
    // The check box is returned and its reset comes back through the last argument, so both
    // members are set by this one call.
    ottavaNumbersOnly = addCheckRow(g, r, "ottavaNumbersOnly", QT_TRANSLATE_NOOP("EditStyleBase", "Numbers only"),
                                    &resetOttavaNumbersOnly);
    // This page uses six columns, 0 to 2 for the positions and 3 to 5 for the hook heights, and
    // the separator has to cross them all.
    addSeparator(g, r, 6);
    // Goes only to the two reset buttons; the visible labels have longer texts that say above or
    // below.
    const char* hookLabel = QT_TRANSLATE_NOOP("EditStyleBase", "Hook height");
    ottavaPosAbove = offsetBox(box, "ottavaPosAbove");
    ottavaHookAbove = lengthBox(box, "ottavaHookAbove", 0.0, 99.99, 1.0, 2);
    // a hook below points down: its default is negative
    ottavaHookBelow = lengthBox(box, "ottavaHookBelow", -99.99, 99.99, 1.0, 2);
    ottavaPosBelow = offsetBox(box, "ottavaPosBelow");
    // Remembers the row of "Position above:" before the next two calls move r on. If r is 2 here,
    // the positions take rows 2 and 3, and the hook heights go into the same rows as hookRow and
    // hookRow + 1. A row inserted between the two addRow() calls would break this pairing.
    const int hookRow = r;
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Position above:"), ottavaPosAbove, &resetOttavaPosAbove);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Position below:"), ottavaPosBelow, &resetOttavaPosBelow);
    // addRow() is given no column, so the cells to the right of the positions are filled by hand:
    // label, box and reset in columns 3, 4 and 5.
    resetOttavaHookAbove = resetButton(box, "resetOttavaHookAbove", hookLabel);
    resetOttavaHookBelow = resetButton(box, "resetOttavaHookBelow", hookLabel);
    g->addWidget(label(box, QT_TRANSLATE_NOOP("EditStyleBase", "Hook height above:"), ottavaHookAbove), hookRow, 3);
    g->addWidget(ottavaHookAbove, hookRow, 4);
    g->addWidget(resetOttavaHookAbove, hookRow, 5);
    g->addWidget(label(box, QT_TRANSLATE_NOOP("EditStyleBase", "Hook height below:"), ottavaHookBelow), hookRow + 1,
                 3);
    g->addWidget(ottavaHookBelow, hookRow + 1, 4);
    g->addWidget(resetOttavaHookBelow, hookRow + 1, 5);
    // The hook cells did not touch r, which still stands just below the two position rows, so the
    // separator follows them directly.
    addSeparator(g, r, 6);
    ottavaLineWidth = lengthBox(box, "ottavaLineWidth", 0.0, 99.99, 1.0, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line thickness:"), ottavaLineWidth, &resetOttavaLineWidth);
    ottavaLineStyle = listBox(box, "ottavaLineStyle");
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line style:"), ottavaLineStyle, &resetOttavaLineStyle);

    // Pedal
    box = groupBox_pedalLine = pageGroup(PagePedal, "groupBox_pedalLine",
                                         QT_TRANSLATE_NOOP("EditStyleBase", "Pedal Line"));
    g = grid(box);
    // The prefix is all that tells the helper which line this block belongs to, so it has to match
    // the beginning of the members' names, as in pedalLinePlacement.
    addPlacementRows(g, r, "pedalLine", &pedalLinePlacement, &resetPedalLinePlacement, &pedalLinePosAbove,
                     &resetPedalLinePosAbove, &pedalLinePosBelow, &resetPedalLinePosBelow);
    addSeparator(g, r);
    pedalLineWidth = lengthBox(box, "pedalLineWidth", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line thickness:"), pedalLineWidth, &resetPedalLineWidth);
    pedalLineStyle = listBox(box, "pedalLineStyle");
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line style:"), pedalLineStyle, &resetPedalLineStyle);

    // Trill, Vibrato, Text Line, System Text Line: the placement block only
    box = groupBox_trillLine = pageGroup(PageTrill, "groupBox_trillLine",
                                         QT_TRANSLATE_NOOP("EditStyleBase", "Trill Line"));
    // Needed even where a page has a single block: it gives the group its layout and starts the
    // block at row 0 again.
    g = grid(box);
    addPlacementRows(g, r, "trillLine", &trillLinePlacement, &resetTrillLinePlacement, &trillLinePosAbove,
                     &resetTrillLinePosAbove, &trillLinePosBelow, &resetTrillLinePosBelow);
    box = groupBox_vibratoLine = pageGroup(PageVibrato, "groupBox_vibratoLine",
                                           QT_TRANSLATE_NOOP("EditStyleBase", "Vibrato Line"));
    g = grid(box);
    addPlacementRows(g, r, "vibratoLine", &vibratoLinePlacement, &resetVibratoLinePlacement, &vibratoLinePosAbove,
                     &resetVibratoLinePosAbove, &vibratoLinePosBelow, &resetVibratoLinePosBelow);

    // Bend
    box = groupBox_bend = pageGroup(PageBend, "groupBox_bend", QT_TRANSLATE_NOOP("EditStyleBase", "Bend"));
    g = grid(box);
    // The bend sizes stop at 10.0, where the lengths on the other pages go up to 99.99.
    bendLineWidth = lengthBox(box, "bendLineWidth", 0.0, 10.0, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line thickness:"), bendLineWidth, &resetBendLineWidth);
    bendArrowWidth = lengthBox(box, "bendArrowWidth", 0.0, 10.0, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Arrow width:"), bendArrowWidth, &resetBendArrowWidth);

    box = groupBox_textLine = pageGroup(PageTextLine, "groupBox_textLine",
                                        QT_TRANSLATE_NOOP("EditStyleBase", "Text Line"));
    g = grid(box);
    // The calls for these placement pages differ only in prefix and members. A block copied for
    // another line needs all six addresses changed, or it would overwrite the pointers of the page
    // it came from.
    addPlacementRows(g, r, "textLine", &textLinePlacement, &resetTextLinePlacement, &textLinePosAbove,
                     &resetTextLinePosAbove, &textLinePosBelow, &resetTextLinePosBelow);
    box = groupBox_systemTextLine = pageGroup(PageSystemTextLine, "groupBox_systemTextLine",
                                              QT_TRANSLATE_NOOP("EditStyleBase", "System Text Line"));
    g = grid(box);
    // The system text line has its own members beside those of the text line, so the two pages are
    // edited independently.
    addPlacementRows(g, r, "systemTextLine", &systemTextLinePlacement, &resetSystemTextLinePlacement,
                     &systemTextLinePosAbove, &resetSystemTextLinePosAbove, &systemTextLinePosBelow,
                     &resetSystemTextLinePosBelow);
}

}  // namespace Cv
