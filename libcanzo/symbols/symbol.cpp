/*
 * Measures, aligns, draws and stores one symbol as a score element. A set _scoreFont supplies both
 * the box in layout() and the glyph in draw(); when it is null, symBbox() and drawSymbol() do so
 * instead. The XML holds the glyph name rather than the number, and read() turns it back into an
 * id.
 */
#include "symbol.h"

#include <QPainter>

#include "core/canzo.h"
#include "model/score.h"
#include "scorefont.h"
#include "model/segment.h"
#include "sym.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

Symbol::Symbol(Score* s, ElementFlags f)
    : BSymbol(s, f)
{
}

QString Symbol::symName() const
{
    return QString(Sym::id2name(_sym));
}

Segment* Symbol::segment() const
{
    // The cast is made only after the type check; a missing parent or one of another type gives
    // null.
    Element* p = parent();
    return p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p) : nullptr;
}

QVariant Symbol::getProperty(Pid id) const
{
    if (id == Pid::SYMBOL) {
        return int(_sym);
    }
    return BSymbol::getProperty(id);
}

// The symbol is stored and the base still gets the Pid, which it does not know.
bool Symbol::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::SYMBOL) {
        bool ok = false;
        const int n = v.toInt(&ok);
        // A value that does not convert to int, or a number outside the symbol range such as -1,
        // becomes noSym.
        _sym = ok ? Sym::toSymId(n) : SymId::noSym;
    }
    return BSymbol::setProperty(id, v);
}

void Symbol::layout()
{
    // The box must be set first, since the width and height used for alignment come from it.
    setbbox(_scoreFont ? _scoreFont->bbox(_sym, magS()) : symBbox(_sym));
    const double w = width();
    const double h = height();
    const Align a = align();
    double x = 0.0;
    double y = 0.0;
    // The first matching flag wins; a height of 10 gives y = -10 for BOTTOM and -5 for VCENTER,
    // and no flag leaves 0.
    if (!!(a & Align::BOTTOM)) {
        y = -h;
    } else if (!!(a & Align::VCENTER)) {
        y = -h * 0.5;
    } else if (!!(a & Align::BASELINE)) {
        y = -baseLine();
    }
    if (!!(a & Align::RIGHT)) {
        x = -w;
    } else if (!!(a & Align::HCENTER)) {
        x = -w * 0.5;
    }
    setPos(x, y);
    BSymbol::layout();
}

void Symbol::draw(QPainter* p) const
{
    p->setPen(curColor());
    if (_scoreFont) {
        _scoreFont->draw(_sym, p, magS(), QPointF());
    } else {
        drawSymbol(_sym, p, QPointF(), 1.0);
    }
}

void Symbol::write(XmlWriter& xml) const
{
    xml.stag(this);
    xml.tag("name", symName());
    if (_scoreFont) {
        xml.tag("font", _scoreFont->name());
    }
    BSymbol::writeProperties(xml);
    xml.etag();
}

// A "font" before "name" is lost: the name clears the font.
void Symbol::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "name") {
            const QString val(e.readElementText());
            SymId id = Sym::name2id(val);
            // The name noSym is a valid entry, so it must not fall through to the search by user
            // name.
            if (id == SymId::noSym && val != "noSym") {
                id = Sym::userName2id(val);
            }
            setSym(id, nullptr);
        } else if (tag == "font") {
            _scoreFont = ScoreFont::fontFactory(e.readElementText());
        } else if (tag == "small" || tag == "subtype") {
            e.skipCurrentElement();
        } else if (!BSymbol::readProperties(e)) {
            e.unknown();
        }
    }
    // Any position set while reading is dropped, as layout() derives it from the alignment.
    setPos(QPointF());
}

}  // namespace Cv
