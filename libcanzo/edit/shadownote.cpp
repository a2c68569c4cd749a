// The note-input preview draws everything itself from symbols and lines, in
// a light colour of the input voice; its box reserves room for a full stem
// and flag, the dots and the ledger lines.

#include "shadownote.h"

#include <algorithm>

#include <QLineF>
#include <QPainter>
#include <QPen>

#include "notes/accidental.h"
#include "core/canzo.h"
#include "notes/rest.h"
#include "model/score.h"
#include "style/style.h"

namespace Cv {

namespace {

// Lines beyond this take no ledger lines (the default line lies there).
constexpr int LEDGER_LIMIT = 99;

}  // namespace

ShadowNote::ShadowNote(Score* s)
    : Element(s, ElementFlag::NOTHING)
{
}

// The values are only stored here. The box depends on them and on the line, so layout() has to run
// again after either changes. A noSym head makes the preview invalid, and then nothing is drawn.
void ShadowNote::setState(SymId noteSymbol, int voice, const TDuration& duration, bool rest)
{
    _noteheadSymbol = noteSymbol;
    _voice = voice;
    _duration = duration;
    _rest = rest;
}

bool ShadowNote::computeUp() const
{
    if (_voice % 4 != 0) {
        return _voice % 4 == 2;
    }
    return _line > 4;
}

SymId ShadowNote::getNoteFlag() const
{
    if (_rest) {
        return SymId::noSym;
    }
    const bool up = computeUp();
    switch (_duration.type()) {
    // These durations have a stem but no flag. lastSym says so, because noSym already means that
    // there is no stem at all; layout() and draw() both rely on the difference.
    case TDuration::DurationType::V_LONG:
    case TDuration::DurationType::V_HALF:
    case TDuration::DurationType::V_QUARTER:
        return SymId::lastSym;
    case TDuration::DurationType::V_EIGHTH:
        return up ? SymId::flag8thUp : SymId::flag8thDown;
    case TDuration::DurationType::V_16TH:
        return up ? SymId::flag16thUp : SymId::flag16thDown;
    case TDuration::DurationType::V_32ND:
        return up ? SymId::flag32ndUp : SymId::flag32ndDown;
    case TDuration::DurationType::V_64TH:
        return up ? SymId::flag64thUp : SymId::flag64thDown;
    case TDuration::DurationType::V_128TH:
        return up ? SymId::flag128thUp : SymId::flag128thDown;
    case TDuration::DurationType::V_256TH:
        return up ? SymId::flag256thUp : SymId::flag256thDown;
    case TDuration::DurationType::V_512TH:
        return up ? SymId::flag512thUp : SymId::flag512thDown;
    case TDuration::DurationType::V_1024TH:
        return up ? SymId::flag1024thUp : SymId::flag1024thDown;
    default:
        return SymId::noSym;
    }
}

template<typename F>
void ShadowNote::forEachLedgerLine(F f) const
{
    if (_line < -LEDGER_LIMIT || _line > LEDGER_LIMIT) {
        return;
    }
    for (int i = -2; i >= _line; i -= 2) {
        f(i);
    }
    for (int i = 10; i <= _line; i += 2) {
        f(i);
    }
}

void ShadowNote::layout()
{
    if (!isValid()) {
        setbbox(QRectF());
        return;
    }
    const double sp = spatium();
    const double m = mag();
    const QRectF b = symBbox(_noteheadSymbol);
    const SymId flag = getNoteFlag();
    const int dots = _duration.dots();

    double dotWidth = 0.0;
    double height = b.height();
    if (dots > 0) {
        dotWidth = symWidth(_noteheadSymbol) + styleP(Sid::dotNoteDistance) * m;
        for (int i = 0; i < dots; ++i) {
            dotWidth += styleP(Sid::dotDotDistance) * i * m;
        }
        // On an even line the dot would be hidden by the staff line, so it moves up half a space;
        // the box grows by as much.
        if (_line % 2 == 0 && !_rest) {
            height += sp / 2;
        }
    }

    if (flag == SymId::noSym) {
        setbbox(QRectF(b.x(), b.y(), b.width() + dotWidth, b.height()));
    } else {
        double stemLength = 4 * sp * m;
        double flagWidth = 0.0;
        if (flag != SymId::lastSym) {
            const QRectF fb = symBbox(flag);
            stemLength = sp * m + styleP(Sid::stemWidth) * m / 2 + fb.height();
            flagWidth = fb.width();
        }
        // The head is at the origin and y grows downwards. A stem up starts the box at the stem's
        // tip, a stem down just above the head; the total height is the same.
        const double y = computeUp() ? -stemLength : -height;
        setbbox(QRectF(b.x(), y, std::max(dotWidth, flagWidth) + b.width(), height + stemLength));
    }

    if (!score()->inputState().rest()) {
        const double lw = styleP(Sid::ledgerLineWidth);
        const double x1 = b.width() / 2 - sp * m - lw / 2;
        forEachLedgerLine([&](int i) {
            addbbox(QRectF(x1, (i - _line) * sp / 2 - lw / 2, 2 * sp * m + lw / 2, lw));
        });
    }
}

void ShadowNote::draw(QPainter* painter) const
{
    if (!visible() || !isValid()) {
        return;
    }
    // Everything below is drawn relative to the head. The translation is taken back at the end, so
    // an early return added in between would leave the painter shifted for whatever is drawn next.
    const QPointF ap(pagePos());
    painter->translate(ap);

    const double sp = spatium();
    const double m = mag();
    const double lw = styleP(Sid::stemWidth);
    // Adding 4 before the second remainder keeps the index within 0 to 3 for a negative voice too:
    // -1 gives 3.
    const QColor c(Canzo::selectColor[((_voice % 4) + 4) % 4].lighter(135));
    painter->setPen(QPen(c, lw, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));

    const SymId acc = Accidental::subtype2symbol(score()->inputState().accidentalType());
    if (acc != SymId::noSym) {
        drawSymbol(acc, painter, QPointF(-(styleP(Sid::accidentalNoteDistance) * m + symWidth(acc)), 0.0));
    }

    drawSymbol(_noteheadSymbol, painter);
    const double headWidth = symWidth(_noteheadSymbol);

    const int dots = _duration.dots();
    if (dots > 0) {
        const double x = headWidth + styleP(Sid::dotNoteDistance) * m;
        const double dd = styleP(Sid::dotDotDistance) * m;
        double y = 0.0;
        if (_rest) {
            y = Rest::getDotline(_duration.type()) * m * sp / 2;
        } else if (_line % 2 == 0) {
            y = -sp / 2;
        }
        for (int i = 0; i < dots; ++i) {
            drawSymbol(SymId::augmentationDot, painter, QPointF(x + i * dd, y));
        }
    }

    const SymId flag = getNoteFlag();
    if (flag != SymId::noSym) {
        const bool up = computeUp();
        // The stem's line is centred on x, so half its width is taken inwards to keep its outer
        // edge flush with the side of the head.
        const double x = up ? headWidth - lw / 2 : lw / 2;
        const double y0 = m * (up ? symStemUpSE(_noteheadSymbol).y() : symStemDownNW(_noteheadSymbol).y());
        double y1 = (up ? -3.5 : 3.5) * m * sp;
        if (flag != SymId::lastSym) {
            // The raised dot would touch the flag of an upward stem, so the flag goes up by the
            // same half space.
            if (up && dots > 0 && _line % 2 == 0) {
                y1 -= m * sp / 2;
            }
            drawSymbol(flag, painter, QPointF(x - lw / 2, y1));
            // The stem ends at the flag's own anchor point, not at the flag's origin, so that the
            // two join without a gap.
            y1 += up ? symStemUpNW(flag).y() : symStemDownSW(flag).y();
        }
        painter->drawLine(QLineF(x, y0, x, y1));
    }

    if (!_rest) {
        painter->setPen(QPen(c, styleP(Sid::ledgerLineWidth), Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        const double extend = styleP(Sid::ledgerLineLength) * m;
        forEachLedgerLine([&](int i) {
            const double y = (i - _line) * m * sp / 2;
            painter->drawLine(QLineF(-extend, y, headWidth + extend, y));
        });
    }

    painter->translate(-ap);
}

}  // namespace Cv
