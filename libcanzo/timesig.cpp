/*
 * Stores a time signature with its kind, custom texts, stretch and beam groups, and moves them
 * between file, property system and fields. Custom texts belong to the NORMAL kind alone, and
 * their setters drop them for the symbol kinds, so the kind has to be set before the texts.
 * Reading gathers all elements first and then settles what depends on several of them: the sum of
 * old numerators, the reduced stretch and the texts of early 3.x files.
 */
#include "timesig.h"

#include "masterscore.h"
#include "score.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle timesigStyle {
    { Sid::timesigScale, Pid::SCALE },
};

}  // namespace

TimeSig::TimeSig(Score* s)
    : Element(s)
{
    // The scale is tied to the score's style, so the style table is set up only when there is a
    // score.
    if (s) {
        initElementStyle(&timesigStyle);
    }
}

void TimeSig::setSig(const Fraction& f, TimeSigType st)
{
    _sig = f;
    _timeSigType = st;
    // Custom texts described the previous signature; a caller that wants its own texts must set
    // them after this call.
    _numeratorString.clear();
    _denominatorString.clear();
}

void TimeSig::setNumeratorString(const QString& s)
{
    // For a symbol kind the text is ignored without notice, and whatever was stored stays.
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

void TimeSig::setFrom(const TimeSig* ts)
{
    // Copies the fields directly, so the texts arrive whatever the kind is. The scale and the
    // courtesy flag keep their own values. ts must not be null.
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
    // A stretch of equal terms, such as 1/1, is left out, and a reader then keeps the 1/1 a new
    // signature starts with.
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

void TimeSig::read(XmlReader& e)
{
    // the numbers of the oldest files: numerators added up over one denominator
    int n1 = 0;
    int n2 = 0;
    int n3 = 0;
    int n4 = 0;
    // Numerators that do not occur stay 0 and so add nothing to the sum.
    int den = 0;
    bool old = false;

    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "sigN") {
            _sig.setNumerator(e.readInt());
        } else if (tag == "sigD") {
            int i = e.readInt();
            // The sign is moved to the numerator so that the denominator stays positive: sigN 3
            // and sigD -4 give -3/4. This relies on sigN coming first, as write() puts it; a later
            // sigN would overwrite the sign.
            if (i < 0) {
                _sig.setNumerator(-_sig.numerator());
                i = -i;
            }
            _sig.setDenominator(i);
        } else if (tag == "stretchN") {
            _stretch.setNumerator(e.readInt());
        } else if (tag == "stretchD") {
            int i = e.readInt();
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
            // Read into a fresh object, so the groups of the file replace the present ones instead
            // of adding to them.
            Groups g;
            g.read(e);
            _groups = g;
        } else if (tag == "showCourtesySig") {
            _showCourtesySig = e.readInt() != 0;
        } else if (tag == "subtype") {
            const int i = e.readInt();
            // Above 114 the number is the enum value itself. Up to 114 it is a code, and a code
            // not listed here becomes NORMAL.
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
        // With nom1 = 3, nom2 = 2 and den = 8 the signature becomes 5/8. Once one of the old tags
        // was seen, this replaces whatever sigN and sigD gave. Unlike the stretch below, the
        // signature is not reduced, since 6/8 is a different metre from 3/4.
        const int n = n1 + n2 + n3 + n4;
        _sig = den < 0 ? Fraction(-n, -den) : Fraction(n, den);
    }
    // a stretch of 0/0 cannot be reduced; it stands for no stretch
    _stretch = (_stretch.numerator() == 0 && _stretch.denominator() == 0) ? Fraction(1, 1) : _stretch.reduced();

    // Early 3.x versions stored a plain number as a custom numerator text.
    const QString version = masterScore() ? masterScore()->programVersion() : QString();
    // Applies only when a numerator text stands without a denominator text; without a master score
    // the version is empty and the texts stay as read.
    if (!version.isEmpty() && version >= QLatin1String("3.0") && version < QLatin1String("3.5")
        && _timeSigType == TimeSigType::NORMAL && !_numeratorString.isEmpty() && _denominatorString.isEmpty()) {
        // In 4/4 a text of "4" says nothing new and is cleared, so the plain number is used. A
        // text of "3+1" is kept and gets "4" as its denominator text, so that both halves are
        // custom.
        if (_numeratorString == QString::number(_sig.numerator())) {
            _numeratorString.clear();
        } else {
            _denominatorString = QString::number(_sig.denominator());
        }
    }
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

bool TimeSig::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SHOW_COURTESY:
        // A generated signature refuses this property before anything changes; other properties
        // turn it into an ordinary one below.
        if (generated()) {
            return false;
        }
        _showCourtesySig = v.toBool();
        break;
    case Pid::SCALE:
        _scale = v.toSizeF();
        break;
    case Pid::TEXT_N:
        // Goes through the setter, so for a symbol kind the text is dropped although the call
        // still returns true.
        setNumeratorString(v.toString());
        break;
    case Pid::TEXT_D:
        setDenominatorString(v.toString());
        break;
    case Pid::GROUPS:
        _groups = v.value<Groups>();
        break;
    case Pid::TIMESIG:
        setSig(v.value<Fraction>());
        break;
    case Pid::TIMESIG_GLOBAL:
        setGlobalSig(v.value<Fraction>());
        break;
    case Pid::TIMESIG_STRETCH:
        _stretch = v.value<Fraction>();
        break;
    case Pid::TIMESIG_TYPE:
        _timeSigType = TimeSigType(v.toInt());
        break;
    default:
        return Element::setProperty(id, v);
    }
    // An accepted change lays out the whole score again and makes the signature count as no longer
    // generated. Properties passed on to Element return earlier and skip both steps.
    triggerLayoutAll();
    setGenerated(false);
    return true;
}

QVariant TimeSig::propertyDefault(Pid id) const
{
    // SCALE, GROUPS and TIMESIG_STRETCH have no case here and get their default from Element.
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
    // A fraction is stored as two elements, so both tags lead to the same property.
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
