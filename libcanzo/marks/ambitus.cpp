/*
 * Keeps a top and a bottom note, each a pitch with its tpc, and turns them into two heads, their
 * accidentals, a connecting line and ledger lines. The notes come from the played chords when the
 * track is set while a value is unset, from an update, from property setters or from a file. The
 * setters change pitch and tpc together and swap the two notes when they cross, while setRange()
 * and reading store the values as given. layout() has to run before draw(), which uses the stored
 * head positions and line. draw() leaves out the accidentals; scanElements() hands them on as
 * elements of their own.
 */
#include "ambitus.h"

#include <cmath>

#include <QPainter>

#include "notes/chord.h"
#include "signatures/clef.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "notes/pitchspelling.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/system.h"
#include "undo/propertycommands.h"
#include "core/utils.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// t brought into the tpc range by octaves of fifths.
int ambitusTpcInRange(int t)
{
    // Twelve fifths are 84 semitones, a whole number of octaves, so a step of 12 changes the
    // spelling but not the pitch class.
    while (t < TPC_MIN) {
        t += 12;
    }
    while (t > TPC_MAX) {
        t -= 12;
    }
    return t;
}

// A fifth is 7 semitones and 7 * 7 = 49 leaves 1 modulo 12, so a move by d semitones equals 7 * d
// fifths up to octaves. From pitch 60 with tpc 14 to pitch 61 the tpc becomes 21; a move to 72
// keeps 14.
int ambitusRespelledTpc(int oldPitch, int newPitch, int tpc)
{
    const int d = newPitch - oldPitch;
    return d % 12 != 0 ? ambitusTpcInRange(tpc + 7 * d) : tpc;
}

// The pitch in the octave of pitch whose class follows the new spelling.
int ambitusPitchForTpc(int pitch, int oldTpc, int newTpc)
{
    // One tpc step is 7 semitones: pitch 60 going from tpc 14 to 15 gives 67 % 12 = 7, hence 67.
    // The second modulo is for downward changes, where % can leave a negative remainder. As the
    // octave is kept, 71 going from tpc 19 to 14 becomes 60, not 72.
    const int pc = ((pitch + 7 * (newTpc - oldTpc)) % 12 + 12) % 12;
    return (pitch / 12) * 12 + pc;
}

}  // namespace

Ambitus::Ambitus(Score* s)
    : Element(s, ElementFlag::MOVABLE), _topAccid(s), _bottomAccid(s)
{
    _topAccid.setParent(this);
    _bottomAccid.setParent(this);
}

// Members are copied by hand, so a new one has to be added to this list or a clone starts with its
// default value.
Ambitus::Ambitus(const Ambitus& a)
    : Element(a), _noteHeadGroup(a._noteHeadGroup), _noteHeadType(a._noteHeadType), _dir(a._dir),
      _hasLine(a._hasLine), _lineWidth(a._lineWidth), _topAccid(a._topAccid), _bottomAccid(a._bottomAccid),
      _topPitch(a._topPitch), _bottomPitch(a._bottomPitch), _topTpc(a._topTpc), _bottomTpc(a._bottomTpc),
      _topPos(a._topPos), _bottomPos(a._bottomPos), _line(a._line)
{
    // The copied accidentals must belong to this object, not to the ambitus they were copied from.
    _topAccid.setParent(this);
    _bottomAccid.setParent(this);
}

// Pitch and tpc are swapped as pairs so that each note keeps its spelling. After a setter moved
// the top below the bottom, the moved note is the bottom one.
void Ambitus::normalize()
{
    if (_topPitch < _bottomPitch) {
        std::swap(_topPitch, _bottomPitch);
        std::swap(_topTpc, _bottomTpc);
    }
}

void Ambitus::setTopPitch(int p)
{
    // The tpc comes first because the size of the move is taken from the old pitch.
    _topTpc = ambitusRespelledTpc(_topPitch, p, _topTpc);
    _topPitch = p;
    normalize();
}

void Ambitus::setBottomPitch(int p)
{
    _bottomTpc = ambitusRespelledTpc(_bottomPitch, p, _bottomTpc);
    _bottomPitch = p;
    normalize();
}

void Ambitus::setTopTpc(int t)
{
    // Here the pitch comes first, since it is computed from the difference to the old tpc.
    _topPitch = ambitusPitchForTpc(_topPitch, _topTpc, t);
    _topTpc = t;
    normalize();
}

void Ambitus::setBottomTpc(int t)
{
    _bottomPitch = ambitusPitchForTpc(_bottomPitch, _bottomTpc, t);
    _bottomTpc = t;
    normalize();
}

// Accidentals and positions are not taken over; layout() derives them again from the pitches and
// tpcs.
void Ambitus::initFrom(const Ambitus* a)
{
    _noteHeadGroup = a->_noteHeadGroup;
    _noteHeadType = a->_noteHeadType;
    _dir = a->_dir;
    _hasLine = a->_hasLine;
    _lineWidth = a->_lineWidth;
    _topPitch = a->_topPitch;
    _bottomPitch = a->_bottomPitch;
    _topTpc = a->_topTpc;
    _bottomTpc = a->_bottomTpc;
}

// Writes the range straight into the members, without an undo step; setTrack() uses it for the
// first fill.
void Ambitus::updateRange()
{
    int top, ttpc, bottom, btpc;
    if (playedRange(top, ttpc, bottom, btpc)) {
        setRange(top, ttpc, bottom, btpc);
    }
}

bool Ambitus::undoUpdateRange()
{
    int top, ttpc, bottom, btpc;
    // The four values are compared after playedRange() has succeeded, as it may return before
    // filling them.
    if (!playedRange(top, ttpc, bottom, btpc)
        || (top == _topPitch && ttpc == _topTpc && bottom == _bottomPitch && btpc == _bottomTpc)) {
        return false;
    }
    score()->undo(new ChangeAmbitusRange(this, top, ttpc, bottom, btpc));
    return true;
}

// Nothing is normalized here, so top must not be below bottom. The results of playedRange() meet
// this.
void Ambitus::setRange(int top, int topTpc, int bottom, int bottomTpc)
{
    _topPitch = top;
    _topTpc = topTpc;
    _bottomPitch = bottom;
    _bottomTpc = bottomTpc;
}

bool Ambitus::playedRange(int& top, int& topTpc, int& bottom, int& bottomTpc) const
{
    if (!parent() || parent()->type() != ElementType::SEGMENT) {
        return false;
    }
    const Segment* seg = static_cast<const Segment*>(parent());
    const Measure* m = seg->measure();
    // The search starts at the first chord or rest segment at the tick of the ambitus itself,
    // given relative to its measure.
    const Segment* s = m->findSegmentR(SegmentType::ChordRest, seg->tick() - m->tick());
    if (!s) {
        return false;
    }
    // These start values lie outside the pitch range, so the first played note sets both ends; a
    // single note gives a range with top equal to bottom.
    top = -1000;
    bottom = 1000;
    topTpc = 0;
    bottomTpc = 0;
    // A section break belongs to the end of its measure. The flag is therefore taken when a
    // measure is entered and acted on when the next one begins, so the measure with the break
    // still counts in full.
    bool stop = m->sectionBreak();
    const Measure* cur = m;
    const int firstTrack = track();
    for (; s; s = s->nextCR()) {
        if (s->measure() != cur) {
            if (stop) {
                break;
            }
            cur = s->measure();
            stop = cur->sectionBreak();
        }
        // The voices of one staff lie on consecutive tracks.
        for (int t = firstTrack; t < firstTrack + VOICES; ++t) {
            const Element* e = s->element(t);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            for (const Note* n : static_cast<const Chord*>(e)->notes()) {
                if (!n->play()) {
                    continue;
                }
                const int p = n->epitch();
                // With a strict comparison the first of several equally high notes gives the
                // spelling; the same holds for the lowest.
                if (p > top) {
                    top = p;
                    topTpc = n->tpc();
                }
                if (p < bottom) {
                    bottom = p;
                    bottomTpc = n->tpc();
                }
            }
        }
    }
    // An untouched start value means that no played note was found.
    return top > -1000;
}

SymId Ambitus::noteHead() const
{
    // An automatic type has no length to follow here and is shown as a quarter head. A group
    // without a glyph for the type falls back to the normal group below.
    const NoteHead::Type t = _noteHeadType == NoteHead::Type::HEAD_AUTO ? NoteHead::Type::HEAD_QUARTER : _noteHeadType;
    SymId id = Note::noteHead(1, _noteHeadGroup, t);
    if (id == SymId::noSym) {
        id = Note::noteHead(0, NoteHead::Group::HEAD_NORMAL, t);
    }
    return id;
}

double Ambitus::headWidth() const
{
    return symWidth(noteHead());
}

// The parent must be set before the track, or the range is not filled here. Once all four values
// are set, a later change of track leaves them alone; if no note was found, the next call tries
// again.
void Ambitus::setTrack(int t)
{
    Element::setTrack(t);
    const bool unset = _topPitch == UNSET_PITCH || _bottomPitch == UNSET_PITCH || _topTpc == UNSET_TPC
                       || _bottomTpc == UNSET_TPC;
    if (unset && parent() && parent()->type() == ElementType::SEGMENT && score() && score()->staff(t / VOICES)) {
        updateRange();
        _topAccid.setTrack(t);
        _bottomAccid.setTrack(t);
    }
}

double Ambitus::mag() const
{
    const Staff* st = score() && track() >= 0 ? score()->staff(staffIdx()) : nullptr;
    return st ? st->mag(tick()) : 1.0;
}

void Ambitus::staffData(double& d, int& lines, ClefType& clef, Key& key) const
{
    const double sp = spatium();
    d = sp;
    // The defaults are stored before the early return, so the caller has usable values for an
    // ambitus outside a staff or segment.
    lines = 3;
    clef = ClefType::G;
    key = Key::C;
    const Staff* st = track() >= 0 && score() ? score()->staff(staffIdx()) : nullptr;
    if (!st || !parent() || parent()->type() != ElementType::SEGMENT) {
        return;
    }
    const Fraction t = static_cast<const Segment*>(parent())->tick();
    d = st->lineDistance(t) * sp;
    lines = st->lines(t);
    clef = st->clef(t);
    key = st->keySigEvent(t).key();
    // layoutHead() calculates with the key as a number, so an invalid one is replaced first.
    if (key == Key::INVALID) {
        key = Key::C;
    }
}

bool Ambitus::layoutHead(int pitch, int tpc, double d, ClefType clef, Key key, Accidental& acc, double& y)
{
    if (pitch == UNSET_PITCH || tpc == UNSET_TPC) {
        return false;
    }
    // Neighbouring steps are half a line distance apart: step 3 with d = 10 gives y = 15, counted
    // down from the top line.
    y = relStep(absStep(tpc, pitch), clef) * d * 0.5;
    const bool inTable = tpc >= TPC_MIN && tpc <= TPC_MAX;
    // The seven tpcs of a key are consecutive. For Key::C they are 13 to 19, giving 0 to 6; a
    // lower tpc goes negative and wraps to a huge unsigned value, so one comparison covers both
    // sides.
    if (inTable && unsigned(tpc - int(key) - 13) > 6) {
        // Each alteration covers seven tpcs: 20 gives 28 / 7 - 3 = 1, a sharp, and 12 gives 20 / 7
        // - 3 = -1, a flat. An unaltered note gets here when the key alters it, as tpc 13 does in
        // G major, and then needs a natural.
        AccidentalType a = Accidental::value2subtype(AccidentalVal((tpc + 8) / 7 - 3));
        acc.setAccidentalType(a == AccidentalType::NONE ? AccidentalType::NATURAL : a);
        acc.layout();
    } else {
        acc.setAccidentalType(AccidentalType::NONE);
        // An empty box adds nothing to the union at the end of layout().
        acc.setbbox(QRectF());
    }
    // Just y is settled here; layout() sets x once the widths of both accidentals are known.
    acc.setPos(acc.ipos().x(), y);
    return true;
}

void Ambitus::layout()
{
    const double sp = spatium();
    const double hw = headWidth();
    double d = 0.0;
    int lines = 0;
    ClefType clef = ClefType::G;
    Key key = Key::C;
    staffData(d, lines, clef, key);

    double topY = 0.0;
    if (!layoutHead(_topPitch, _topTpc, d, clef, key, _topAccid, topY)) {
        topY = 0.0;
    }
    double bottomY = 0.0;
    if (!layoutHead(_bottomPitch, _bottomTpc, d, clef, key, _bottomAccid, bottomY)) {
        // An unset bottom note is put on the last staff line, an unset top note on the first: 0
        // and 40 for five lines at distance 10.
        bottomY = (lines - 1) * d;
    }

    const double accNoteDist = score()->styleP(Sid::accidentalNoteDistance);
    const double offTop = _topAccid.width() + accNoteDist;
    double offBottom = _bottomAccid.width() + accNoteDist;
    // y grows downwards, so the two overlap when the lower edge of the top accidental is below the
    // upper edge of the bottom one. With direction 2 the top note stands to the right and no shift
    // is made.
    const bool collision = _topAccid.y() + _topAccid.bbox().y() + _topAccid.height() > _bottomAccid.y() + _bottomAccid.bbox().y()
                           && _dir != 2;
    if (collision) {
        const AccidentalType bt = _bottomAccid.accidentalType();
        const bool half = bt == AccidentalType::FLAT || bt == AccidentalType::NATURAL || bt == AccidentalType::FLAT2;
        // The bottom accidental moves left of the top one, but the listed shapes may reach half
        // their width beneath it. With a top width of 10, a distance of 2 and a bottom width of 8,
        // offTop is 12 and offBottom 16, or 20 for other shapes.
        offBottom = offTop + _bottomAccid.width() * (half ? 0.5 : 1.0);
    }
    switch (_dir) {
    case 0:
        _topPos = QPointF(0.0, topY);
        _bottomPos = QPointF(0.0, bottomY);
        _topAccid.setPos(-offTop, _topAccid.ipos().y());
        _bottomAccid.setPos(-offBottom, _bottomAccid.ipos().y());
        break;
    case 1:
        _topPos = QPointF(0.0, topY);
        _bottomPos = QPointF(hw, bottomY);
        _topAccid.setPos(-offTop, _topAccid.ipos().y());
        // After a collision offBottom is counted from x = 0, where the top head stands, and not
        // from the bottom head's own x.
        _bottomAccid.setPos(collision ? -offBottom : hw - offBottom, _bottomAccid.ipos().y());
        break;
    case 2:
        _topPos = QPointF(hw, topY);
        _bottomPos = QPointF(0.0, bottomY);
        _bottomAccid.setPos(-offBottom, _bottomAccid.ipos().y());
        _topAccid.setPos(hw - offTop, _topAccid.ipos().y());
        break;
    default:
        break;
    }

    // The line joins the centres of the heads and is cut by 0.8 spatium of height at both ends.
    // With sp = 10 and yDelta = 40, t is 0.2 and the line runs from 20 to 80 percent. Heads at
    // equal height are left out to avoid dividing by zero.
    const QLineF full(_topPos.x() + hw * 0.5, _topPos.y(), _bottomPos.x() + hw * 0.5, _bottomPos.y());
    const double yDelta = _bottomPos.y() - _topPos.y();
    if (yDelta != 0.0) {
        const double t = 0.8 * sp / yDelta;
        _line = QLineF(full.pointAt(t), full.pointAt(1.0 - t));
    } else {
        _line = full;
    }

    const QRectF head(0.0, -0.5 * sp, hw, sp);
    setbbox(head.translated(_topPos) | head.translated(_bottomPos)
            | _topAccid.bbox().translated(_topAccid.ipos()) | _bottomAccid.bbox().translated(_bottomAccid.ipos()));
}

QPointF Ambitus::pagePos() const
{
    // Outside a system the own position is all there is to add up.
    double y = pos().y();
    const Measure* m = findMeasure();
    if (const System* sys = m ? m->system() : nullptr) {
        if (const SysStaff* ss = sys->staff(staffIdx())) {
            y += ss->y();
        }
        y += sys->y();
    }
    return QPointF(pageX(), y);
}

QPointF Ambitus::canvasPos() const
{
    const Measure* m = findMeasure();
    const System* sys = m ? m->system() : nullptr;
    const Page* page = sys ? sys->page() : nullptr;
    return page ? pagePos() + page->pos() : pagePos();
}

void Ambitus::draw(QPainter* p) const
{
    const double sp = spatium();
    const double hw = headWidth();
    p->setPen(QPen(curColor(), _lineWidth.val() * sp, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    drawSymbol(noteHead(), p, _topPos, 1.0);
    drawSymbol(noteHead(), p, _bottomPos, 1.0);
    if (_hasLine) {
        p->drawLine(_line);
    }
    const Staff* st = track() >= 0 && score() ? score()->staff(staffIdx()) : nullptr;
    if (!st || !parent() || parent()->type() != ElementType::SEGMENT) {
        return;
    }
    const Fraction t = static_cast<const Segment*>(parent())->tick();
    const double step = st->lineDistance(t) * sp;
    const int lines = st->lines(t);
    // The tolerance keeps a rounding error from dropping the ledger line through a head.
    const double tol = step * 0.1;
    const double ext = score()->styleP(Sid::ledgerLineLength);
    p->setPen(QPen(curColor(), score()->styleP(Sid::ledgerLineWidth), Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    if (_topPos.y() - tol <= -step) {
        // The top staff line is y = 0, so ledger lines start one step above it. With step 10 a
        // head at -20 gets lines at -10 and -20, a head at -15 just the one at -10.
        for (double y = -step; y >= _topPos.y() - tol; y -= step) {
            p->drawLine(QLineF(_topPos.x() - ext, y, _topPos.x() + hw + ext, y));
        }
    }
    if (_bottomPos.y() + tol >= lines * step) {
        // The last staff line is at (lines - 1) * step, which makes lines * step the first place
        // below the staff.
        for (double y = lines * step; y <= _bottomPos.y() + tol; y += step) {
            p->drawLine(QLineF(_bottomPos.x() - ext, y, _bottomPos.x() + hw + ext, y));
        }
    }
}

// The accidentals are passed as pointers to members, so func must not delete them.
void Ambitus::scanElements(void* data, void (*func)(void*, Element*), bool)
{
    func(data, this);
    if (_topAccid.accidentalType() != AccidentalType::NONE) {
        func(data, &_topAccid);
    }
    if (_bottomAccid.accidentalType() != AccidentalType::NONE) {
        func(data, &_bottomAccid);
    }
}

QString Ambitus::accessibleInfo() const
{
    const auto name = [](int tpc) {
        return tpc2name(tpc, NoteSpellingType::STANDARD, NoteCaseType::AUTO, false);
    };
    // Pitch 60 gives octave 60 / 12 - 1 = 4. Passing all strings to one arg() call keeps a percent
    // sign in a name from being taken for a placeholder.
    return QObject::tr("%1; Top pitch: %2%3; Bottom pitch: %4%5")
        .arg(Element::accessibleInfo(), name(_topTpc), QString::number(_topPitch / 12 - 1), name(_bottomTpc),
             QString::number(_bottomPitch / 12 - 1));
}

void Ambitus::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperty(xml, Pid::HEAD_GROUP);
    writeProperty(xml, Pid::HEAD_TYPE);
    writeProperty(xml, Pid::MIRROR);
    // Written just when off, since a newly made ambitus has its line on.
    if (!_hasLine) {
        xml.tag("hasLine", 0);
    }
    writeProperty(xml, Pid::LINE_WIDTH_SPATIUM);
    xml.tag("topPitch", _topPitch);
    xml.tag("topTpc", _topTpc);
    xml.tag("bottomPitch", _bottomPitch);
    xml.tag("bottomTpc", _bottomTpc);
    if (_topAccid.accidentalType() != AccidentalType::NONE) {
        // Both accidentals write the same inner element, so an outer tag tells the reader which
        // note it belongs to.
        xml.stag("topAccidental");
        _topAccid.write(xml);
        xml.etag();
    }
    if (_bottomAccid.accidentalType() != AccidentalType::NONE) {
        xml.stag("bottomAccidental");
        _bottomAccid.write(xml);
        xml.etag();
    }
    Element::writeProperties(xml);
    xml.etag();
}

void Ambitus::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

bool Ambitus::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "head") {
        readProperty(e, Pid::HEAD_GROUP);
    } else if (tag == "headType") {
        readProperty(e, Pid::HEAD_TYPE);
    } else if (tag == "mirror") {
        readProperty(e, Pid::MIRROR);
    } else if (tag == "lineWidth") {
        readProperty(e, Pid::LINE_WIDTH_SPATIUM);
    } else if (tag == "hasLine") {
        _hasLine = e.readInt() != 0;
    } else if (tag == "topPitch") {
        // The values go straight into the members. The setters would respell and swap the notes
        // while some of the four are still unread.
        _topPitch = e.readInt();
    } else if (tag == "bottomPitch") {
        _bottomPitch = e.readInt();
    } else if (tag == "topTpc") {
        _topTpc = e.readInt();
    } else if (tag == "bottomTpc") {
        _bottomTpc = e.readInt();
    } else if (tag == "topAccidental" || tag == "bottomAccidental") {
        Accidental& acc = tag == "topAccidental" ? _topAccid : _bottomAccid;
        while (e.readNextStartElement()) {
            if (e.name() == "Accidental") {
                acc.read(e);
            } else {
                e.skipCurrentElement();
            }
        }
    } else {
        // A tag the base class refuses too makes this return false, and read() then reports it as
        // unknown.
        return Element::readProperties(e);
    }
    return true;
}

QVariant Ambitus::getProperty(Pid id) const
{
    switch (id) {
    case Pid::HEAD_GROUP:            return int(_noteHeadGroup);
    case Pid::HEAD_TYPE:             return int(_noteHeadType);
    case Pid::MIRROR:                return _dir;
    case Pid::GHOST:                 return _hasLine;
    case Pid::LINE_WIDTH_SPATIUM:    return QVariant::fromValue(_lineWidth);
    case Pid::PITCH:                 return _topPitch;
    case Pid::TPC1:                  return _topTpc;
    case Pid::AMBITUS_BOTTOM_TPC:    return _bottomTpc;
    case Pid::UNNAMED_84:            return _bottomPitch;
    case Pid::AMBITUS_TOP_OCTAVE:    return _topPitch / 12 - 1;
    case Pid::AMBITUS_BOTTOM_OCTAVE: return _bottomPitch / 12 - 1;
    default:                         return Element::getProperty(id);
    }
}

bool Ambitus::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::HEAD_GROUP:            _noteHeadGroup = NoteHead::Group(v.toInt()); break;
    case Pid::HEAD_TYPE:             _noteHeadType = NoteHead::Type(v.toInt()); break;
    case Pid::MIRROR:                _dir = v.toInt(); break;
    case Pid::GHOST:                 _hasLine = v.toBool(); break;
    case Pid::LINE_WIDTH_SPATIUM:    _lineWidth = v.value<Spatium>(); break;
    // Changes made through properties use the setters, so they respell the note and may swap top
    // and bottom.
    case Pid::PITCH:                 setTopPitch(v.toInt()); break;
    case Pid::TPC1:                  setTopTpc(v.toInt()); break;
    case Pid::AMBITUS_BOTTOM_TPC:    setBottomTpc(v.toInt()); break;
    case Pid::UNNAMED_84:            setBottomPitch(v.toInt()); break;
    // The pitch class stays and the octave is replaced: 67 with octave 3 gives 7 + 36 + 12 = 55,
    // which getProperty() reads back as 55 / 12 - 1 = 3. As the move is whole octaves, the tpc
    // stays too.
    case Pid::AMBITUS_TOP_OCTAVE:    setTopPitch(_topPitch % 12 + v.toInt() * 12 + 12); break;
    case Pid::AMBITUS_BOTTOM_OCTAVE: setBottomPitch(_bottomPitch % 12 + v.toInt() * 12 + 12); break;
    default:
        if (!Element::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayout();
    return true;
}

// The values for head, direction and line repeat the member initializers of the class, so both
// have to be changed together. Pitches, tpcs and octaves have no default and give an invalid
// QVariant.
QVariant Ambitus::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::HEAD_GROUP:         return int(NoteHead::Group::HEAD_NORMAL);
    case Pid::HEAD_TYPE:          return int(NoteHead::Type::HEAD_AUTO);
    case Pid::MIRROR:             return 0;
    case Pid::GHOST:              return true;
    case Pid::LINE_WIDTH_SPATIUM: return QVariant::fromValue(Spatium(0.12));
    case Pid::PITCH:
    case Pid::TPC1:
    case Pid::AMBITUS_BOTTOM_TPC:
    case Pid::UNNAMED_84:
    case Pid::AMBITUS_TOP_OCTAVE:
    case Pid::AMBITUS_BOTTOM_OCTAVE:
        return QVariant();
    default:
        return Element::propertyDefault(id);
    }
}

}  // namespace Cv
