// The style dialog's pages of notes, lines and texts: their rows of the
// table, the lists the dialog fills (tuplet kinds, line styles, placements)
// and translates anew in place, and the rule that keeps the lyrics dash
// lengths from crossing.

#include "style/editstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QToolButton>

#include "controls/alignselect.h"
#include "core/direction.h"
#include "inspector/offsetselect.h"

namespace Cv {

const char* const lineStyles[5] = {
    QT_TRANSLATE_NOOP("EditStyleBase", "Continuous"),   QT_TRANSLATE_NOOP("EditStyleBase", "Dashed"),
    QT_TRANSLATE_NOOP("EditStyleBase", "Dotted"),       QT_TRANSLATE_NOOP("EditStyleBase", "Dash-dotted"),
    QT_TRANSLATE_NOOP("EditStyleBase", "Dash-dot-dotted"),
};

namespace {

QString lineStyleName(int i)
{
    return QCoreApplication::translate("EditStyleBase", lineStyles[i]);
}

}  // namespace

std::vector<QComboBox*> EditStyle::placementLists() const
{
    return { lyricsPlacement,    textLinePlacement,    systemTextLinePlacement, hairpinPlacement,
             pedalLinePlacement, trillLinePlacement,   vibratoLinePlacement,    dynamicsPlacement,
             tempoTextPlacement, staffTextPlacement,   rehearsalMarkPlacement, measureNumberVPlacement,
             mmRestRangeVPlacement };
}

// The lists' items, each with its value as item data, and the page slots
// that must run before the generic store.
void EditStyle::prepareMarkPages()
{
    for (QComboBox* list : { voltaLineStyle, ottavaLineStyle, pedalLineStyle }) {
        list->clear();
    }
    for (int i = 0; i < 5; ++i) {
        for (QComboBox* list : { voltaLineStyle, ottavaLineStyle, pedalLineStyle }) {
            list->addItem(lineStyleName(i), i + 1);
        }
    }
    for (QComboBox* list : placementLists()) {
        list->clear();
        list->addItem(tr("Above"), 0);
        list->addItem(tr("Below"), 1);
    }
    tupletNumberType->clear();
    tupletNumberType->addItem(tr("Number"), 0);
    tupletNumberType->addItem(tr("Ratio"), 1);
    tupletNumberType->addItem(tr("None", "no tuplet number type"), 2);
    tupletBracketType->clear();
    tupletBracketType->addItem(tr("Automatic"), 0);
    tupletBracketType->addItem(tr("Bracket"), 1);
    tupletBracketType->addItem(tr("None", "no tuplet bracket type"), 2);

    // the dash rule judges the finished value, not each digit typed
    for (QDoubleSpinBox* b : { lyricsDashMinLength, lyricsDashMaxLength }) {
        b->setKeyboardTracking(false);
    }
    connect(lyricsDashMinLength, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &EditStyle::lyricsDashMinLengthValueChanged);
    connect(lyricsDashMaxLength, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &EditStyle::lyricsDashMaxLengthValueChanged);
}

void EditStyle::appendMarkPageWidgets()
{
    const std::vector<StyleWidget> rows = {
        // Notes
        { Sid::shortenStem, false, shortenStem, nullptr },
        { Sid::shortStemProgression, false, shortStemProgression, nullptr },
        { Sid::shortestStem, false, shortestStem, nullptr },
        { Sid::accidentalNoteDistance, false, accidentalNoteDistance, nullptr },
        { Sid::accidentalDistance, false, accidentalDistance, nullptr },
        { Sid::dotMag, true, dotMag, nullptr },
        { Sid::dotNoteDistance, false, noteDotDistance, nullptr },
        { Sid::dotDotDistance, false, dotDotDistance, nullptr },
        { Sid::stemWidth, false, stemWidth, nullptr },
        { Sid::ledgerLineWidth, false, ledgerLineWidth, nullptr },
        { Sid::ledgerLineLength, false, ledgerLineLength, nullptr },
        // Beams
        { Sid::beamWidth, false, beamWidth, nullptr },
        { Sid::beamDistance, true, beamDistance, nullptr },
        { Sid::beamMinLen, false, beamMinLen, nullptr },
        { Sid::beamNoSlope, false, beamNoSlope, nullptr },
        // Tuplets
        { Sid::tupletDirection, false, tupletDirection, resetTupletDirection },
        { Sid::tupletNumberType, false, tupletNumberType, resetTupletNumberType },
        { Sid::tupletBracketType, false, tupletBracketType, resetTupletBracketType },
        { Sid::tupletBracketWidth, false, tupletBracketWidth, resetTupletBracketWidth },
        { Sid::tupletBracketHookHeight, false, tupletBracketHookHeight, resetTupletBracketHookHeight },
        { Sid::tupletMaxSlope, false, tupletMaxSlope, resetTupletMaxSlope },
        { Sid::tupletVStemDistance, false, tupletVStemDistance, resetTupletVStemDistance },
        { Sid::tupletVHeadDistance, false, tupletVHeadDistance, resetTupletVHeadDistance },
        { Sid::tupletOufOfStaff, false, tupletOutOfStaff, nullptr },
        { Sid::tupletStemLeftDistance, false, tupletStemLeftDistance, resetTupletStemLeftDistance },
        { Sid::tupletNoteLeftDistance, false, tupletNoteLeftDistance, resetTupletNoteLeftDistance },
        { Sid::tupletStemRightDistance, false, tupletStemRightDistance, resetTupletStemRightDistance },
        { Sid::tupletNoteRightDistance, false, tupletNoteRightDistance, resetTupletNoteRightDistance },
        // Arpeggios
        { Sid::ArpeggioNoteDistance, false, arpeggioNoteDistance, nullptr },
        { Sid::ArpeggioLineWidth, false, arpeggioLineWidth, nullptr },
        { Sid::ArpeggioHookLen, false, arpeggioHookLen, nullptr },
        { Sid::ArpeggioHiddenInStdIfTab, false, arpeggioHiddenInStdIfTab, nullptr },
        // Slurs/Ties
        { Sid::SlurEndWidth, false, slurEndLineWidth, resetSlurEndLineWidth },
        { Sid::SlurMidWidth, false, slurMidLineWidth, resetSlurMidLineWidth },
        { Sid::SlurDottedWidth, false, slurDottedLineWidth, resetSlurDottedLineWidth },
        { Sid::MinTieLength, false, minTieLength, resetMinTieLength },
        { Sid::SlurMinDistance, false, slurMinDistance, resetSlurMinDistance },
        // Hairpins
        { Sid::hairpinPlacement, false, hairpinPlacement, resetHairpinPlacement },
        { Sid::hairpinPosAbove, false, hairpinPosAbove, resetHairpinPosAbove },
        { Sid::hairpinPosBelow, false, hairpinPosBelow, resetHairpinPosBelow },
        { Sid::hairpinLineWidth, false, hairpinLineWidth, resetHairpinLineWidth },
        { Sid::hairpinHeight, false, hairpinHeight, resetHairpinHeight },
        { Sid::hairpinContHeight, false, hairpinContinueHeight, resetHairpinContinueHeight },
        { Sid::autoplaceHairpinDynamicsDistance, false, autoplaceHairpinDynamicsDistance,
          resetAutoplaceHairpinDynamicsDistance },
        // Volta
        { Sid::voltaPosAbove, false, voltaPosAbove, resetVoltaPosAbove },
        { Sid::voltaHook, false, voltaHook, resetVoltaHook },
        { Sid::voltaLineWidth, false, voltaLineWidth, resetVoltaLineWidth },
        { Sid::voltaLineStyle, false, voltaLineStyle, resetVoltaLineStyle },
        // Ottava
        { Sid::ottavaNumbersOnly, false, ottavaNumbersOnly, resetOttavaNumbersOnly },
        { Sid::ottavaPosAbove, false, ottavaPosAbove, resetOttavaPosAbove },
        { Sid::ottavaPosBelow, false, ottavaPosBelow, resetOttavaPosBelow },
        { Sid::ottavaHookAbove, false, ottavaHookAbove, resetOttavaHookAbove },
        { Sid::ottavaHookBelow, false, ottavaHookBelow, resetOttavaHookBelow },
        { Sid::ottavaLineWidth, false, ottavaLineWidth, resetOttavaLineWidth },
        { Sid::ottavaLineStyle, false, ottavaLineStyle, resetOttavaLineStyle },
        // Pedal
        { Sid::pedalPlacement, false, pedalLinePlacement, resetPedalLinePlacement },
        { Sid::pedalPosAbove, false, pedalLinePosAbove, resetPedalLinePosAbove },
        { Sid::pedalPosBelow, false, pedalLinePosBelow, resetPedalLinePosBelow },
        { Sid::pedalLineWidth, false, pedalLineWidth, resetPedalLineWidth },
        { Sid::pedalLineStyle, false, pedalLineStyle, resetPedalLineStyle },
        // Trill, Vibrato
        { Sid::trillPlacement, false, trillLinePlacement, resetTrillLinePlacement },
        { Sid::trillPosAbove, false, trillLinePosAbove, resetTrillLinePosAbove },
        { Sid::trillPosBelow, false, trillLinePosBelow, resetTrillLinePosBelow },
        { Sid::vibratoPlacement, false, vibratoLinePlacement, resetVibratoLinePlacement },
        { Sid::vibratoPosAbove, false, vibratoLinePosAbove, resetVibratoLinePosAbove },
        { Sid::vibratoPosBelow, false, vibratoLinePosBelow, resetVibratoLinePosBelow },
        // Bend
        { Sid::bendLineWidth, false, bendLineWidth, resetBendLineWidth },
        { Sid::bendArrowWidth, false, bendArrowWidth, resetBendArrowWidth },
        // Text Line, System Text Line
        { Sid::textLinePlacement, false, textLinePlacement, resetTextLinePlacement },
        { Sid::textLinePosAbove, false, textLinePosAbove, resetTextLinePosAbove },
        { Sid::textLinePosBelow, false, textLinePosBelow, resetTextLinePosBelow },
        { Sid::systemTextLinePlacement, false, systemTextLinePlacement, resetSystemTextLinePlacement },
        { Sid::systemTextLinePosAbove, false, systemTextLinePosAbove, resetSystemTextLinePosAbove },
        { Sid::systemTextLinePosBelow, false, systemTextLinePosBelow, resetSystemTextLinePosBelow },
        // Articulations, Ornaments
        { Sid::propertyDistanceHead, false, propertyDistanceHead, resetPropertyDistanceHead },
        { Sid::propertyDistanceStem, false, propertyDistanceStem, resetPropertyDistanceStem },
        { Sid::propertyDistance, false, propertyDistance, resetPropertyDistance },
        { Sid::articulationMag, true, articulationMag, resetArticulationMag },
        // Fermatas
        { Sid::fermataPosAbove, false, fermataPosAbove, resetFermataPosAbove },
        { Sid::fermataPosBelow, false, fermataPosBelow, resetFermataPosBelow },
        { Sid::fermataMinDistance, false, fermataMinDistance, resetFermataMinDistance },
        // Staff Text
        { Sid::staffTextPlacement, false, staffTextPlacement, resetStaffTextPlacement },
        { Sid::staffTextPosAbove, false, staffTextPosAbove, resetStaffTextPosAbove },
        { Sid::staffTextPosBelow, false, staffTextPosBelow, resetStaffTextPosBelow },
        { Sid::staffTextMinDistance, false, staffTextMinDistance, resetStaffTextMinDistance },
        // Tempo Text
        { Sid::tempoPlacement, false, tempoTextPlacement, resetTempoTextPlacement },
        { Sid::tempoPosAbove, false, tempoTextPosAbove, resetTempoTextPosAbove },
        { Sid::tempoPosBelow, false, tempoTextPosBelow, resetTempoTextPosBelow },
        { Sid::tempoMinDistance, false, tempoTextMinDistance, resetTempoTextMinDistance },
        // Lyrics
        { Sid::lyricsPlacement, false, lyricsPlacement, resetLyricsPlacement },
        { Sid::lyricsPosAbove, false, lyricsPosAbove, resetLyricsPosAbove },
        { Sid::lyricsPosBelow, false, lyricsPosBelow, resetLyricsPosBelow },
        { Sid::lyricsMinTopDistance, false, lyricsMinTopDistance, resetLyricsMinTopDistance },
        { Sid::lyricsMinBottomDistance, false, lyricsMinBottomDistance, resetLyricsMinBottomDistance },
        { Sid::lyricsMinDistance, false, lyricsMinDistance, resetLyricsMinDistance },
        { Sid::lyricsLineHeight, true, lyricsLineHeight, resetLyricsLineHeight },
        { Sid::lyricsDashMinLength, false, lyricsDashMinLength, resetLyricsDashMinLength },
        { Sid::lyricsDashMaxLength, false, lyricsDashMaxLength, resetLyricsDashMaxLength },
        { Sid::lyricsDashMaxDistance, false, lyricsDashMaxDistance, resetLyricsDashMaxDistance },
        { Sid::lyricsDashForce, false, lyricsDashForce, resetLyricsDashForce },
        { Sid::lyricsAlignVerseNumber, false, lyricsAlignVerseNumber, resetLyricsAlignVerseNumber },
        { Sid::lyricsLineThickness, false, lyricsLineThickness, resetLyricsLineThickness },
        { Sid::lyricsMelismaPad, false, lyricsMelismaPad, resetLyricsMelismaPad },
        { Sid::lyricsMelismaAlign, false, lyricsMelismaAlign, resetLyricsMelismaAlign },
        { Sid::lyricsDashPad, false, lyricsDashPad, resetLyricsDashPad },
        { Sid::lyricsDashLineThickness, false, lyricsDashLineThickness, resetLyricsDashLineThickness },
        { Sid::lyricsDashYposRatio, false, lyricsDashYposRatio, resetLyricsDashYposRatio },
        // Dynamics
        { Sid::dynamicsPlacement, false, dynamicsPlacement, resetDynamicsPlacement },
        { Sid::dynamicsPosAbove, false, dynamicsPosAbove, resetDynamicsPosAbove },
        { Sid::dynamicsPosBelow, false, dynamicsPosBelow, resetDynamicsPosBelow },
        { Sid::dynamicsMinDistance, false, dynamicsMinDistance, resetDynamicsMinDistance },
        // Rehearsal Marks
        { Sid::rehearsalMarkPlacement, false, rehearsalMarkPlacement, resetRehearsalMarkPlacement },
        { Sid::rehearsalMarkPosAbove, false, rehearsalMarkPosAbove, resetRehearsalMarkPosAbove },
        { Sid::rehearsalMarkPosBelow, false, rehearsalMarkPosBelow, resetRehearsalMarkPosBelow },
        { Sid::rehearsalMarkMinDistance, false, rehearsalMarkMinDistance, resetRehearsalMarkMinDistance },
    };
    _styleWidgets.insert(_styleWidgets.end(), rows.begin(), rows.end());
}

// The items keep their values and the lists their current items.
void EditStyle::retranslateMarkPages()
{
    for (QComboBox* list : { voltaLineStyle, ottavaLineStyle, pedalLineStyle }) {
        for (int i = 0; i < 5 && i < list->count(); ++i) {
            list->setItemText(i, lineStyleName(i));
        }
    }
    for (QComboBox* list : placementLists()) {
        list->setItemText(0, tr("Above"));
        list->setItemText(1, tr("Below"));
    }
    tupletNumberType->setItemText(0, tr("Number"));
    tupletNumberType->setItemText(1, tr("Ratio"));
    tupletNumberType->setItemText(2, tr("None", "no tuplet number type"));
    tupletBracketType->setItemText(0, tr("Automatic"));
    tupletBracketType->setItemText(1, tr("Bracket"));
    tupletBracketType->setItemText(2, tr("None", "no tuplet bracket type"));
    for (int i = 0; i < tupletDirection->count(); ++i) {
        tupletDirection->setItemText(i, toUserString(tupletDirection->itemData(i).value<Direction>()));
    }
}

// The changed length is the one corrected; the other field never moves.
void EditStyle::lyricsDashMinLengthValueChanged(double val)
{
    const double max = lyricsDashMaxLength->value();
    if (val > max) {
        lyricsDashMinLength->setValue(max);
    }
}

void EditStyle::lyricsDashMaxLengthValueChanged(double val)
{
    const double min = lyricsDashMinLength->value();
    if (val < min) {
        lyricsDashMaxLength->setValue(min);
    }
}

}  // namespace Cv
