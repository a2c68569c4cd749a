/*
 * Draws a bagpipe embellishment as a row of small stemmed notes, a single one with a flag and
 * several joined by three beams. The element stores just a row number of the embellishment table;
 * getNoteList turns that row's text into indices of the chanter scale, and both layout and draw
 * start from this list. The two share the helper structs for their measures, so a change of
 * spacing or stem height there reaches the box and the picture alike.
 */
#include "bagpipeembellishment.h"

#include <QPainter>

#include "model/score.h"
#include "symbols/scorefont.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// The position of a row is the index that getNoteList returns, and the row count has to match
// bagpipeNoteCount. The line counts half spaces down from the top staff line: LG at 6 lies three
// spaces below it, HA at -2 one space above.
const BagpipeNoteInfo BagpipeEmbellishment::BagpipeNoteInfoList[] = {
    { "LG", 6, 65 }, { "LA", 5, 67 }, { "B", 4, 69 }, { "C", 3, 71 }, { "D", 2, 72 },
    { "E", 1, 74 }, { "F", 0, 76 }, { "HG", -1, 77 }, { "HA", -2, 79 },
};

namespace {

constexpr int bagpipeNoteCount = 9;

// The horizontal drawing values of one element.
struct BagpipeDrawingX {
    double w0;      // the head's width
    double hw;      // the head width used for placing
    double step;    // from note to note
    double lw;      // the stroke width
    double xl;      // the first stem
    double xc;      // the flag's correction
    double glyphMag;

    BagpipeDrawingX(const Element* e, int nn)
    {
        const double s = e->score()->spatium();
        glyphMag = 0.75 * e->magS();
        w0 = e->score()->scoreFont()->bbox(SymId::noteheadBlack, glyphMag).width();
        hw = 1.2 * w0;
        step = 1.6 * w0;
        lw = 0.1 * s;
        // Keeps the middle of the row at half a head width however many notes there are. One note
        // stands at 0.5 w0; three stand at -1.1, 0.5 and 2.1 w0.
        xl = (1.0 - 1.6 * (nn - 1)) * w0 / 2.0;
        xc = 0.1 * s;
    }
};

// The vertical drawing values of one note on line l.
struct BagpipeDrawingY {
    double y1b;     // the top of beamed stems
    double y1f;     // the top of a flagged stem
    double y2;      // the head
    double yc;      // the flag's correction
    double bw;      // the beam thickness

    BagpipeDrawingY(double s, int l)
        : y1b(-8.0 * s / 2.0), y1f((l - 6) * s / 2.0), y2(l * s / 2.0), yc(0.8 * s), bw(0.3 * s) {}
};

}  // namespace

BagpipeEmbellishment::BagpipeEmbellishment(Score* s)
    : Element(s)
{
}

std::vector<int> BagpipeEmbellishment::getNoteList() const
{
    std::vector<int> l;
    // read and setEmbelType take any number, so the range is checked here before the table is
    // indexed.
    if (_embelType < 0 || _embelType >= nEmbellishments()) {
        return l;
    }
    const QStringList words = QString(BagpipeEmbellishmentList[_embelType].notes).split(' ', Qt::SkipEmptyParts);
    for (const QString& w : words) {
        // The text "LG D" gives 0 and 4. A word that is not in the scale is left out, and a
        // repeated note is listed again.
        for (int i = 0; i < bagpipeNoteCount; ++i) {
            if (w == QLatin1String(BagpipeNoteInfoList[i].name)) {
                l.push_back(i);
                break;
            }
        }
    }
    return l;
}

void BagpipeEmbellishment::layout()
{
    const std::vector<int> notes = getNoteList();
    const int nn = int(notes.size());
    const BagpipeDrawingX dx(this, nn);
    const double s = score()->spatium();
    // addbbox extends the present box, so the one from an earlier layout has to go first. With no
    // notes the box stays empty.
    setbbox(QRectF());
    double x = dx.xl;
    for (int n : notes) {
        const int l = BagpipeNoteInfoList[n].line;
        const BagpipeDrawingY dy(s, l);
        const QRectF head = score()->scoreFont()->bbox(SymId::noteheadBlack, dx.glyphMag);
        addbbox(head.translated(x - dx.lw * 0.5 - dx.hw, dy.y2));
        addbbox(QRectF(x - dx.lw * 0.5 - dx.hw, dy.y1b, dx.lw, dy.y2 - dy.y1b));
        if (nn == 1) {
            const QRectF flag = score()->scoreFont()->bbox(SymId::flag32ndUp, dx.glyphMag);
            addbbox(flag.translated(x + dx.lw * 0.5, dy.y1f + dy.yc));
        }
        if (l == -2) {
            addbbox(QRectF(x - dx.hw * 1.5 - dx.lw * 0.5, dy.y2 - dx.lw * 2, dx.hw * 2, dx.lw));
        }
        x += dx.step;
    }
}

void BagpipeEmbellishment::draw(QPainter* painter) const
{
    const std::vector<int> notes = getNoteList();
    const int nn = int(notes.size());
    if (nn == 0) {
        return;
    }
    const BagpipeDrawingX dx(this, nn);
    const double s = score()->spatium();
    const QColor c = curColor();
    painter->setPen(QPen(c, dx.lw, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    double x = dx.xl;
    for (int n : notes) {
        const int l = BagpipeNoteInfoList[n].line;
        const BagpipeDrawingY dy(s, l);
        drawSymbol(SymId::noteheadBlack, painter, QPointF(x - dx.hw, dy.y2), 1.0);
        const double stemX = x - dx.lw * 0.5;
        if (nn == 1) {
            painter->drawLine(QLineF(stemX, dy.y1f, stemX, dy.y2));
            drawSymbol(SymId::flag32ndUp, painter, QPointF(stemX + dx.xc, dy.y1f + dy.yc), 1.0);
        } else {
            painter->drawLine(QLineF(stemX, dy.y1b, stemX, dy.y2));
        }
        // Just HA, one space above the staff, needs a ledger line; HG at -1 sits directly on top
        // of the upper staff line.
        if (l == -2) {
            painter->drawLine(QLineF(x - dx.hw * 1.5 - dx.lw * 0.5, dy.y2, x + dx.hw * 0.5 - dx.lw * 0.5, dy.y2));
        }
        x += dx.step;
    }
    if (nn > 1) {
        const BagpipeDrawingY dy(s, 0);
        painter->setPen(QPen(c, dy.bw, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        const double x1 = dx.xl - dx.lw * 0.5;
        const double x2 = dx.xl + (nn - 1) * dx.step - dx.lw * 0.5;
        // The beams lie two thirds of a space apart, at -4 s, -3.33 s and -2.67 s, and run from
        // the first stem to the last.
        for (double y : { dy.y1b, dy.y1b + s / 1.5, dy.y1b + 2 * s / 1.5 }) {
            painter->drawLine(QLineF(x1, y, x2, y));
        }
    }
}

void BagpipeEmbellishment::write(XmlWriter& xml) const
{
    xml.stag(this);
    xml.tag("subtype", _embelType);
    xml.etag();
}

void BagpipeEmbellishment::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() == "subtype") {
            _embelType = e.readInt();
        } else {
            e.unknown();
        }
    }
}

}  // namespace Cv
