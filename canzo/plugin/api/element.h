/*
 * Exposes an engine element to QML, with two routes from a property to the engine. The coordinate
 * getters such as posX() ask the engine element directly and divide by spatium(), so that a plugin
 * works in spatium units. The long property list goes through the inherited get() and set() with a
 * Pid, and the macros below write those accessors. Element adds no data of its own: the engine
 * pointer and the ownership are handed to ScoreElement, and element() casts the pointer back.
 * Wrapper classes for particular elements, such as Note and Measure, derive from this one and
 * inherit the complete property list.
 */
#ifndef CV_PLUGINAPI_ELEMENT_H
#define CV_PLUGINAPI_ELEMENT_H

#include <QColor>
#include <QPointF>
#include <QRectF>

#include "plugin/api/scoreelement.h"

#include "libcanzo/model/element.h"

// One QML property over one Pid, read with get() and written with set().
#define API_PROPERTY_VAR(name, pid)                                         \
    Q_PROPERTY(QVariant name READ get_##name WRITE set_##name)              \
    QVariant get_##name() const { return get(Pid::pid); }                   \
    void set_##name(const QVariant& v) { set(Pid::pid, v); }

// Without a WRITE accessor QML cannot assign the property, and no set_ function exists for C++
// callers either. API_PROPERTY_VAR_RO(position, POSITION), for example, yields just
// get_position(), which reads Pid::POSITION.
#define API_PROPERTY_VAR_RO(name, pid)                                      \
    Q_PROPERTY(QVariant name READ get_##name)                               \
    QVariant get_##name() const { return get(Pid::pid); }

// Gives QML a real bool instead of a QVariant. An invalid QVariant from get() reads as false, so a
// script cannot tell a missing value from a false one.
#define API_PROPERTY_BOOL(name, pid)                                        \
    Q_PROPERTY(bool name READ get_##name WRITE set_##name)                  \
    bool get_##name() const { return get(Pid::pid).toBool(); }              \
    void set_##name(bool v) { set(Pid::pid, v); }

// The typed read-only form, used for states that a plugin may look at but not assign, such as
// selected and generated.
#define API_PROPERTY_BOOL_RO(name, pid)                                     \
    Q_PROPERTY(bool name READ get_##name)                                   \
    bool get_##name() const { return get(Pid::pid).toBool(); }

// toInt() yields 0 when the value cannot be converted, so a result of 0 can be a real value or the
// lack of one. Use the QVariant form where a script has to see that difference.
#define API_PROPERTY_INT(name, pid)                                         \
    Q_PROPERTY(int name READ get_##name WRITE set_##name)                   \
    int get_##name() const { return get(Pid::pid).toInt(); }               \
    void set_##name(int v) { set(Pid::pid, v); }

namespace Cv {
namespace PluginAPI {

class Staff;

// A score element; every element property is reachable by its QML name.
class Element : public ScoreElement
{
    Q_OBJECT
    Q_PROPERTY(Cv::PluginAPI::Element* parent READ parent)
    Q_PROPERTY(Cv::PluginAPI::Staff* staff READ staff)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY)
    Q_PROPERTY(qreal posX READ posX)
    Q_PROPERTY(qreal posY READ posY)
    Q_PROPERTY(QPointF pagePos READ pagePos)
    Q_PROPERTY(QRectF bbox READ bbox)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset)

public:
    // The pointer is kept by the base class, not copied into a new element. The direct getters
    // dereference it without a test, so they need an engine element that still exists.
    Element(Cv::Element* e, Ownership own) : ScoreElement(e, own) {}

    // The base class stores a less specific pointer. The unchecked cast holds because the
    // constructor accepts nothing but a Cv::Element; derived wrappers repeat the pattern with
    // their own engine type, as Note::note() does.
    Cv::Element* element() const { return static_cast<Cv::Element*>(e); }
    Element* parent() const;
    // The result is wrapped as SCORE_OWNED: the staff belongs to the score, not to the plugin that
    // asked for it.
    Staff* staff() const;

    // At a spatium of 5, an engine offset of 10 reads as 2. setOffsetX() takes the same unit, so a
    // script can read the value, add 1 and write it back to shift the element by one spatium.
    qreal offsetX() const { return element()->offset().x() / spatium(); }
    qreal offsetY() const { return element()->offset().y() / spatium(); }
    // Both single-coordinate setters end in a write of Pid::OFFSET, the same property that
    // setOffset() writes; there is no separate Pid for x or y.
    void setOffsetX(qreal x);
    void setOffsetY(qreal y);
    // posX and posY have no setter. A script that wants to shift an element changes its offset
    // instead.
    qreal posX() const { return element()->pos().x() / spatium(); }
    qreal posY() const { return element()->pos().y() / spatium(); }
    // Dividing a QPointF by a number scales both coordinates: at spatium 5 the engine point (50,
    // 100) reads as (10, 20).
    QPointF pagePos() const { return element()->pagePos() / spatium(); }
    // The returned rectangle is a scaled copy, so changing it in a script leaves the element as it
    // was.
    QRectF bbox() const;
    QColor color() const;
    // The property lineColor in the list below uses the same Pid::COLOR, so a write through one
    // name shows up under the other. They differ in type: this one takes a QColor, lineColor a
    // QVariant.
    void setColor(const QColor& c) { set(Pid::COLOR, c); }
    // There is no division here: the point is passed on as get() delivers it, whereas offsetX()
    // takes the engine's offset and scales it itself. A value that is not a point reads as (0, 0).
    QPointF offset() const;
    // Setting both coordinates here is one property change; assigning offsetX and then offsetY
    // makes two.
    void setOffset(const QPointF& p) { set(Pid::OFFSET, p); }

    // The copy is PLUGIN_OWNED, which is what Note::add() and Chord::add() require: they refuse a
    // wrapper marked SCORE_OWNED. To duplicate an element, a script clones it, adjusts the copy
    // and then passes it to add(), which moves the ownership to the score.
    Q_INVOKABLE Cv::PluginAPI::Element* clone() const;
    // An invokable method, not a property, so a script has to call it with parentheses; the same
    // goes for _name().
    Q_INVOKABLE QString subtypeName() const { return element()->subtypeName(); }
    // Makes the inherited name() callable from QML under a name with a leading underscore.
    Q_INVOKABLE QString _name() const { return name(); }

    // In each line the first argument is the name scripts use and the second the Pid behind it.
    // The two need not match: mirrorHead stands for MIRROR, barlineSpan for SPAN and repeatCount
    // for END_REPEAT. A wrong Pid stops the build, but a changed first argument compiles and
    // breaks scripts only when they run, because QML looks properties up by name. The QVariant
    // form is the usual choice here and leaves the value's type to get() and set(); the bool and
    // int forms fix it. A new property needs one more line and an existing Pid.
    API_PROPERTY_VAR(subtype, SUBTYPE)
    API_PROPERTY_BOOL_RO(selected, SELECTED)
    API_PROPERTY_BOOL_RO(generated, GENERATED)
    API_PROPERTY_BOOL(visible, VISIBLE)
    API_PROPERTY_INT(z, Z)
    API_PROPERTY_VAR(small, SMALL)
    API_PROPERTY_VAR(showCourtesy, SHOW_COURTESY)
    API_PROPERTY_VAR(lineType, LINE_TYPE)
    API_PROPERTY_VAR(line, LINE)
    API_PROPERTY_VAR(fixed, FIXED)
    API_PROPERTY_VAR(fixedLine, FIXED_LINE)
    API_PROPERTY_VAR(headType, HEAD_TYPE)
    API_PROPERTY_VAR(headScheme, HEAD_SCHEME)
    API_PROPERTY_VAR(headGroup, HEAD_GROUP)
    API_PROPERTY_VAR(articulationAnchor, ARTICULATION_ANCHOR)
    API_PROPERTY_VAR(direction, DIRECTION)
    API_PROPERTY_VAR(stemDirection, STEM_DIRECTION)
    API_PROPERTY_VAR(noStem, NO_STEM)
    API_PROPERTY_VAR(slurDirection, SLUR_DIRECTION)
    API_PROPERTY_VAR(leadingSpace, LEADING_SPACE)
    API_PROPERTY_VAR(distribute, DISTRIBUTE)
    API_PROPERTY_VAR(mirrorHead, MIRROR)
    API_PROPERTY_VAR(dotPosition, DOT_POSITION)
    API_PROPERTY_VAR(tuning, TUNING)
    API_PROPERTY_VAR(pause, PAUSE)
    API_PROPERTY_VAR(barlineType, BARLINE_TYPE)
    API_PROPERTY_VAR(barlineSpan, SPAN)
    API_PROPERTY_VAR(barlineSpanFrom, SPAN_FROM_OFFSET)
    API_PROPERTY_VAR(barlineSpanTo, SPAN_TO_OFFSET)
    API_PROPERTY_VAR(fret, FRET)
    API_PROPERTY_VAR(string, STRING)
    API_PROPERTY_VAR(ghost, GHOST)
    API_PROPERTY_VAR(play, PLAY)
    API_PROPERTY_VAR(timesigNominal, TIMESIG_NOMINAL)
    API_PROPERTY_VAR(timesigActual, TIMESIG_ACTUAL)
    API_PROPERTY_VAR(growLeft, GROW_LEFT)
    API_PROPERTY_VAR(growRight, GROW_RIGHT)
    API_PROPERTY_VAR(boxHeight, HEIGHT)
    API_PROPERTY_VAR(boxWidth, WIDTH)
    API_PROPERTY_VAR(topGap, TOP_GAP)
    API_PROPERTY_VAR(bottomGap, BOTTOM_GAP)
    API_PROPERTY_VAR(leftMargin, LEFT_MARGIN)
    API_PROPERTY_VAR(rightMargin, RIGHT_MARGIN)
    API_PROPERTY_VAR(topMargin, TOP_MARGIN)
    API_PROPERTY_VAR(bottomMargin, BOTTOM_MARGIN)
    API_PROPERTY_VAR(layoutBreakType, LAYOUT_BREAK)
    API_PROPERTY_VAR(autoscale, AUTO_SCALE)
    API_PROPERTY_VAR(size, SIZE)
    API_PROPERTY_VAR(scale, SCALE)
    API_PROPERTY_VAR(lockAspectRatio, LOCK_ASPECT_RATIO)
    API_PROPERTY_VAR(sizeIsSpatium, SIZE_IS_SPATIUM)
    API_PROPERTY_VAR(text, TEXT)
    API_PROPERTY_VAR(beamPos, BEAM_POSITION)
    API_PROPERTY_VAR(beamMode, BEAM_MODE)
    API_PROPERTY_VAR(beamNoSlope, NO_SLOPE)
    API_PROPERTY_VAR(userLen, USER_LEN)
    API_PROPERTY_VAR(space, SPACE)
    API_PROPERTY_VAR(tempo, TEMPO)
    API_PROPERTY_VAR(tempoFollowText, FOLLOW_TEXT)
    API_PROPERTY_VAR(accidentalBracket, ACCIDENTAL_BRACKET)
    API_PROPERTY_VAR(numeratorString, TEXT_N)
    API_PROPERTY_VAR(denominatorString, TEXT_D)
    API_PROPERTY_VAR(fbprefix, PREFIX)
    API_PROPERTY_VAR(fbdigit, DIGIT)
    API_PROPERTY_VAR(fbsuffix, SUFFIX)
    API_PROPERTY_VAR(fbcontinuationline, CONTINUATION_LINE)
    API_PROPERTY_VAR(ottavaType, OTTAVA_TYPE)
    API_PROPERTY_VAR(numbersOnly, NUMBERS_ONLY)
    API_PROPERTY_VAR(trillType, TRILL_TYPE)
    API_PROPERTY_VAR(vibratoType, VIBRATO_TYPE)
    API_PROPERTY_VAR(hairpinCircledTip, HAIRPIN_CIRCLED_TIP)
    API_PROPERTY_VAR(hairpinType, HAIRPIN_TYPE)
    API_PROPERTY_VAR(hairpinHeight, HAIRPIN_HEIGHT)
    API_PROPERTY_VAR(hairpinContHeight, HAIRPIN_CONT_HEIGHT)
    API_PROPERTY_VAR(veloChange, VELO_CHANGE)
    API_PROPERTY_VAR(singleNoteDynamics, SINGLE_NOTE_DYNAMICS)
    API_PROPERTY_VAR(veloChangeMethod, VELO_CHANGE_METHOD)
    API_PROPERTY_VAR(veloChangeSpeed, VELO_CHANGE_SPEED)
    API_PROPERTY_VAR(dynamicRange, DYNAMIC_RANGE)
    API_PROPERTY_VAR(changeMethod, CHANGE_METHOD)
    API_PROPERTY_VAR(placement, PLACEMENT)
    API_PROPERTY_VAR(velocity, VELOCITY)
    API_PROPERTY_VAR(jumpTo, JUMP_TO)
    API_PROPERTY_VAR(playUntil, PLAY_UNTIL)
    API_PROPERTY_VAR(continueAt, CONTINUE_AT)
    API_PROPERTY_VAR(label, LABEL)
    API_PROPERTY_VAR(markerType, MARKER_TYPE)
    API_PROPERTY_VAR(arpUserLen1, ARP_USER_LEN1)
    API_PROPERTY_VAR(arpUserLen2, ARP_USER_LEN2)
    API_PROPERTY_VAR(measureNumberMode, MEASURE_NUMBER_MODE)
    API_PROPERTY_VAR(mmRestRangeBracketType, MMREST_RANGE_BRACKET_TYPE)
    API_PROPERTY_VAR(glissType, GLISS_TYPE)
    API_PROPERTY_VAR(glissText, GLISS_TEXT)
    API_PROPERTY_VAR(glissShowText, GLISS_SHOW_TEXT)
    API_PROPERTY_VAR(glissandoStyle, GLISSANDO_STYLE)
    API_PROPERTY_VAR(glissEaseIn, EASE_IN_SPIN)
    API_PROPERTY_VAR(glissEaseOut, EASE_OUT_SPIN)
    API_PROPERTY_VAR(diagonal, DIAGONAL)
    API_PROPERTY_VAR(groups, GROUPS)
    API_PROPERTY_VAR(lineStyle, LINE_STYLE)
    API_PROPERTY_VAR(lineColor, COLOR)
    API_PROPERTY_VAR(lineWidth, LINE_WIDTH)
    API_PROPERTY_VAR(lassoPos, LASSO_POSITION)
    API_PROPERTY_VAR(lassoSize, LASSO_SIZE)
    API_PROPERTY_VAR(timeStretch, TIME_STRETCH)
    API_PROPERTY_VAR(ornamentStyle, ORNAMENT_STYLE)
    API_PROPERTY_VAR(timesig, TIMESIG)
    API_PROPERTY_VAR(timesigGlobal, TIMESIG_GLOBAL)
    API_PROPERTY_VAR(timesigStretch, TIMESIG_STRETCH)
    API_PROPERTY_VAR(timesigType, TIMESIG_TYPE)
    API_PROPERTY_VAR(spannerTick, SPANNER_TICK)
    API_PROPERTY_VAR(spannerTicks, SPANNER_TICKS)
    API_PROPERTY_VAR(spannerTrack2, SPANNER_TRACK2)
    API_PROPERTY_VAR(userOff2, OFFSET2)
    API_PROPERTY_VAR(breakMmr, BREAK_MULTI_MEASURE_REST)
    API_PROPERTY_VAR(repeatCount, END_REPEAT)
    API_PROPERTY_VAR(userStretch, STRETCH)
    API_PROPERTY_VAR(noOffset, NO_OFFSET)
    API_PROPERTY_VAR(irregular, IRREGULAR)
    API_PROPERTY_VAR(anchor, ANCHOR)
    API_PROPERTY_VAR(slurUoff1, O1)
    API_PROPERTY_VAR(slurUoff2, O2)
    API_PROPERTY_VAR(slurUoff3, O3)
    API_PROPERTY_VAR(slurUoff4, O4)
    API_PROPERTY_VAR(staffMove, STAFF_MOVE)
    API_PROPERTY_VAR(verse, VERSE)
    API_PROPERTY_VAR(syllabic, SYLLABIC)
    API_PROPERTY_VAR(lyricTicks, LYRIC_TICKS)
    API_PROPERTY_VAR(volta_ending, ENDINGS)
    API_PROPERTY_VAR(lineVisible, LINE_VISIBLE)
    API_PROPERTY_VAR(mag, MAG)
    API_PROPERTY_VAR(useDrumset, USE_DRUMSET)
    API_PROPERTY_VAR(durationType, DURATION_TYPE)
    API_PROPERTY_VAR(role, ROLE)
    API_PROPERTY_INT(track, TRACK)
    API_PROPERTY_VAR(fretStrings, STRINGS)
    API_PROPERTY_VAR(fretFrets, FRETS)
    API_PROPERTY_VAR(fretOffset, FRET_OFFSET)
    API_PROPERTY_VAR(fretNumPos, FRET_NUM_POS)
    API_PROPERTY_VAR(systemBracket, SYSTEM_BRACKET)
    API_PROPERTY_VAR(gap, GAP)
    API_PROPERTY_BOOL(autoplace, AUTOPLACE)
    API_PROPERTY_VAR(dashLineLen, DASH_LINE_LENGTH)
    API_PROPERTY_VAR(dashGapLen, DASH_GAP_LENGTH)
    API_PROPERTY_VAR(symbol, SYMBOL)
    API_PROPERTY_VAR(playRepeats, PLAY_REPEATS)
    API_PROPERTY_VAR(createSystemHeader, CREATE_SYSTEM_HEADER)
    API_PROPERTY_VAR(staffLines, LINES)
    API_PROPERTY_VAR(lineDistance, LINE_DISTANCE)
    API_PROPERTY_VAR(stepOffset, STEP_OFFSET)
    API_PROPERTY_VAR(staffShowBarlines, STAFF_SHOW_BARLINES)
    API_PROPERTY_VAR(staffShowLedgerlines, STAFF_SHOW_LEDGERLINES)
    API_PROPERTY_VAR(staffStemless, STAFF_STEMLESS)
    API_PROPERTY_VAR(staffGenClef, STAFF_GEN_CLEF)
    API_PROPERTY_VAR(staffGenTimesig, STAFF_GEN_TIMESIG)
    API_PROPERTY_VAR(staffGenKeysig, STAFF_GEN_KEYSIG)
    API_PROPERTY_VAR(staffYoffset, STAFF_YOFFSET)
    API_PROPERTY_VAR(bracketSpan, BRACKET_SPAN)
    API_PROPERTY_VAR(bracketColumn, LEVEL)
    API_PROPERTY_VAR(inameLayoutPosition, LAYOUT_POSITION)
    API_PROPERTY_VAR(subStyle, TEXT_STYLE)
    API_PROPERTY_VAR(fontFace, FONT_FACE)
    API_PROPERTY_VAR(fontSize, FONT_SIZE)
    API_PROPERTY_VAR(fontStyle, FONT_STYLE)
    API_PROPERTY_VAR(frameType, FRAME_TYPE)
    API_PROPERTY_VAR(frameWidth, FRAME_WIDTH)
    API_PROPERTY_VAR(framePadding, FRAME_PADDING)
    API_PROPERTY_VAR(frameRound, FRAME_ROUND)
    API_PROPERTY_VAR(frameFgColor, FRAME_FG_COLOR)
    API_PROPERTY_VAR(frameBgColor, FRAME_BG_COLOR)
    API_PROPERTY_VAR(sizeSpatiumDependent, SIZE_SPATIUM_DEPENDENT)
    API_PROPERTY_VAR(align, ALIGN)
    API_PROPERTY_VAR(systemFlag, SYSTEM_FLAG)
    API_PROPERTY_VAR(beginText, BEGIN_TEXT)
    API_PROPERTY_VAR(beginTextAlign, BEGIN_TEXT_ALIGN)
    API_PROPERTY_VAR(beginTextPlace, BEGIN_TEXT_PLACE)
    API_PROPERTY_VAR(beginHookType, BEGIN_HOOK_TYPE)
    API_PROPERTY_VAR(beginHookHeight, BEGIN_HOOK_HEIGHT)
    API_PROPERTY_VAR(beginFontFace, BEGIN_FONT_FACE)
    API_PROPERTY_VAR(beginFontSize, BEGIN_FONT_SIZE)
    API_PROPERTY_VAR(beginFontStyle, BEGIN_FONT_STYLE)
    API_PROPERTY_VAR(beginTextOffset, BEGIN_TEXT_OFFSET)
    API_PROPERTY_VAR(continueText, CONTINUE_TEXT)
    API_PROPERTY_VAR(continueTextAlign, CONTINUE_TEXT_ALIGN)
    API_PROPERTY_VAR(continueTextPlace, CONTINUE_TEXT_PLACE)
    API_PROPERTY_VAR(continueFontFace, CONTINUE_FONT_FACE)
    API_PROPERTY_VAR(continueFontSize, CONTINUE_FONT_SIZE)
    API_PROPERTY_VAR(continueFontStyle, CONTINUE_FONT_STYLE)
    API_PROPERTY_VAR(continueTextOffset, CONTINUE_TEXT_OFFSET)
    API_PROPERTY_VAR(endText, END_TEXT)
    API_PROPERTY_VAR(endTextAlign, END_TEXT_ALIGN)
    API_PROPERTY_VAR(endTextPlace, END_TEXT_PLACE)
    API_PROPERTY_VAR(endHookType, END_HOOK_TYPE)
    API_PROPERTY_VAR(endHookHeight, END_HOOK_HEIGHT)
    API_PROPERTY_VAR(endFontFace, END_FONT_FACE)
    API_PROPERTY_VAR(endFontSize, END_FONT_SIZE)
    API_PROPERTY_VAR(endFontStyle, END_FONT_STYLE)
    API_PROPERTY_VAR(endTextOffset, END_TEXT_OFFSET)
    API_PROPERTY_VAR(posAbove, POS_ABOVE)
    API_PROPERTY_INT(voice, VOICE)
    API_PROPERTY_VAR_RO(position, POSITION)
    API_PROPERTY_VAR(harmonyType, HARMONY_TYPE)
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
