// MusicXML line directions: hairpins, octave shifts, pedals, text lines.

#include "exportdirections.h"
#include "exportmusicxml.h"
#include "exportsupport.h"

#include "marks/dynamic.h"
#include "spanners/hairpin.h"
#include "spanners/ottava.h"
#include "spanners/pedal.h"
#include "slottable.h"
#include "spanners/textlinebase.h"

namespace Cv {

namespace {

// A line's slot for this call: a free one claimed at its start, its own one
// freed at its stop; -1 when there is none to write with.
template <typename T>
int claimOrFreeLineSlot(std::array<const T*, 6>& table, const T* line, bool isStart)
{
    if (isStart) {
        // Looking for nullptr finds an empty slot. When all six are taken the line is not stored,
        // so its stop finds no slot either and both ends stay unwritten together.
        const int n = findSlot<T>(table, nullptr);
        if (n >= 0) {
            table[n] = line;
        }
        return n;
    }
    // The slot is emptied so that a later line can reuse the number, but the index returned is
    // still the one the start was written with.
    const int n = findSlot(table, line);
    if (n >= 0) {
        table[n] = nullptr;
    }
    return n;
}

// The words and dynamics of a hairpin's begin or end text, in text order.
void writeHairpinText(XmlWriter& xml, const Hairpin* hp, bool isStart)
{
    // The text is a working copy: each pass cuts a piece off its front, and the loop ends when
    // nothing is left or no further dynamic is found.
    QString text = isStart ? hp->beginText() : hp->endText();
    const QString face = hp->getProperty(isStart ? Pid::BEGIN_FONT_FACE : Pid::END_FONT_FACE).toString();
    const double size = hp->getProperty(isStart ? Pid::BEGIN_FONT_SIZE : Pid::END_FONT_SIZE).toDouble();
    const int style = hp->getProperty(isStart ? Pid::BEGIN_FONT_STYLE : Pid::END_FONT_STYLE).toInt();
    while (!text.isEmpty()) {
        int dynLength = 0;
        QString dynType;
        const int dynPos = Dynamic::findInString(text, dynLength, dynType);
        // If the text is "poco f" and the dynamic is found at 5, this pass writes "poco " as words
        // and leaves "f", which the next pass finds at 0 and writes as a dynamic. With -1 the
        // whole rest goes out as words.
        if (dynPos == -1 || dynPos > 0) {
            QString words = QString("words font-family=\"%1\" font-size=\"%2\"").arg(face).arg(size);
            words += fontStyleAttributes(FontStyle(style));
            words += positioningAttributes(hp, isStart);
            xml.stag("direction-type");
            xml.tag(words, dynPos == -1 ? text : text.left(dynPos));
            xml.etag();
            if (dynPos == -1) {
                break;
            }
            text.remove(0, dynPos);
            continue;
        }
        xml.stag("direction-type");
        xml.stag("dynamics" + positioningAttributes(hp, isStart));
        xml.tagE(dynType);
        xml.etag();
        xml.etag();
        // The loop moves on only by this cut, so a match at position 0 has to come with a
        // dynLength above zero.
        text.remove(0, dynLength);
    }
}

// One direction holding one direction type with one empty element.
void writeLineDirection(XmlWriter& xml, Attributes& attr, const Element* el, const QString& tag, int staff)
{
    openDirection(xml, attr, el);
    xml.stag("direction-type");
    xml.tagE(tag);
    xml.etag();
    closeDirection(xml, staff);
}

}  // namespace

// These four look a line up without changing the tables; claiming and freeing is left to
// claimOrFreeLineSlot.
int ExportMusicXml::findBracket(const TextLineBase* tl) const { return findSlot(_brackets, tl); }
int ExportMusicXml::findDashes(const TextLineBase* tl) const { return findSlot(_dashes, tl); }
int ExportMusicXml::findHairpin(const Hairpin* hp) const { return findSlot(_hairpins, hp); }
int ExportMusicXml::findOttava(const Ottava* ot) const { return findSlot(_ottavas, ot); }

// Called once for each end of the hairpin. A tick equal to the hairpin's own start tick means the
// start, any other value the stop; writeMeasureTracks passes -1 for stops, so that even a hairpin
// of no length is not taken for starting twice.
void ExportMusicXml::hairpin(const Hairpin* hp, int staff, const Fraction& tick)
{
    const bool isStart = hp->tick() == tick;
    const bool isLineType = hp->isLineType();
    // A hairpin drawn as a text line shares the dashes table with textLine, so two open dashes
    // cannot get the same number. The template argument is spelled out because the table's type
    // and the type of hp would otherwise give two different deductions.
    const int n = isLineType ? claimOrFreeLineSlot<TextLineBase>(_dashes, hp, isStart)
                             : claimOrFreeLineSlot(_hairpins, hp, isStart);
    if (n < 0) {
        return;
    }
    const QString number = QString(" number=\"%1\"").arg(n + 1);

    openDirection(_xml, _attr, hp);
    // The begin text goes before the wedge or dashes and the end text after them, all inside the
    // one direction opened above.
    if (isStart) {
        writeHairpinText(_xml, hp, true);
    }
    QString tag;
    if (isLineType) {
        tag = isStart ? "dashes type=\"start\"" + number + positioningAttributes(hp, true)
                      : "dashes type=\"stop\"" + number;
    } else {
        tag = "wedge type=";
        if (isStart) {
            tag += hp->isDecrescendo() ? "\"diminuendo\"" : "\"crescendo\"";
            // The circled tip sits at the silent end: a crescendo has it at its start, a
            // diminuendo at its stop. The attribute is therefore written at one end, depending on
            // the kind of hairpin.
            if (!hp->isDecrescendo() && hp->hairpinCircledTip()) {
                tag += " niente=\"yes\"";
            }
        } else {
            tag += "\"stop\"";
            if (hp->isDecrescendo() && hp->hairpinCircledTip()) {
                tag += " niente=\"yes\"";
            }
        }
        tag += number + positioningAttributes(hp, isStart);
    }
    _xml.stag("direction-type");
    _xml.tagE(tag);
    _xml.etag();
    if (!isStart) {
        writeHairpinText(_xml, hp, false);
    }
    closeDirection(_xml, staff);
}

void ExportMusicXml::ottava(const Ottava* ot, int staff, const Fraction& tick)
{
    const bool isStart = ot->tick() == tick;
    const int n = claimOrFreeLineSlot(_ottavas, ot, isStart);
    if (n < 0) {
        return;
    }
    QString tag;
    switch (ot->ottavaType()) {
    case OttavaType::OTTAVA_8VA:
    case OttavaType::OTTAVA_8VB:
    case OttavaType::OTTAVA_15MA:
    case OttavaType::OTTAVA_15MB: {
        const OttavaType t = ot->ottavaType();
        // The type tells how the written notes are moved against the sounding ones: an 8va sounds
        // higher than written, so it is "down", and an 8vb is "up".
        const bool down = t == OttavaType::OTTAVA_8VA || t == OttavaType::OTTAVA_15MA;
        const char* size = (t == OttavaType::OTTAVA_8VA || t == OttavaType::OTTAVA_8VB) ? "8" : "15";
        // An 8va in slot 1 starts with type "down", size 8 and number 2, and ends with type "stop"
        // and the same size and number.
        tag = QString("octave-shift type=\"%1\" size=\"%2\" number=\"%3\"")
                  .arg(isStart ? (down ? "down" : "up") : "stop", size)
                  .arg(n + 1);
        break;
    }
    case OttavaType::OTTAVA_22MA:
    case OttavaType::OTTAVA_22MB:
        break;
    }
    // The two 22 types leave the tag empty and write nothing at either end. Their slot is still
    // claimed and freed, because that happens before the type is looked at.
    if (tag.isEmpty()) {
        return;
    }
    tag += positioningAttributes(ot, isStart);
    writeLineDirection(_xml, _attr, ot, tag, staff);
}

// Pedals take no slot and carry no number, so they are not dropped when many lines are open, and a
// stop belongs to a start by its place in the output.
void ExportMusicXml::pedal(const Pedal* pd, int staff, const Fraction& tick)
{
    const bool isStart = pd->tick() == tick;
    const QString tag = QString(isStart ? "pedal type=\"start\" line=\"yes\"" : "pedal type=\"stop\" line=\"yes\"")
                        + positioningAttributes(pd, isStart);
    writeLineDirection(_xml, _attr, pd, tag, staff);
}

void ExportMusicXml::textLine(const TextLineBase* tl, int staff, const Fraction& tick)
{
    const bool isStart = tl->tick() == tick;
    // Only a dashed line without hooks becomes dashes, since that element has no place for a hook
    // or a line type. The test reads both hooks whichever end is being written, so start and stop
    // reach the same table.
    const bool asDashes = tl->lineStyle() == Qt::DashLine && tl->beginHookType() == HookType::NONE
                          && tl->endHookType() == HookType::NONE;
    const int n = claimOrFreeLineSlot(asDashes ? _dashes : _brackets, tl, isStart);
    if (n < 0) {
        return;
    }

    QString lineEnd = "none";
    QString rest;
    HookType hook;
    double hookHeight;
    if (isStart) {
        if (!asDashes) {
            const Qt::PenStyle ls = tl->lineStyle();
            rest = QString(" line-type=\"%1\"")
                       .arg(ls == Qt::DashLine ? "dashed" : (ls == Qt::DotLine ? "dotted" : "solid"));
        }
        hook = tl->beginHookType();
        hookHeight = tl->beginHookHeight().val();
    } else {
        hook = tl->endHookType();
        hookHeight = tl->endHookHeight().val();
    }
    if (hook != HookType::NONE) {
        // The sign of the height gives the direction and the length is written without it, in
        // tenths, ten to a staff space: -1.5 becomes "up" with an end-length of 15.
        if (hookHeight < 0.0) {
            lineEnd = "up";
            hookHeight = -hookHeight;
        } else {
            lineEnd = "down";
        }
        rest += QString(" end-length=\"%1\"").arg(hookHeight * 10);
    }
    rest += positioningAttributes(tl, isStart);

    openDirection(_xml, _attr, tl);
    // As with hairpins, the begin text precedes the line element and the end text follows it, each
    // in a direction-type of its own.
    if (isStart && !tl->beginText().isEmpty()) {
        _xml.stag("direction-type");
        _xml.tag("words", tl->beginText());
        _xml.etag();
    }
    _xml.stag("direction-type");
    const QString type = isStart ? "start" : "stop";
    if (asDashes) {
        _xml.tagE(QString("dashes type=\"%1\" number=\"%2\"").arg(type).arg(n + 1));
    } else {
        _xml.tagE(QString("bracket type=\"%1\" number=\"%2\" line-end=\"%3\"%4").arg(type).arg(n + 1).arg(lineEnd, rest));
    }
    _xml.etag();
    if (!isStart && !tl->endText().isEmpty()) {
        _xml.stag("direction-type");
        _xml.tag("words", tl->endText());
        _xml.etag();
    }
    closeDirection(_xml, staff);
}

}  // namespace Cv
