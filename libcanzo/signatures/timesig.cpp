/*
 * Keeps a time signature and turns it into glyphs, file elements and properties. layout picks
 * either one symbol or two rows of digits and stores glyphs, positions and bounding box; draw and
 * shape work from those results, so a change shows only after a new layout. Order matters when
 * setting values, since the kind decides whether the text setters accept anything and setSig
 * clears the texts. Signature and stretch are stored, while the global signature is computed from
 * them.
 */
#include "timesig.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "model/masterscore.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "layout/shape.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "core/utils.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle timesigStyle {
    { Sid::timesigScale, Pid::SCALE },
};

}  // namespace

TimeSig::TimeSig(Score* s)
    : Element(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    // Without a score the style is not applied, so _scale keeps its 1.0 by 1.0.
    if (s) {
        initElementStyle(&timesigStyle);
    }
}

bool TimeSig::operator==(const TimeSig& ts) const
{
    // Courtesy flag, scale and large parentheses do not take part: two signatures that differ only
    // there are equal.
    return _sig.identical(ts._sig) && _stretch == ts._stretch && _timeSigType == ts._timeSigType
           && _numeratorString == ts._numeratorString && _denominatorString == ts._denominatorString
           && _groups == ts._groups;
}

// Everything tied to the old signature goes, so texts and large parentheses must be set after this
// call. With a symbol kind the text setters then do nothing.
void TimeSig::setSig(const Fraction& f, TimeSigType st)
{
    _sig = f;
    _timeSigType = st;
    _largeParentheses = false;
    _numeratorString.clear();
    _denominatorString.clear();
}

void TimeSig::setNumeratorString(const QString& s)
{
    if (_timeSigType == TimeSigType::NORMAL) {
        _numeratorString = s;
    }
}

void TimeSig::setDenominatorString(const QString& s)
{
    if (_timeSigType == TimeSigType::NORMAL) {
        _denominatorString = s;
    }
}

// The courtesy flag, scale and large parentheses of this element stay as they are. Assigning the
// texts directly avoids the setters' test of the kind.
void TimeSig::setFrom(const TimeSig* ts)
{
    _timeSigType = ts->_timeSigType;
    _numeratorString = ts->_numeratorString;
    _denominatorString = ts->_denominatorString;
    _sig = ts->_sig;
    _stretch = ts->_stretch;
    _groups = ts->_groups;
}

// The kind comes before the texts, so that a reader drops the texts of a symbol.
void TimeSig::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperty(xml, Pid::TIMESIG_TYPE);
    Element::writeProperties(xml);
    xml.tag("sigN", _sig.numerator());
    xml.tag("sigD", _sig.denominator());
    if (_stretch.numerator() != _stretch.denominator()) {
        xml.tag("stretchN", _stretch.numerator());
        xml.tag("stretchD", _stretch.denominator());
    }
    writeProperty(xml, Pid::TEXT_N);
    writeProperty(xml, Pid::TEXT_D);
    if (!_groups.empty()) {
        _groups.write(xml);
    }
    writeProperty(xml, Pid::SHOW_COURTESY);
    writeProperty(xml, Pid::SCALE);
    xml.etag();
}

bool TimeSig::isDenominator(int d)
{
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64, so
    // 96 fails.
    return d >= 1 && d <= maxDenominator && (d & (d - 1)) == 0;
}

// Takes the elements in file order, then settles what needs all of them: the old summed
// numerators, the reduced stretch and the texts of early 3.x files. A refused number leaves _sig
// untouched.
void TimeSig::read(XmlReader& e)
{
    // the numbers of the oldest files: numerators added up over one denominator
    int n1 = 0;
    int n2 = 0;
    int n3 = 0;
    int n4 = 0;
    int den = 0;
    bool old = false;

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "sigN") {
            const int n = e.readInt();
            if (n < 1 || n > maxNumerator) {
                e.refuse("TimeSig sigN", n);
            } else {
                _sig.setNumerator(n);
            }
        } else if (tag == "sigD") {
            const int d = e.readInt();
            if (!isDenominator(d)) {
                e.refuse("TimeSig sigD", d);
            } else {
                _sig.setDenominator(d);
            }
        } else if (tag == "stretchN") {
            const int i = e.readInt();
            if (e.inBounds("TimeSig stretchN", i, -maxNumerator, maxNumerator)) {
                _stretch.setNumerator(i);
            }
        } else if (tag == "stretchD") {
            int i = e.readInt();
            if (!e.inBounds("TimeSig stretchD", i, -maxNumerator, maxNumerator)) {
                continue;
            }
            // Keeps the denominator positive by moving the sign to the numerator, which write puts
            // first: 3 over -2 becomes -3 over 2.
            if (i < 0) {
                _stretch.setNumerator(-_stretch.numerator());
                i = -i;
            }
            _stretch.setDenominator(i);
        } else if (tag == "textN") {
            setNumeratorString(e.readElementText());
        } else if (tag == "textD") {
            setDenominatorString(e.readElementText());
        } else if (tag == "Groups") {
            Groups g;
            g.read(e);
            _groups = g;
        } else if (tag == "showCourtesySig") {
            _showCourtesySig = e.readInt() != 0;
        } else if (tag == "subtype") {
            const int i = e.readInt();
            // Scores up to version 114 use other codes than the enum; a code not listed here reads
            // as plain numbers.
            if (score()->cvcVersion() > 114) {
                _timeSigType = TimeSigType(i);
            } else if (i == 0x40000104) {
                _timeSigType = TimeSigType::FOUR_FOUR;
            } else if (i == 0x40002084) {
                _timeSigType = TimeSigType::ALLA_BREVE;
            } else {
                _timeSigType = TimeSigType::NORMAL;
            }
        } else if (tag == "den") {
            old = true;
            den = e.readInt();
        } else if (tag == "nom1") {
            old = true;
            n1 = e.readInt();
        } else if (tag == "nom2") {
            old = true;
            n2 = e.readInt();
        } else if (tag == "nom3") {
            old = true;
            n3 = e.readInt();
        } else if (tag == "nom4") {
            old = true;
            n4 = e.readInt();
        } else if (!readStyledProperty(e, tag) && !Element::readProperties(e)) {
            e.unknown();
        }
    }
    if (old) {
        // Summed in 64 bits because four ints from a file can overflow an int. nom1 3 and nom2 2
        // over den 8 give 5/8; absent numerators count as 0.
        const qint64 n = qint64(n1) + n2 + n3 + n4;
        if (n < 1 || n > maxNumerator) {
            e.refuse("TimeSig nom", n);
        } else if (!isDenominator(den)) {
            e.refuse("TimeSig den", den);
        } else {
            _sig = Fraction(int(n), den);
        }
    }
    // a stretch with a zero term cannot be reduced; it stands for no stretch
    if (_stretch.numerator() == 0 || _stretch.denominator() == 0) {
        if (!(_stretch.numerator() == 0 && _stretch.denominator() == 0)) {
            qWarning("TimeSig: stretch %d/%d read as 1/1", _stretch.numerator(), _stretch.denominator());
        }
        _stretch = Fraction(1, 1);
    } else {
        _stretch = _stretch.reduced();
    }

    // Early 3.x versions stored a plain number as a custom numerator text.
    const QString version = masterScore() ? masterScore()->programVersion() : QString();
    if (!version.isEmpty() && version >= QLatin1String("3.0") && version < QLatin1String("3.5")
        && _timeSigType == TimeSigType::NORMAL && !_numeratorString.isEmpty() && _denominatorString.isEmpty()) {
        // With a numerator text present, layout takes the denominator from its text alone, so an
        // empty one would drop the lower number. In 4/4 the text "4" is just the number and is
        // cleared; in 5/8 the text "3+2" stays and the denominator text becomes "8".
        if (_numeratorString == QString::number(_sig.numerator())) {
            _numeratorString.clear();
        } else {
            _denominatorString = QString::number(_sig.denominator());
        }
    }
}

double TimeSig::mag() const
{
    const Staff* st = staff();
    return st ? st->mag(tick()) : 1.0;
}

namespace {

// noSym tells layout to set numbers, which also covers a value outside the enum.
SymId timeSigSymbol(TimeSigType t)
{
    switch (t) {
    case TimeSigType::FOUR_FOUR:  return SymId::timeSigCommon;
    case TimeSigType::ALLA_BREVE: return SymId::timeSigCutCommon;
    case TimeSigType::CUT_BACH:   return SymId::timeSigCut2;
    case TimeSigType::CUT_TRIPLE: return SymId::timeSigCut3;
    default:                      return SymId::noSym;
    }
}

// A note shown in place of the beat type.
bool isBeatNote(SymId id)
{
    switch (id) {
    case SymId::noteDoubleWhole:
    case SymId::noteWhole:
    case SymId::noteHalfDown:
    case SymId::noteQuarterDown:
    case SymId::note8thDown:
    case SymId::note16thDown:
    case SymId::note32ndDown:
    case SymId::note64thDown:
    case SymId::note128thDown:
        return true;
    default:
        return false;
    }
}

}  // namespace

void TimeSig::layout()
{
    // Cleared first, because the early return for a staff that shows no time signatures must leave
    // no old glyphs, positions or box behind.
    setPos(0.0, 0.0);
    setbbox(QRectF());
    _pz = QPointF();
    _pn = QPointF();
    _pointLargeLeftParen = QPointF();
    _pointLargeRightParen = QPointF();
    _ns.clear();
    _ds.clear();

    const double sp = spatium();
    const Staff* st = staff();
    if (st && !st->staffTypeForElement(this)->genTimesig()) {
        return;
    }
    // Without a staff, five lines at normal distance are assumed. yOff is then the middle line: (5
    // - 1) * 0.5 gives 2 spaces below the top line.
    const int lines = st ? st->lines(tick()) : 5;
    const double lineDist = st ? st->lineDistance(tick()) : 1.0;
    const double yOff = (lines - 1) * sp * 0.5 * lineDist;

    const SymId sym = timeSigSymbol(_timeSigType);
    if (sym != SymId::noSym) {
        _pz = QPointF(0.0, yOff);
        _ns.push_back(sym);
        setbbox(symBbox(sym).translated(_pz));
        return;
    }

    // A numerator text without a denominator text makes _ds empty, giving a single number; a
    // denominator text alone still goes with the number of _sig above it.
    if (!_numeratorString.isEmpty()) {
        _ns = toTimeSigString(_numeratorString);
        _ds = toTimeSigString(_denominatorString);
    } else {
        _ns = toTimeSigString(QString::number(_sig.numerator()));
        _ds = toTimeSigString(_denominatorString.isEmpty() ? QString::number(_sig.denominator())
                                                           : _denominatorString);
    }
    const double m = magS();
    const QSizeF size(_scale.width() * m, _scale.height() * m);
    const ScoreFont* font = score()->scoreFont();
    const QRectF numRect = font->bbox(_ns, size);
    const QRectF denRect = font->bbox(_ds, size);
    const double numW = numRect.width();
    const double numH = numRect.height();
    const double denW = denRect.width();
    const double denH = denRect.height();

    // on a staff with an even number of lines the numbers keep off the middle line
    const double displ = (lines & 1) ? 0.0 : 0.05 * sp;
    // Each row of digits is centred half its height off the middle line: with digits 2 spaces tall
    // on five lines the numerator stands at 1 space and the denominator at 3. A missing
    // denominator has no width and lets the numerator sit on the middle line itself.
    const double yNum = denW < 0.01 ? yOff : yOff - (numH * 0.5 + displ);
    // numbers stand centred on their line, a note below the middle line from its head down
    const double yDen = std::any_of(_ds.begin(), _ds.end(), isBeatNote) ? yOff + displ - denRect.top()
                                                                       : yOff + displ + denH * 0.5;
    // The wider row starts at 0 and the narrower one is centred against it: widths 30 and 16 for
    // 12/8 put the denominator at x 7.
    if (numW >= denW) {
        _pz = QPointF(0.0, yNum);
        _pn = QPointF((numW - denW) * 0.5, yDen);
    } else {
        _pz = QPointF((denW - numW) * 0.5, yNum);
        _pn = QPointF(0.0, yDen);
    }
    const double parenY = std::trunc(yOff * 0.5 + sp);
    _pointLargeLeftParen = QPointF(-sp, parenY);
    _pointLargeRightParen = QPointF(std::trunc(std::max(numW, denW)) + sp, parenY);

    QRectF box = numRect.translated(_pz).united(denRect.translated(_pn));
    // The box takes in the parentheses as well, so that shape reserves room for them. The flag
    // must be set before layout for that.
    if (_largeParentheses) {
        for (const QPointF& p : { _pointLargeLeftParen, _pointLargeRightParen }) {
            box |= QRectF(std::trunc(p.x()), std::trunc(p.y() - denH), std::trunc(sp * 0.5),
                          std::trunc(numH + denH));
        }
    }
    setbbox(box);
}

void TimeSig::draw(QPainter* painter) const
{
    const Staff* st = staff();
    if (st && !st->staffType(tick())->genTimesig()) {
        return;
    }
    painter->setPen(curColor());
    drawSymbols(_ns, painter, _pz, _scale);
    drawSymbols(_ds, painter, _pn, _scale);
    if (_largeParentheses) {
        drawSymbol(SymId::timeSigParensLeft, painter, _pointLargeLeftParen, _scale.width());
        drawSymbol(SymId::timeSigParensRight, painter, _pointLargeRightParen, _scale.width());
    }
}

Shape TimeSig::shape() const
{
    QRectF box(bbox());
    const Staff* st = staff();
    // Staff coordinates become the element's own by subtracting y: at y 0 the box reaches up to
    // -sp, at y 2 * sp up to -3 * sp. Taller glyphs keep their extent, and a hidden or manually
    // placed signature keeps the plain glyph box.
    if (st && visible() && autoplace()) {
        const double sp = spatium();
        const double y = pos().y();
        box.setTop(std::min(box.top(), -sp - y));
        box.setBottom(std::max(box.bottom(), st->height() + sp - y));
    }
    return Shape(box);
}

QVariant TimeSig::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SHOW_COURTESY:   return _showCourtesySig;
    case Pid::SCALE:           return _scale;
    case Pid::TEXT_N:          return _numeratorString;
    case Pid::TEXT_D:          return _denominatorString;
    case Pid::GROUPS:          return QVariant::fromValue(_groups);
    case Pid::TIMESIG:         return QVariant::fromValue(_sig);
    case Pid::TIMESIG_GLOBAL:  return QVariant::fromValue(globalSig());
    case Pid::TIMESIG_STRETCH: return QVariant::fromValue(_stretch);
    case Pid::TIMESIG_TYPE:    return int(_timeSigType);
    default:                   return Element::getProperty(id);
    }
}

// Values handled here trigger a full layout and clear the generated flag; a refused value returns
// false first and changes nothing.
bool TimeSig::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SHOW_COURTESY:
        if (generated()) {
            return false;
        }
        _showCourtesySig = v.toBool();
        break;
    case Pid::SCALE:
        _scale = v.toSizeF();
        break;
    // set whatever the type: a change of type and texts in one step is
    // undone in reverse order, the type last
    case Pid::TEXT_N:
        _numeratorString = v.toString();
        break;
    case Pid::TEXT_D:
        _denominatorString = v.toString();
        break;
    case Pid::GROUPS:
        _groups = v.value<Groups>();
        break;
    case Pid::TIMESIG:
        if (v.value<Fraction>().denominator() == 0) {
            return false;
        }
        // setSig without a kind resets it to NORMAL and clears the texts, so when several
        // properties are set, TIMESIG comes before TIMESIG_TYPE and the texts.
        setSig(v.value<Fraction>());
        break;
    case Pid::TIMESIG_GLOBAL:
    case Pid::TIMESIG_STRETCH: {
        // Zero terms are refused since f divides in setGlobalSig and the stretch divides in
        // globalSig. Global 2/4 under a local 3/4 stores the stretch 3/2 and reads back reduced,
        // as 1/2. The current _sig enters the result, so TIMESIG has to be set first.
        const Fraction f = v.value<Fraction>();
        if (f.numerator() == 0 || f.denominator() == 0) {
            return false;
        }
        if (id == Pid::TIMESIG_GLOBAL) {
            setGlobalSig(f);
        } else {
            _stretch = f;
        }
        break;
    }
    case Pid::TIMESIG_TYPE:
        _timeSigType = TimeSigType(v.toInt());
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayoutAll();
    setGenerated(false);
    return true;
}

QVariant TimeSig::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SHOW_COURTESY:  return true;
    case Pid::TEXT_N:
    case Pid::TEXT_D:         return QString();
    case Pid::TIMESIG:        return QVariant::fromValue(Fraction(4, 4));
    case Pid::TIMESIG_GLOBAL: return QVariant::fromValue(Fraction(1, 1));
    case Pid::TIMESIG_TYPE:   return 0;
    default:                  return Element::propertyDefault(id);
    }
}

Pid TimeSig::propertyId(const QStringRef& name) const
{
    if (name == "subtype") {
        return Pid::TIMESIG_TYPE;
    }
    // Both file elements of a fraction lead to the one property that holds it whole.
    if (name == "sigN" || name == "sigD") {
        return Pid::TIMESIG;
    }
    if (name == "stretchN" || name == "stretchD") {
        return Pid::TIMESIG_STRETCH;
    }
    if (name == "Groups") {
        return Pid::GROUPS;
    }
    return Element::propertyId(name);
}

}  // namespace Cv
