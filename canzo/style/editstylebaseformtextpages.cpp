// The style dialog's pages for marks and texts: articulations, fermatas,
// staff and tempo texts, lyrics, dynamics and rehearsal marks. Their
// placement lists get their items from the dialog.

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

#include "controls/alignselect.h"
#include "controls/namedwidget.h"
#include "inspector/offsetselect.h"

namespace Cv {

// Builds the form's pages for marks and texts one after another, creating each field, storing it
// in its member and handing it to a row helper together with the address of its reset button. Two
// locals, box and g, stand for the group being filled and its grid, while r is the running row
// that all groups share. A new group must therefore go through the grid lambda before its first
// row is added. Pages with the same layout come from a table, and the lyrics page arranges three
// groups inside a scroll area.
void EditStyleBaseForm::setupTextPages()
{
    // Running row of the current grid. The calls below pass r on without incrementing it and rely
    // on the row helpers to move it forward, so the order of the calls is the order on screen.
    int r = 0;
    // Starts a group: r is captured by reference and set back to 0, then the grid is installed on
    // the box. With a plain QGridLayout instead, the group's rows would go on counting from the
    // last row of the group before.
    auto grid = [&r](QGroupBox* box) {
        r = 0;
        return new QGridLayout(box);
    };
    // Shared by the fermatas and all the pages in the table below. The macro only marks the
    // literal for translation and leaves the string itself untranslated.
    const char* minDistance = QT_TRANSLATE_NOOP("EditStyleBase", "Autoplace min. distance:");

    // Articulations, Ornaments: reset buttons without tooltips
    QGroupBox* box = groupBox_articulationsOrnaments
        = pageGroup(PageArticulationsOrnaments, "groupBox_articulationsOrnaments",
                    QT_TRANSLATE_NOOP("EditStyleBase", "Articulations, Ornaments"));
    QGridLayout* g = grid(box);
    propertyDistanceHead = lengthBox(box, "propertyDistanceHead", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Notehead distance:"), propertyDistanceHead,
           &resetPropertyDistanceHead, nullptr, false);
    propertyDistanceStem = lengthBox(box, "propertyDistanceStem", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Stem distance:"), propertyDistanceStem,
           &resetPropertyDistanceStem, nullptr, false);
    propertyDistance = lengthBox(box, "propertyDistance", 0.0, 99.99, 0.1, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Articulation distance:"), propertyDistance,
           &resetPropertyDistance, nullptr, false);
    articulationMag = percentBox(box, "articulationMag", 0, 300);
    articulationMag->setSingleStep(10);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Articulation size:"), articulationMag, &resetArticulationMag,
           nullptr, false);

    // Fermatas: positions without a placement list
    box = groupBox_fermatas = pageGroup(PageFermatas, "groupBox_fermatas",
                                        QT_TRANSLATE_NOOP("EditStyleBase", "Fermatas"));
    g = grid(box);
    addPlacementRows(g, r, "fermata", nullptr, nullptr, &fermataPosAbove, &resetFermataPosAbove, &fermataPosBelow,
                     &resetFermataPosBelow);
    fermataMinDistance = lengthBox(box, "fermataMinDistance", 0.0, 1000.0, 0.2, 2);
    addRow(g, r, minDistance, fermataMinDistance, &resetFermataMinDistance);

    // Staff Text, Tempo Text, Dynamics, Rehearsal Marks: the placement block
    // and the minimum distance
    struct TextPage {
        // page is held by value, so the page widgets must exist before the table is built. The
        // double pointers are addresses of members that are still to be filled by the loop.
        QWidget* page;
        QGroupBox** box;
        const char* boxName;
        const char* title;
        // Goes to addPlacementRows and also starts the name of the distance field: "staffText"
        // gives "staffTextMinDistance".
        const char* prefix;
        QComboBox** placement;
        QToolButton** resetPlacement;
        OffsetSelect** above;
        QToolButton** resetAbove;
        OffsetSelect** below;
        QToolButton** resetBelow;
        QDoubleSpinBox** min;
        QToolButton** resetMin;
        // Range and step of the minimum distance. Dynamics run from 0 to 1000 in steps of 0.2 and
        // so take no negative distance, while the other rows of the table run from -100 to 100 in
        // steps of 0.5.
        double minLow, minHigh, minStep;
    };
    const TextPage textPages[] = {
        { PageStaffText, &groupBox_staffText, "groupBox_staffText", QT_TRANSLATE_NOOP("EditStyleBase", "Staff Text"),
          "staffText", &staffTextPlacement, &resetStaffTextPlacement, &staffTextPosAbove, &resetStaffTextPosAbove,
          &staffTextPosBelow, &resetStaffTextPosBelow, &staffTextMinDistance, &resetStaffTextMinDistance, -100.0,
          100.0, 0.5 },
        { PageTempoText, &groupBox_tempoText, "groupBox_tempoText", QT_TRANSLATE_NOOP("EditStyleBase", "Tempo Text"),
          "tempoText", &tempoTextPlacement, &resetTempoTextPlacement, &tempoTextPosAbove, &resetTempoTextPosAbove,
          &tempoTextPosBelow, &resetTempoTextPosBelow, &tempoTextMinDistance, &resetTempoTextMinDistance, -100.0,
          100.0, 0.5 },
        { PageDynamics, &groupBox_dynamics, "groupBox_dynamics", QT_TRANSLATE_NOOP("EditStyleBase", "Dynamics"),
          "dynamics", &dynamicsPlacement, &resetDynamicsPlacement, &dynamicsPosAbove, &resetDynamicsPosAbove,
          &dynamicsPosBelow, &resetDynamicsPosBelow, &dynamicsMinDistance, &resetDynamicsMinDistance, 0.0, 1000.0,
          0.2 },
        { PageRehearsalMarks, &groupBox_rehearsalMarks, "groupBox_rehearsalMarks",
          QT_TRANSLATE_NOOP("EditStyleBase", "Rehearsal Marks"), "rehearsalMark", &rehearsalMarkPlacement,
          &resetRehearsalMarkPlacement, &rehearsalMarkPosAbove, &resetRehearsalMarkPosAbove, &rehearsalMarkPosBelow,
          &resetRehearsalMarkPosBelow, &rehearsalMarkMinDistance, &resetRehearsalMarkMinDistance, -100.0, 100.0, 0.5 },
    };
    for (const TextPage& p : textPages) {
        // The member and the local box get the same pointer, and box is then the parent for the
        // fields of this page.
        box = *p.box = pageGroup(p.page, p.boxName, p.title);
        g = grid(box);
        addPlacementRows(g, r, p.prefix, p.placement, p.resetPlacement, p.above, p.resetAbove, p.below, p.resetBelow);
        *p.min = lengthBox(box, (QByteArray(p.prefix) + "MinDistance").constData(), p.minLow, p.minHigh, p.minStep, 1);
        // *p.min is read here, so the field must be created before its row is added. p.resetMin is
        // still an address, through which the member for the button is reached.
        addRow(g, r, minDistance, *p.min, p.resetMin);
    }

    // Lyrics: the text group on the left, dash and melisma on the right
    scrollArea_lyrics = namedWidget<QScrollArea>(PageLyrics, "scrollArea_lyrics");
    scrollArea_lyrics->setFrameShape(QFrame::NoFrame);
    // Lets the contents follow the size of the scroll area. Otherwise they would keep their own
    // size and the stretches below would have no spare height to share out.
    scrollArea_lyrics->setWidgetResizable(true);
    (new QVBoxLayout(PageLyrics))->addWidget(scrollArea_lyrics);
    auto contents = new QWidget(scrollArea_lyrics);
    scrollArea_lyrics->setWidget(contents);
    // Two columns: the text group spans rows 0 and 1 on the left, dash and melisma take one row
    // each on the right, and row 2 stays empty.
    auto lyrics = new QGridLayout(contents);

    box = lyricsTextBox = titled<QGroupBox>(contents, "lyricsTextBox", QT_TRANSLATE_NOOP("EditStyleBase", "Lyrics Text"));
    g = grid(box);
    addPlacementRows(g, r, "lyrics", &lyricsPlacement, &resetLyricsPlacement, &lyricsPosAbove, &resetLyricsPosAbove,
                     &lyricsPosBelow, &resetLyricsPosBelow);
    // This field and lyricsDashYposRatio pass a final false to lengthBox. They hold a percentage
    // and a ratio, not distances.
    lyricsLineHeight = lengthBox(box, "lyricsLineHeight", 50.0, 1000.0, 1.0, 2, false);
    // The entry holds the widget's pointer, so it can be added only once the box exists. The sign
    // carries no translation mark, unlike the other texts on these pages.
    formTexts.push_back({ lyricsLineHeight, FormText::Suffix, "%" });
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line height:"), lyricsLineHeight, &resetLyricsLineHeight);
    lyricsMinTopDistance = lengthBox(box, "lyricsMinTopDistance", -100.0, 100.0, 0.5, 1);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Min. top margin:"), lyricsMinTopDistance,
           &resetLyricsMinTopDistance);
    lyricsMinBottomDistance = lengthBox(box, "lyricsMinBottomDistance", -100.0, 100.0, 0.5, 1);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Min. bottom margin:"), lyricsMinBottomDistance,
           &resetLyricsMinBottomDistance);
    lyricsMinDistance = lengthBox(box, "lyricsMinDistance", -100.0, 99.99, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Min. distance:"), lyricsMinDistance, &resetLyricsMinDistance);
    // Leaves a gap of 12 pixels above the check box. The increment after use matters: if r is 9,
    // row 9 gets the height and stays empty, and the check box goes to row 10. Without it the
    // height would apply to the check box's own row.
    g->setRowMinimumHeight(r++, 12);
    lyricsAlignVerseNumber = addCheckRow(g, r, "lyricsAlignVerseNumber",
                                         QT_TRANSLATE_NOOP("EditStyleBase", "Align verse number"),
                                         &resetLyricsAlignVerseNumber);
    // The group is stretched to the height of the two groups beside it. The running row takes up
    // the difference, so the fields keep their normal spacing.
    g->setRowStretch(r, 1);
    lyrics->addWidget(box, 0, 0, 2, 1);

    box = lyricsDashBox = titled<QGroupBox>(contents, "lyricsDashBox", QT_TRANSLATE_NOOP("EditStyleBase", "Lyrics Dash"));
    g = grid(box);
    lyricsDashMinLength = lengthBox(box, "lyricsDashMinLength", 0.0, 9.99, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Min. dash length:"), lyricsDashMinLength,
           &resetLyricsDashMinLength);
    // The lower limit is one step, 0.05, and not 0 as for the minimum length, so the maximum dash
    // length can't be set to zero.
    lyricsDashMaxLength = lengthBox(box, "lyricsDashMaxLength", 0.05, 9.99, 0.05, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Max. dash length:"), lyricsDashMaxLength,
           &resetLyricsDashMaxLength);
    lyricsDashMaxDistance = lengthBox(box, "lyricsDashMaxDistance", 1.0, 100.0, 1.0, 0);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Max. dash distance:"), lyricsDashMaxDistance,
           &resetLyricsDashMaxDistance);
    lyricsDashLineThickness = lengthBox(box, "lyricsDashLineThickness", 0.0, 1.0, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Dash thickness:"), lyricsDashLineThickness,
           &resetLyricsDashLineThickness);
    lyricsDashPad = lengthBox(box, "lyricsDashPad", 0.0, 1.0, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Dash pad:"), lyricsDashPad, &resetLyricsDashPad);
    lyricsDashYposRatio = lengthBox(box, "lyricsDashYposRatio", 0.0, 99.99, 1.0, 2, false);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Dash Y position ratio:"), lyricsDashYposRatio,
           &resetLyricsDashYposRatio);
    // addCheckRow makes the check box itself and returns it, which is why it gets a name, where
    // addRow gets a finished widget.
    lyricsDashForce = addCheckRow(g, r, "lyricsDashForce", QT_TRANSLATE_NOOP("EditStyleBase", "Always force dash"),
                                  &resetLyricsDashForce);
    lyrics->addWidget(box, 0, 1);

    box = lyricsMelismaBox = titled<QGroupBox>(contents, "lyricsMelismaBox",
                                               QT_TRANSLATE_NOOP("EditStyleBase", "Lyrics Melisma"));
    g = grid(box);
    lyricsLineThickness = lengthBox(box, "lyricsLineThickness", 0.0, 1.0, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Melisma thickness:"), lyricsLineThickness,
           &resetLyricsLineThickness);
    lyricsMelismaPad = lengthBox(box, "lyricsMelismaPad", 0.0, 1.0, 0.01, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Melisma pad:"), lyricsMelismaPad, &resetLyricsMelismaPad);
    lyricsMelismaAlign = namedWidget<AlignSelect>(box, "lyricsMelismaAlign");
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Align:"), lyricsMelismaAlign, &resetLyricsMelismaAlign);
    lyrics->addWidget(box, 1, 1);
    // No widget sits in row 2, so with the only stretch factor it takes the spare height and the
    // groups stay at the top.
    lyrics->setRowStretch(2, 1);
}

}  // namespace Cv
