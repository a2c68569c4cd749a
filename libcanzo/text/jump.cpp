/*
 * Keeps a playback jump as three labels and a repeat flag, and matches the labels against a table
 * to tell which named kind it is. The kind itself is not stored: setting it copies a table row
 * into the labels, and asking for it compares them back. The file holds the labels too, so a
 * combination outside the table survives saving. Changes made as properties also mark the score's
 * playlist for rebuilding.
 */
#include "jump.h"

#include <QCoreApplication>

#include "marker.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle jumpStyle {
    { Sid::repeatRightPlacement, Pid::PLACEMENT },
    { Sid::repeatMinDistance, Pid::MIN_DISTANCE },
};

// userName is only marked for translation here; jumpTypeUserName() translates it when asked.
struct JumpTypeRow {
    const char* text;
    const char* jumpTo;
    const char* playUntil;
    const char* continueAt;
    const char* userName;
};

// indexed by Jump::Type
const JumpTypeRow jumpTypeTable[] = {
    { "D.C.",         "start", "end",  "",      QT_TRANSLATE_NOOP("jumpType", "Da Capo") },
    { "D.C. al Fine", "start", "fine", "",      QT_TRANSLATE_NOOP("jumpType", "Da Capo al Fine") },
    { "D.C. al Coda", "start", "coda", "codab", QT_TRANSLATE_NOOP("jumpType", "Da Capo al Coda") },
    { "D.S. al Coda", "segno", "coda", "codab", QT_TRANSLATE_NOOP("jumpType", "D.S. al Coda") },
    { "D.S. al Fine", "segno", "fine", "",      QT_TRANSLATE_NOOP("jumpType", "D.S. al Fine") },
    { "D.S.",         "segno", "end",  "",      QT_TRANSLATE_NOOP("jumpType", "D.S.") },
};

}  // namespace

Jump::Jump(Score* s)
    : TextBase(s, Tid::REPEAT_RIGHT, ElementFlag::MOVABLE | ElementFlag::SYSTEM)
{
    initElementStyle(&jumpStyle);
    setLayoutToParentWidth(true);
}

// Writes the fields directly, without undo, and leaves _playRepeats as it was. USER is 6, the
// table size, so it falls outside the range and changes nothing.
void Jump::setJumpType(Type t)
{
    const int i = int(t);
    if (i < 0 || i >= jumpTypeTableSize) {
        return;
    }
    const JumpTypeRow& row = jumpTypeTable[i];
    setXmlText(QString(row.text));
    _jumpTo = QString(row.jumpTo);
    _playUntil = QString(row.playUntil);
    _continueAt = QString(row.continueAt);
    initTid(Tid::REPEAT_RIGHT);
}

// Compares the labels only, not the text or _playRepeats. "start", "fine" and an empty
// continuation give row 1, DC_AL_FINE. The six rows differ in their labels, so their order does
// not matter; three empty labels match none and give USER.
Jump::Type Jump::jumpType() const
{
    for (int i = 0; i < jumpTypeTableSize; ++i) {
        const JumpTypeRow& row = jumpTypeTable[i];
        if (_jumpTo == QLatin1String(row.jumpTo) && _playUntil == QLatin1String(row.playUntil)
            && _continueAt == QLatin1String(row.continueAt)) {
            return Type(i);
        }
    }
    return Type::USER;
}

QString Jump::jumpTypeUserName() const
{
    const int i = int(jumpType());
    // USER equals the table size, so it must not be used as an index.
    if (i < jumpTypeTableSize) {
        return QCoreApplication::translate("jumpType", jumpTypeTable[i].userName);
    }
    return QCoreApplication::translate("jumpType", "Custom");
}

// Unlike setJumpTo(), this goes through the property system and can be undone, as do the two
// methods below.
void Jump::undoSetJumpTo(const QString& s)
{
    undoChangeProperty(Pid::JUMP_TO, s);
}

void Jump::undoSetPlayUntil(const QString& s)
{
    undoChangeProperty(Pid::PLAY_UNTIL, s);
}

void Jump::undoSetContinueAt(const QString& s)
{
    undoChangeProperty(Pid::CONTINUE_AT, s);
}

QVariant Jump::getProperty(Pid id) const
{
    switch (id) {
    case Pid::JUMP_TO:      return _jumpTo;
    case Pid::PLAY_UNTIL:   return _playUntil;
    case Pid::CONTINUE_AT:  return _continueAt;
    case Pid::PLAY_REPEATS: return _playRepeats;
    default:                return TextBase::getProperty(id);
    }
}

// An id that TextBase refuses returns false before layout or playlist are touched. The other paths
// use score(), so the jump must belong to one.
bool Jump::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::JUMP_TO:
        _jumpTo = v.toString();
        break;
    case Pid::PLAY_UNTIL:
        _playUntil = v.toString();
        break;
    case Pid::CONTINUE_AT:
        _continueAt = v.toString();
        break;
    case Pid::PLAY_REPEATS:
        _playRepeats = v.toInt() != 0;
        break;
    default:
        if (!TextBase::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayout();
    score()->setPlaylistDirty();
    return true;
}

QVariant Jump::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::JUMP_TO:
    case Pid::PLAY_UNTIL:
    case Pid::CONTINUE_AT:  return QString();
    case Pid::PLAY_REPEATS: return false;
    case Pid::TEXT_STYLE:   return QVariant::fromValue(Tid::REPEAT_RIGHT);
    default:                return TextBase::propertyDefault(id);
    }
}

void Jump::write(XmlWriter& xml) const
{
    xml.stag(this);
    TextBase::writeProperties(xml, true, true);
    // The labels are written even when empty; jumpType() works from them after loading.
    xml.tag("jumpTo", _jumpTo);
    xml.tag("playUntil", _playUntil);
    xml.tag("continueAt", _continueAt);
    writeProperty(xml, Pid::PLAY_REPEATS);
    xml.etag();
}

// Fills the fields directly, without layout or playlist marking. Any other tag is offered to
// TextBase first and reported as unknown only if refused.
void Jump::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "jumpTo") {
            _jumpTo = e.readElementText();
        } else if (tag == "playUntil") {
            _playUntil = e.readElementText();
        } else if (tag == "continueAt") {
            _continueAt = e.readElementText();
        } else if (tag == "playRepeats") {
            _playRepeats = e.readBool();
        } else if (!TextBase::readProperties(e)) {
            e.unknown();
        }
    }
}

// The text is laid out first; automatic placement comes last because it must work from the
// position left by the courtesy move.
void Jump::layout()
{
    TextBase::layout();
    moveBeforeCourtesy();
    autoplaceMeasureElement(placeAbove(), true);
}

QString Jump::accessibleInfo() const
{
    return QString("%1: %2").arg(Element::accessibleInfo(), jumpTypeUserName());
}

// Keyboard navigation goes to the measure's last segment on this staff; without a measure or
// segment it falls back to Element.
Element* Jump::nextSegmentElement()
{
    const Measure* m = findMeasure();
    Segment* s = m ? m->last() : nullptr;
    return s ? s->firstElement(staffIdx()) : Element::nextSegmentElement();
}

// Going back enters the same last segment as going forward.
Element* Jump::prevSegmentElement()
{
    return nextSegmentElement();
}

// Both pointers must be valid. Text and position are not compared, but a differing repeat flag
// makes two jumps different. Types other than marker and jump are never the same mark, even for
// identical elements.
bool sameRepeatMark(const Element* a, const Element* b)
{
    if (a->type() != b->type()) {
        return false;
    }
    if (a->type() == ElementType::MARKER) {
        return static_cast<const Marker*>(a)->label() == static_cast<const Marker*>(b)->label();
    }
    if (a->type() != ElementType::JUMP) {
        return false;
    }
    const Jump* ja = static_cast<const Jump*>(a);
    const Jump* jb = static_cast<const Jump*>(b);
    return ja->jumpTo() == jb->jumpTo() && ja->playUntil() == jb->playUntil() && ja->continueAt() == jb->continueAt()
           && ja->playRepeats() == jb->playRepeats();
}

}  // namespace Cv
