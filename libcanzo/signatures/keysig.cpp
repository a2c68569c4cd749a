// A standard key signature is laid out from three things: the new key, the
// key it follows and the clef. The accidentals stand on the clef's key lines
// (seven sharp lines, then seven flat lines); naturals cancel the accidentals
// of the previous key that the new key does not repeat, placed before the new
// accidentals when the keys lie on opposite sides (or the style asks so) and
// after them otherwise. A custom key keeps the positions the user gave.

#include "keysig.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

#include "clef.h"
#include "edit/editdata.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "symbols/sym.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

KeySig::KeySig(Score* s)
    : Element(s, ElementFlag::ON_STAFF)
{
}

// A copy never hides naturals: that is decided anew where it stands.
KeySig::KeySig(const KeySig& k)
    : Element(k), _showCourtesy(k._showCourtesy), _hideNaturals(false), _sig(k._sig)
{
}

void KeySig::setKey(Key key)
{
    KeySigEvent e;
    e.setKey(key);
    _sig = e;
}

void KeySig::changeKeySigEvent(const KeySigEvent& e)
{
    if (_sig != e) {
        _sig = e;
    }
}

double KeySig::mag() const
{
    const Staff* st = staff();
    return st ? st->mag(tick()) : 1.0;
}

void KeySig::addLayout(SymId sym, double x, int line)
{
    double d = 1.0;
    if (const Staff* st = staff()) {
        d = st->staffType(tick())->lineDistance().val();
    }
    KeySym ks;
    ks.sym = sym;
    ks.spos = QPointF(x, line * 0.5 * d);
    _sig.keySymbols().append(ks);
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

void KeySig::layoutSymbols(ClefType clef, Key prevKey, int naturalsStyle)
{
    const signed char* lines = ClefInfo::lines(clef);
    const int t1 = int(_sig.key());
    const int n1 = qBound(0, qAbs(t1), 7);

    // Naturals stand only for the accidentals of the previous key that the new one
    // does not repeat; with style 0 only a change to C major cancels.
    const int t2 = (t1 == 0 || naturalsStyle != 0) ? qBound(-7, int(prevKey), 7) : 0;
    unsigned naturals = 0;
    if (t2 != 0) {
        naturals = (1u << qAbs(t2)) - 1;
        if ((t1 > 0) == (t2 > 0)) {
            naturals &= ~((1u << n1) - 1);
        }
    }
    const int naturalLines = t2 > 0 ? 0 : 7;

    double x0 = 0.0;
    const bool naturalsFirst = naturals && (naturalsStyle == 1 || t1 * t2 < 0);
    if (naturalsFirst) {
        for (int i = 0; i < 7; ++i) {
            if (naturals & (1u << i)) {
                addLayout(SymId::accidentalNatural, x0, lines[naturalLines + i]);
                x0 += 1.0;
            }
        }
    }

    for (int i = n1 - 1; i >= 0; --i) {
        if (t1 > 0) {
            addLayout(SymId::accidentalSharp, x0 + i, lines[i]);
        } else {
            addLayout(SymId::accidentalFlat, x0 + i, lines[7 + i]);
        }
    }

    if (naturals && !naturalsFirst) {
        double x = n1 + x0;
        if (t1 > 0) {
            x += 0.15;
            // more room when the line after the last sharp lies above the next one
            if (lines[n1] < lines[n1 + 1]) {
                x += 0.2;
            }
        }
        for (int i = 0; i < 7; ++i) {
            if (naturals & (1u << i)) {
                addLayout(SymId::accidentalNatural, x, lines[naturalLines + i]);
                x += 1.0;
            }
        }
    }
}

Segment* KeySig::segment() const
{
    Element* p = parent();
    return p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p) : nullptr;
}

bool KeySig::isChange() const
{
    const Staff* st = staff();
    const Segment* seg = segment();
    return st && seg && seg->segmentType() == SegmentType::KeySig && st->currentKeyTick(tick()) == tick();
}

// The clef of a clef segment at this tick before the key signature, else the
// clef in force just before it.
ClefType KeySig::clefBefore() const
{
    const Fraction t = tick();
    if (const Segment* seg = segment()) {
        for (const Segment* s = seg->prev1(); s && s->tick() == t; s = s->prev1()) {
            // a header clef left from a line start the measure no longer is
            // shows nothing and may be of an older clef; a generated one
            // copies the clef in force, which may have changed since
            if (s->isType(SegmentType::HeaderClef | SegmentType::Clef) && s->enabled()) {
                const Element* e = s->element(track());
                if (e && e->type() == ElementType::CLEF && !(s->isType(SegmentType::HeaderClef) && e->generated())) {
                    return static_cast<const Clef*>(e)->clefType();
                }
            }
        }
    }
    return staff()->clef(t - Fraction::fromTicks(1));
}

// Whether naturals may cancel the previous key here: not in a palette, not at the
// start of the score or of a section.
bool KeySig::naturalsPossible() const
{
    const Segment* seg = segment();
    if (!seg || _hideNaturals || track() == -1 || !staff()) {
        return false;
    }
    if (const Measure* m = seg->measure()) {
        if (seg->tick() == m->tick()) {
            const Measure* pm = m->prevMeasure();
            if (!pm || pm->sectionBreak()) {
                return false;
            }
        }
    }
    return true;
}

void KeySig::layout()
{
    setbbox(QRectF());
    const double sp = spatium();

    if (!(_sig.custom() && !_sig.isAtonal())) {
        _sig.keySymbols().clear();
        const Staff* st = staff();
        const StaffType* stt = st ? st->staffType(tick()) : nullptr;
        if (stt && !stt->genKeysig()) {
            return;
        }
        const ClefType clef = st ? clefBefore() : ClefType::G;
        const Key prevKey = naturalsPossible() ? st->keySigEvent(tick() - Fraction::fromTicks(1)).key() : Key::C;
        layoutSymbols(clef, prevKey, score()->styleI(Sid::keySigNaturals));
        if (stt) {
            setPos(ipos().x(), stt->stepOffset() * 0.5 * sp);
        }
    }

    for (KeySym& ks : _sig.keySymbols()) {
        ks.pos = ks.spos * sp;
        addbbox(symBbox(ks.sym).translated(ks.pos));
    }
}

Shape KeySig::shape() const
{
    QRectF box(bbox());
    const Staff* st = staff();
    if (st && visible() && !flag(ElementFlag::NO_AUTOPLACE)) {
        const double sp = spatium();
        const double y = pos().y();
        box.setTop(std::min(box.top(), -sp - y));
        box.setBottom(std::max(box.bottom(), st->height() - y + sp));
    }
    return Shape(box);
}

void KeySig::draw(QPainter* painter) const
{
    painter->setPen(curColor());
    for (const KeySym& ks : _sig.keySymbols()) {
        drawSymbol(ks.sym, painter, ks.pos, 1.0);
    }
    // an atonal or empty custom key in a palette
    if (!parent() && (_sig.isAtonal() || _sig.custom()) && _sig.keySymbols().isEmpty()) {
        painter->setPen(Qt::gray);
        drawSymbol(SymId::timeSigX, painter, QPointF(-symWidth(SymId::timeSigX) * 0.5, 2.0 * spatium()), 1.0);
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

void KeySig::undoSetShowCourtesy(bool v)
{
    undoChangeProperty(Pid::SHOW_COURTESY, v);
}

void KeySig::undoSetMode(KeyMode v)
{
    undoChangeProperty(Pid::KEYSIG_MODE, int(v));
}

QVariant KeySig::getProperty(Pid id) const
{
    switch (id) {
    case Pid::KEY:
        return int(key());
    case Pid::SHOW_COURTESY:
        return showCourtesy();
    case Pid::KEYSIG_MODE:
        return int(mode());
    default:
        return Element::getProperty(id);
    }
}

bool KeySig::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::KEY:
        if (generated()) {
            return false;
        }
        setKey(Key(v.toInt()));
        break;
    case Pid::SHOW_COURTESY:
        if (generated()) {
            return false;
        }
        setShowCourtesy(v.toBool());
        break;
    case Pid::KEYSIG_MODE:
        if (generated()) {
            return false;
        }
        _sig.setMode(KeyMode(v.toInt()));
        // the staff's key change here carries the mode, which the layout
        // gives the key signature at the start of a system
        if (parent() && parent()->type() == ElementType::SEGMENT && staff()) {
            const Fraction t = static_cast<Segment*>(parent())->tick();
            if (staff()->currentKeyTick(t) == t) {
                staff()->setKey(t, _sig);
            }
        }
        break;
    default:
        if (!Element::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayoutAll();
    setGenerated(false);
    return true;
}

QVariant KeySig::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::KEY:
        return int(Key::INVALID);
    case Pid::SHOW_COURTESY:
        return true;
    case Pid::KEYSIG_MODE:
        return int(KeyMode::UNKNOWN);
    default:
        return Element::propertyDefault(id);
    }
}

QString KeySig::accessibleInfo() const
{
    const QString generic = userName();
    if (isAtonal()) {
        return QString("%1: %2").arg(generic, QCoreApplication::translate("Cantovia", keyNames[keyNameAtonal]));
    }
    if (isCustom()) {
        return QCoreApplication::translate("QObject", "%1: Custom").arg(generic);
    }
    const int idx = keyNameIndex(key());
    // an element still holding the invalid key has no name to say
    const QString name = idx < 0 ? QString::number(int(key())) : QCoreApplication::translate("Cantovia", keyNames[idx]);
    return QString("%1: %2").arg(generic, name);
}

Element* KeySig::nextSegmentElement()
{
    Segment* s = segment();
    return s ? s->firstInNextSegments(staffIdx()) : Element::nextSegmentElement();
}

Element* KeySig::prevSegmentElement()
{
    Segment* s = segment();
    return s ? s->lastInPrevSegments(staffIdx()) : Element::prevSegmentElement();
}

// ---------------------------------------------------------------------------
// file
// ---------------------------------------------------------------------------

SymId KeySig::convertFromOldId(int val)
{
    switch (val) {
    case 32: return SymId::accidentalSharp;
    case 33: return SymId::accidentalThreeQuarterTonesSharpArrowUp;
    case 34: return SymId::accidentalQuarterToneSharpArrowDown;
    case 36: return SymId::accidentalQuarterToneSharpStein;
    case 37: return SymId::accidentalBuyukMucennebSharp;
    case 38: return SymId::accidentalKomaSharp;
    case 39: return SymId::accidentalThreeQuarterTonesSharpStein;
    case 40: return SymId::accidentalNatural;
    case 41: return SymId::accidentalQuarterToneSharpNaturalArrowUp;
    case 42: return SymId::accidentalQuarterToneFlatNaturalArrowDown;
    case 44: return SymId::accidentalFlat;
    case 45: return SymId::accidentalQuarterToneFlatArrowUp;
    case 46: return SymId::accidentalThreeQuarterTonesFlatArrowDown;
    case 48: return SymId::accidentalBakiyeFlat;
    case 49: return SymId::accidentalBuyukMucennebFlat;
    case 50: return SymId::accidentalThreeQuarterTonesFlatZimmermann;
    case 51: return SymId::accidentalQuarterToneFlatStein;
    case 53: return SymId::accidentalDoubleFlat;
    case 55: return SymId::accidentalDoubleSharp;
    case 56: return SymId::accidentalSori;
    case 57: return SymId::accidentalKoron;
    default: return SymId::noSym;
    }
}

void KeySig::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperties(xml);
    if (_sig.isAtonal()) {
        xml.tag("custom", 1);
    } else if (_sig.custom()) {
        xml.tag("custom", 1);
        for (const KeySym& ks : _sig.keySymbols()) {
            xml.stag("KeySym");
            xml.tag("sym", Sym::id2name(ks.sym));
            xml.tag("pos", ks.spos);
            xml.etag();
        }
    } else {
        xml.tag(Pid::KEY, int(_sig.key()));
    }
    if (_sig.mode() != KeyMode::UNKNOWN) {
        xml.tag("mode", keyModeName(_sig.mode()));
    }
    if (!_showCourtesy) {
        xml.tag(Pid::SHOW_COURTESY, 0);
    }
    if (_sig.forInstrumentChange()) {
        xml.tag("forInstrumentChange", true);
    }
    xml.etag();
}

// Files of format 1.14 and older give a symbol by its old number or old name.
void KeySig::readKeySym(XmlReader& e)
{
    const bool old = score() && score()->cvcVersion() <= 114;
    KeySym ks;
    while (e.readNextStartElement()) {
        const QStringRef& tag(e.name());
        if (tag == "sym") {
            const QString val(e.readElementText());
            bool isNumber = false;
            const int n = val.toInt(&isNumber);
            if (isNumber) {
                ks.sym = old ? convertFromOldId(n) : Sym::toSymId(n);
            } else {
                ks.sym = old ? Sym::oldName2id(val) : Sym::name2id(val);
            }
        } else if (tag == "pos") {
            ks.spos = e.readPoint();
        } else {
            e.unknown();
        }
    }
    _sig.keySymbols().append(ks);
}

void KeySig::read(XmlReader& e)
{
    _sig = KeySigEvent();
    int subtype = 0;

    while (e.readNextStartElement()) {
        const QStringRef& tag(e.name());
        if (tag == "KeySym") {
            readKeySym(e);
        } else if (tag == "showCourtesySig") {
            _showCourtesy = e.readInt();
        } else if (tag == "showNaturals" || tag == "natural") {
            e.readInt();
        } else if (tag == "accidental") {
            _sig.setKey(Key(e.readInt()));
        } else if (tag == "custom") {
            e.readInt();
            _sig.setKey(Key::C);
            _sig.setCustom(true);
        } else if (tag == "mode") {
            _sig.setMode(keyModeFromName(e.readElementText()));
        } else if (tag == "subtype") {
            subtype = e.readInt();
        } else if (tag == "forInstrumentChange") {
            _sig.setForInstrumentChange(e.readBool());
        } else if (!readProperties(e)) {
            e.unknown();
        }
    }
    if (_sig.key() == Key::INVALID) {
        _sig.initFromSubtype(subtype);
    }
    if (_sig.custom() && _sig.keySymbols().isEmpty()) {
        _sig.setMode(KeyMode::NONE);
    }
}

bool KeySig::acceptDrop(EditData& data) const
{
    return data.dropElement && data.dropElement->type() == ElementType::KEY_SIG;
}

Element* KeySig::drop(EditData& data)
{
    KeySig* ks = static_cast<KeySig*>(data.dropElement);
    const KeySigEvent k = ks->keySigEvent();
    delete ks;
    data.dropElement = nullptr;
    if (data.modifiers & Qt::ControlModifier) {
        if (k != keySigEvent()) {
            score()->undoChangeKeySig(staff(), tick(), k);
        }
    } else {
        for (Staff* st : score()->masterScore()->staves()) {
            score()->undoChangeKeySig(st, tick(), k);
        }
    }
    return this;
}

}  // namespace Cv
