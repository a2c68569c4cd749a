// The chord symbol element: construction, properties, navigation among the
// chord symbols of a track, realization and the file form.

#include "harmony.h"

#include <QCoreApplication>

#include "chordlist.h"
#include "marks/fretdiagram.h"
#include "instruments/instrument.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "model/part.h"
#include "playback/repeatlist.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/style.h"
#include "edit/transpose.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Pairs style values with the properties they set. The placement row names the style of the
// standard kind; getPropertyStyle gives other ids for Roman and Nashville symbols.
const ElementStyle harmonyStyle {
    { Sid::harmonyPlacement,    Pid::PLACEMENT },
    { Sid::minHarmonyDistance,  Pid::MIN_DISTANCE },
    { Sid::harmonyPlay,         Pid::PLAY },
    { Sid::harmonyVoiceLiteral, Pid::HARMONY_VOICE_LITERAL },
    { Sid::harmonyVoicing,      Pid::HARMONY_VOICING },
    { Sid::harmonyDuration,     Pid::HARMONY_DURATION },
};

}  // namespace

Harmony::Harmony(Score* s)
    : TextBase(s, Tid::HARMONY_A, ElementFlag::MOVABLE | ElementFlag::ON_STAFF),
      _rootTpc(TPC_INVALID), _bassTpc(TPC_INVALID), _realizedHarmony(this)
{
    // the styled properties are all set before the one render, as when read
    _reading = true;
    initElementStyle(&harmonyStyle);
    _reading = false;
    render();
}

// The parsed form and the text segments are held by raw pointers that the destructor frees, so the
// copy needs its own; shared ones would be freed twice. _parsedForm may still be null, as it is
// made on demand.
Harmony::Harmony(const Harmony& h)
    : TextBase(h),
      _rootTpc(h._rootTpc),
      _bassTpc(h._bassTpc),
      _id(h._id),
      _function(h._function),
      _userText(h._userText),
      _textName(h._textName),
      _parsedForm(h._parsedForm ? new ParsedChord(*h._parsedForm) : nullptr),
      _harmonyType(h._harmonyType),
      _realizedHarmony(h._realizedHarmony),
      _degreeList(h._degreeList),
      _xmlSourceKind(h._xmlSourceKind),
      _xmlSourceText(h._xmlSourceText),
      _xmlSourceName(h._xmlSourceName),
      _leftParen(h._leftParen),
      _rightParen(h._rightParen),
      _play(h._play),
      _rootSpelling(h._rootSpelling),
      _bassSpelling(h._bassSpelling),
      _rootCase(h._rootCase),
      _bassCase(h._bassCase),
      _rootRenderCase(h._rootRenderCase),
      _bassRenderCase(h._bassRenderCase)
{
    // The copied realization has to refer to this chord symbol and not to h, which may be
    // destroyed first.
    _realizedHarmony.setHarmony(this);
    for (const TextSegment* s : h._textList) {
        TextSegment* ns = new TextSegment(s->text, s->font, s->x, s->y);
        ns->offset = s->offset;
        _textList.append(ns);
    }
}

Harmony::~Harmony()
{
    clearTextList();
    delete _parsedForm;
}

void Harmony::clearTextList()
{
    // qDeleteAll frees the segments but leaves their pointers in the list, so clear must follow.
    qDeleteAll(_textList);
    _textList.clear();
}

QString Harmony::userName() const
{
    switch (_harmonyType) {
    case HarmonyType::ROMAN:
        return QCoreApplication::translate("Harmony", "Roman numeral");
    case HarmonyType::NASHVILLE:
        return QCoreApplication::translate("Harmony", "Nashville number");
    case HarmonyType::STANDARD:
        break;
    }
    return ScoreElement::userName();
}

ChordList* Harmony::chordList() const
{
    CvStyle& st = score()->style();
    st.checkChordList();
    return st.chordList();
}

// Parsed on the first call and kept, which is why a const method may fill _parsedForm. Later calls
// return the same object until it is dropped. This chord symbol keeps ownership, so callers must
// not delete it.
ParsedChord* Harmony::parsedForm() const
{
    if (!_parsedForm) {
        _parsedForm = new ParsedChord;
        _parsedForm->parse(_textName, chordList(), false, false);
    }
    return _parsedForm;
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Harmony::getProperty(Pid id) const
{
    switch (id) {
    case Pid::PLAY:                  return _play;
    case Pid::HARMONY_TYPE:          return int(_harmonyType);
    case Pid::HARMONY_VOICE_LITERAL: return _realizedHarmony.literal();
    case Pid::HARMONY_VOICING:       return int(_realizedHarmony.voicing());
    case Pid::HARMONY_DURATION:      return int(_realizedHarmony.duration());
    default:                         return TextBase::getProperty(id);
    }
}

// The chord symbol's own properties return without a render. The rest go to TextBase first; if
// accepted, a new text is parsed by setHarmony before render, since the rendering depends on the
// parsed chord. While _reading is set both steps wait.
bool Harmony::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::PLAY:
        _play = v.toBool();
        return true;
    case Pid::HARMONY_TYPE:
        setHarmonyType(HarmonyType(v.toInt()));
        return true;
    case Pid::HARMONY_VOICE_LITERAL:
        _realizedHarmony.setLiteral(v.toBool());
        return true;
    case Pid::HARMONY_VOICING:
        _realizedHarmony.setVoicing(RealizedHarmony::Voicing(v.toInt()));
        return true;
    case Pid::HARMONY_DURATION:
        _realizedHarmony.setDuration(RealizedHarmony::HDuration(v.toInt()));
        return true;
    default:
        break;
    }
    if (!TextBase::setProperty(id, v)) {
        return false;
    }
    if (_reading) {
        return true;  // read renders once it has the whole chord
    }
    if (id == Pid::TEXT) {
        setHarmony(v.toString());
    }
    render();
    return true;
}

QVariant Harmony::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::HARMONY_TYPE:
        return int(HarmonyType::STANDARD);
    case Pid::TEXT_STYLE:
        switch (_harmonyType) {
        case HarmonyType::ROMAN:     return QVariant::fromValue(Tid::HARMONY_ROMAN);
        case HarmonyType::NASHVILLE: return QVariant::fromValue(Tid::HARMONY_NASHVILLE);
        case HarmonyType::STANDARD:  break;
        }
        return QVariant::fromValue(Tid::HARMONY_A);
    // Inside a fret diagram the default offset is zero, and getPropertyStyle names no style for it
    // there; the two have to agree.
    case Pid::OFFSET:
        if (parent() && parent()->type() == ElementType::FRET_DIAGRAM) {
            return QPointF();
        }
        break;
    default:
        break;
    }
    return TextBase::propertyDefault(id);
}

Sid Harmony::getPropertyStyle(Pid id) const
{
    if (id == Pid::PLACEMENT) {
        switch (_harmonyType) {
        case HarmonyType::ROMAN:     return Sid::romanNumeralPlacement;
        case HarmonyType::NASHVILLE: return Sid::nashvilleNumberPlacement;
        case HarmonyType::STANDARD:  break;
        }
        return Sid::harmonyPlacement;
    }
    if (id == Pid::OFFSET) {
        if (parent() && parent()->type() == ElementType::FRET_DIAGRAM) {
            return Sid::NOSTYLE;
        }
        const bool above = placeAbove();
        // The offset goes by the text style, while the placement above goes by _harmonyType. With
        // a text style outside these four the base class decides.
        switch (tid()) {
        case Tid::HARMONY_A:         return above ? Sid::chordSymbolAPosAbove : Sid::chordSymbolAPosBelow;
        case Tid::HARMONY_B:         return above ? Sid::chordSymbolBPosAbove : Sid::chordSymbolBPosBelow;
        case Tid::HARMONY_ROMAN:     return above ? Sid::romanNumeralPosAbove : Sid::romanNumeralPosBelow;
        case Tid::HARMONY_NASHVILLE: return above ? Sid::nashvilleNumberPosAbove : Sid::nashvilleNumberPosBelow;
        default:                     break;
        }
    }
    return TextBase::getPropertyStyle(id);
}

// The placement follows the kind's style value; a kind outside the three
// keeps the text style.
void Harmony::setHarmonyType(HarmonyType val)
{
    // Stored before the default placement is asked for, because getPropertyStyle picks the
    // placement style by _harmonyType.
    _harmonyType = val;
    setPlacement(propertyDefault(Pid::PLACEMENT).toInt() == int(Placement::ABOVE) ? Placement::ABOVE : Placement::BELOW);
    switch (_harmonyType) {
    case HarmonyType::STANDARD:
        initTid(Tid::HARMONY_A);
        break;
    case HarmonyType::ROMAN:
        initTid(Tid::HARMONY_ROMAN);
        break;
    case HarmonyType::NASHVILLE:
        initTid(Tid::HARMONY_NASHVILLE);
        break;
    }
}

// An index out of range gives a default HDegree instead of failing.
HDegree Harmony::degree(int i) const
{
    return i >= 0 && i < _degreeList.size() ? _degreeList.at(i) : HDegree();
}

// ---------------------------------------------------------------------------
// chord symbols of the same track
// ---------------------------------------------------------------------------

Segment* Harmony::getParentSeg() const
{
    // A chord symbol hangs either on a segment or on a fret diagram, whose parent is then tried.
    // Other parents, or none, give null.
    Element* p = parent();
    if (p && p->type() == ElementType::FRET_DIAGRAM) {
        p = p->parent();
    }
    return p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p) : nullptr;
}

Harmony* Harmony::findInSeg(Segment* seg) const
{
    if (!seg) {
        return nullptr;
    }
    // A diagram's chord symbol wins over one attached to the segment itself. A diagram without one
    // doesn't end the search. Passing the track twice limits the lookup to this chord symbol's own
    // track.
    if (Element* e = seg->findAnnotation(ElementType::FRET_DIAGRAM, track(), track())) {
        if (Harmony* h = static_cast<FretDiagram*>(e)->harmony()) {
            return h;
        }
    }
    Element* e = seg->findAnnotation(ElementType::HARMONY, track(), track());
    return e ? static_cast<Harmony*>(e) : nullptr;
}

// Starts behind its own segment, so it can't find itself. Without a parent segment the loop
// doesn't run and the result is null.
Harmony* Harmony::findNext() const
{
    const Segment* seg = getParentSeg();
    for (Segment* s = seg ? seg->next1() : nullptr; s; s = s->next1()) {
        if (Harmony* h = findInSeg(s)) {
            return h;
        }
    }
    return nullptr;
}

Harmony* Harmony::findPrev() const
{
    const Segment* seg = getParentSeg();
    for (Segment* s = seg ? seg->prev1() : nullptr; s; s = s->prev1()) {
        if (Harmony* h = findInSeg(s)) {
            return h;
        }
    }
    return nullptr;
}

// Looks for a chord symbol first and a diagram second, unlike findInSeg. A
// score without a repeat run at utick ends the walk with what was summed.
Fraction Harmony::ticksTillNext(int utick, bool stopAtMeasureEnd) const
{
    // Sums segment lengths from the chord symbol's own segment up to the next one that holds a
    // chord symbol. With quarter-long segments, a symbol on beat 1 and the next on beat 3 give 1/4
    // + 1/4 = 1/2.
    const Segment* seg = getParentSeg();
    if (!seg) {
        return Fraction(0, 1);
    }
    Fraction duration = seg->ticks();
    Measure* cur = seg->measure();
    Segment* s = seg->next();
    const RepeatList* rl = score()->repeatList();
    RepeatList::const_iterator run = rl->findRepeatSegmentFromUTick(utick);
    Measure* end = cur;
    if (!stopAtMeasureEnd) {
        if (run == rl->end()) {
            return duration;
        }
        end = (*run)->lastMeasure();
    }
    for (;;) {
        for (; s; s = s->next()) {
            // Tested before the segment's ticks are added, so the segment with the next chord
            // symbol isn't counted.
            if (s->findAnnotation(ElementType::HARMONY, track(), track())) {
                return duration;
            }
            Element* fd = s->findAnnotation(ElementType::FRET_DIAGRAM, track(), track());
            if (fd && static_cast<FretDiagram*>(fd)->harmony()) {
                return duration;
            }
            duration += s->ticks();
        }
        if (cur == end) {
            // The order of the tests matters: stopAtMeasureEnd returns before run is advanced, and
            // in that case run may already be at the end of the list, since it was not checked
            // above.
            if (stopAtMeasureEnd || ++run == rl->end() || (*run)->isEmpty()) {
                return duration;
            }
            // The walk goes on in playing order, so the next run may lead back to a measure
            // already passed.
            cur = (*run)->firstMeasure();
            end = (*run)->lastMeasure();
        } else if (!(cur = cur->nextMeasure())) {
            return duration;
        }
        s = cur->first();
        if (!s) {
            return duration;
        }
    }
}

// ---------------------------------------------------------------------------
// realization
// ---------------------------------------------------------------------------

bool Harmony::isRealizable() const
{
    // A Nashville symbol counts without a root, because getRealizedHarmony works its root out from
    // _function and the key.
    return _rootTpc != TPC_INVALID || _harmonyType == HarmonyType::NASHVILLE;
}

const RealizedHarmony& Harmony::getRealizedHarmony()
{
    int offset = 0;
    // The offset stays 0 when the score shows concert pitch. Otherwise it is the instrument's
    // chromatic transposition at this tick, such as -2 for one that sounds two semitones lower
    // than written.
    if (!score()->styleB(Sid::concertPitch) && part()) {
        offset = part()->instrument(tick())->transpose().chromatic;
    }
    if (_harmonyType == HarmonyType::NASHVILLE && _realizedHarmony.dirty()) {
        const Key key = staff() ? staff()->keySigEvent(tick()).key() : Key::C;
        const int root = function2Tpc(_function, key);
        // What follows the last slash is read as the bass, so a name ending in "/5" takes its bass
        // from "5" in the current key. Without a slash there is no bass.
        const int slash = _textName.lastIndexOf(QLatin1Char('/'));
        const int bass = slash == -1 ? int(TPC_INVALID) : function2Tpc(_textName.mid(slash + 1), key);
        _realizedHarmony.update(root, bass, offset);
    } else {
        _realizedHarmony.update(_rootTpc, _bassTpc, offset);
    }
    return _realizedHarmony;
}

int Harmony::capoShift() const
{
    const Staff* st = staff();
    const int capo = st ? st->capo(tick()) : 0;
    // A capo value of 3 gives 2; 1, 0 and a missing staff give 0.
    return capo >= 1 ? capo - 1 : 0;
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Harmony::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    // The kind goes ahead of the text properties, because reading it sets placement and text style
    // anew and would undo values read before it.
    writeProperty(xml, Pid::HARMONY_TYPE);
    if (_leftParen) {
        xml.tagE(QStringLiteral("leftParen"));
    }
    // With neither root nor bass the name is all there is to store of the chord; extension, cases
    // and degrees are written in the other branch.
    if (_rootTpc == TPC_INVALID && _bassTpc == TPC_INVALID) {
        xml.tag(QStringLiteral("name"), _textName);
    } else {
        int r = _rootTpc;
        int b = _bassTpc;
        // copies carry concert pitch
        if (xml.clipboardMode() && staff() && !score()->styleB(Sid::concertPitch)) {
            const Segment* seg = getParentSeg();
            const Interval interval = part()->instrument(seg ? seg->tick() : Fraction(-1, 1))->transpose();
            if (interval.chromatic != 0) {
                r = transposeTpc(r, interval, true);
                b = transposeTpc(b, interval, true);
            }
        }
        if (r != TPC_INVALID) {
            xml.tag(QStringLiteral("root"), r);
            if (_rootCase != NoteCaseType::CAPITAL) {
                xml.tag(QStringLiteral("rootCase"), int(_rootCase));
            }
        }
        if (_id > 0) {
            xml.tag(QStringLiteral("extension"), _id);
        }
        QString name = _textName;
        // The "=" is put back when the parsed form has it and the text name does not. _parsedForm
        // is used directly, not through parsedForm(), so that writing doesn't start a parse.
        if (_parsedForm && _parsedForm->name().startsWith(QLatin1Char('=')) && !name.startsWith(QLatin1Char('='))) {
            name = QLatin1Char('=') + name;
        }
        if (!name.isEmpty()) {
            xml.tag(QStringLiteral("name"), name);
        }
        if (b != TPC_INVALID) {
            xml.tag(QStringLiteral("base"), b);
            if (_bassCase != NoteCaseType::CAPITAL) {
                xml.tag(QStringLiteral("baseCase"), int(_bassCase));
            }
        }
        for (const HDegree& hd : _degreeList) {
            const char* type = nullptr;
            switch (hd.type()) {
            case HDegreeType::ADD:      type = "add"; break;
            case HDegreeType::ALTER:    type = "alter"; break;
            case HDegreeType::SUBTRACT: type = "subtract"; break;
            case HDegreeType::UNDEF:    break;
            }
            // A degree of undefined type has no name in the file and is left out.
            if (type) {
                xml.stag(QStringLiteral("degree"));
                xml.tag(QStringLiteral("degree-value"), hd.value());
                xml.tag(QStringLiteral("degree-alter"), hd.alter());
                xml.tag(QStringLiteral("degree-type"), type);
                xml.etag();
            }
        }
    }
    if (!_function.isEmpty()) {
        xml.tag(QStringLiteral("function"), _function);
    }
    TextBase::writeProperties(xml, false, true);
    if (_rightParen) {
        xml.tagE(QStringLiteral("rightParen"));
    }
    xml.etag();
}

void Harmony::read(XmlReader& e)
{
    // The tests stop at the first reader that takes the tag, and a false result makes the other
    // read report the tag as unknown.
    read(e, [this](XmlReader& r) {
        const QStringRef tag(r.name());
        return readProperty(tag, r, Pid::POS_ABOVE) || readProperty(tag, r, Pid::HARMONY_TYPE)
               || readProperty(tag, r, Pid::PLAY) || readProperty(tag, r, Pid::HARMONY_VOICE_LITERAL)
               || readProperty(tag, r, Pid::HARMONY_VOICING) || readProperty(tag, r, Pid::HARMONY_DURATION)
               || TextBase::readProperties(r);
    });
}

void Harmony::read(XmlReader& e, const std::function<bool(XmlReader&)>& readOther)
{
    // Text properties pass through setProperty while the chord is still incomplete. The flag keeps
    // it from parsing or rendering them until the element has been read to its end, so the child
    // elements may come in any order.
    _reading = true;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == QLatin1String("base")) {
            _bassTpc = e.readInt();
        } else if (tag == QLatin1String("baseCase")) {
            _bassCase = NoteCaseType(e.readInt());
        } else if (tag == QLatin1String("extension")) {
            _id = e.readInt();
        } else if (tag == QLatin1String("name")) {
            _textName = e.readElementText();
        } else if (tag == QLatin1String("root")) {
            _rootTpc = e.readInt();
        } else if (tag == QLatin1String("rootCase")) {
            _rootCase = NoteCaseType(e.readInt());
        } else if (tag == QLatin1String("function")) {
            _function = e.readElementText();
        } else if (tag == QLatin1String("degree")) {
            // Collected first and checked after the element ends, as the three children may come
            // in any order. A value outside 1 to 13, an alteration beyond two steps or an unknown
            // type drops the degree without a message. Value 9, alter -1 and type "add" give an
            // added flat ninth.
            int value = 0;
            int alter = 0;
            QString type;
            while (e.readNextStartElement()) {
                const QStringRef t(e.name());
                if (t == QLatin1String("degree-value")) {
                    value = e.readInt();
                } else if (t == QLatin1String("degree-alter")) {
                    alter = e.readInt();
                } else if (t == QLatin1String("degree-type")) {
                    type = e.readElementText();
                } else {
                    e.unknown();
                }
            }
            if (value >= 1 && value <= 13 && alter >= -2 && alter <= 2) {
                if (type == QLatin1String("add")) {
                    addDegree(HDegree(value, alter, HDegreeType::ADD));
                } else if (type == QLatin1String("alter")) {
                    addDegree(HDegree(value, alter, HDegreeType::ALTER));
                } else if (type == QLatin1String("subtract")) {
                    addDegree(HDegree(value, alter, HDegreeType::SUBTRACT));
                }
            }
        } else if (tag == QLatin1String("leftParen")) {
            _leftParen = true;
            // The tag itself is the information; skipping moves the reader past its end.
            e.skipCurrentElement();
        } else if (tag == QLatin1String("rightParen")) {
            _rightParen = true;
            e.skipCurrentElement();
        } else if (!readOther(e)) {
            e.unknown();
        }
    }
    _reading = false;

    // chord symbols stored only as text
    if (_rootTpc == TPC_INVALID && _textName.isEmpty()) {
        // With neither root nor name, the chord can come just from the text read by TextBase.
        // createLayout runs before plainText is asked for it. After setHarmony the method returns,
        // so the lookups, render and setXmlText below are passed over; an empty text goes on to
        // them.
        createLayout();
        const QString s = plainText();
        if (!s.isEmpty()) {
            setHarmony(s);
            return;
        }
    }
    if (_rootTpc != TPC_INVALID) {
        // Ids count from 1, so a lower one means that none was stored and the description is
        // looked up by name.
        if (_id < 1) {
            getDescription(_textName);
        } else {
            // an id from another chord list does not override the stored name
            QString name = _textName;
            if (name.startsWith(QLatin1Char('='))) {
                name.remove(0, 1);
            }
            // The stored id is used when its description lists the stored name, or when there is
            // no name to compare. If the name is "m7" and the description found has no such name,
            // the lookup goes by "m7". The leading "=" is removed first, since it would spoil the
            // comparison.
            const ChordDescription* cd = descr();
            if (!name.isEmpty() && (!cd || !cd->names.contains(name))) {
                getDescription(name);
            } else {
                getDescription();
            }
        }
    }
    render();
    // Comes after the lookups, so that the stored text is rebuilt from the finished chord.
    // Escaping keeps characters of the name from being taken for markup.
    setXmlText(TextBase::escape(harmonyName()));
}

}  // namespace Cv
