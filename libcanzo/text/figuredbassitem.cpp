/*
 * Turns a typed line such as "#6_" into one figure, keeps its parts and draws it by a note head.
 * parse, setProperty and read fill the same fields from typing, edits and the score file, and the
 * two writers put them out again. layout derives the display text, text width, position and box
 * from those fields, and draw paints from these results, so layout has to run after a change and
 * before draw. The parent figured bass supplies the line count and line lengths; without it the
 * figure still lays out and shows its own text.
 */
#include "figuredbassitem.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "core/canzo.h"
#include "core/cvpaintdevice.h"
#include "figuredbass.h"
#include "figuredbassfont.h"
#include "model/segment.h"
#include "style/style.h"
#include "model/score.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The typed and normalized text of each modifier.
const char* const fbModifierText[] = { "", "bb", "b", "h", "#", "##", "+", "\\", "/" };

}  // namespace

// Indexed by the Parenthesis value, so the order must match the enum. Entry 0 is a null character,
// which normalizedText avoids by testing for NONE before the lookup.
const QChar FiguredBassItem::normParenthToChar[int(Parenthesis::NUM_OF)] = {
    QChar(0), QChar('('), QChar(')'), QChar('['), QChar(']')
};

FiguredBassItem::FiguredBassItem(Score* s, int l)
    : Element(s), _ord(l)
{
}

FiguredBass* FiguredBassItem::figuredBass() const
{
    // The type is checked before the cast, and layout and draw test the result for null.
    return parent() && parent()->type() == ElementType::FIGURED_BASS ? static_cast<FiguredBass*>(parent()) : nullptr;
}

// ---------------------------------------------------------------------------
// parsing
// ---------------------------------------------------------------------------

bool FiguredBassItem::parse(QString& str)
{
    // The five slots lie before the prefix, between prefix and digit, between digit and suffix,
    // after the suffix and after the continuation line, so the calls must keep this order. A step
    // takes its characters off the front of str. After a failure the fields and str hold whatever
    // had been done by then.
    parseParenthesis(str, 0);
    if (parsePrefixSuffix(str, true) == -1) {
        return false;
    }
    parseParenthesis(str, 1);
    parseDigit(str);
    parseParenthesis(str, 2);
    if (parsePrefixSuffix(str, false) == -1) {
        return false;
    }
    parseParenthesis(str, 3);

    // One dash or underscore gives SINGLE, two or more give DOUBLE, and the two may be mixed:
    // "-_-" reads as DOUBLE.
    _contLine = ContLine::NONE;
    if (!str.isEmpty() && (str[0] == '-' || str[0] == '_')) {
        _contLine = ContLine::SINGLE;
        str.remove(0, 1);
        while (!str.isEmpty() && (str[0] == '-' || str[0] == '_')) {
            _contLine = ContLine::DOUBLE;
            str.remove(0, 1);
        }
    }
    parseParenthesis(str, 4);

    // canonical slots
    auto move = [this](int from, int to) {
        _parenth[to] = _parenth[from];
        _parenth[from] = Parenthesis::NONE;
    };
    // Where a part is missing, its parenthesis moves inward. "(5)" fills slots 0 and 2 and ends up
    // in 1 and 2, which is where startsWithParenthesis looks when a figure begins with its digit.
    if (_prefix == Modifier::NONE && _parenth[1] == Parenthesis::NONE) {
        move(0, 1);
    }
    // Has to follow the move above: with neither prefix nor digit, an opening parenthesis travels
    // from slot 0 through 1 to 2.
    if (_digit == -1 && _parenth[2] == Parenthesis::NONE) {
        move(1, 2);
    }
    if (_contLine == ContLine::NONE && _parenth[3] == Parenthesis::NONE) {
        move(4, 3);
    }
    // "5 )" needs this step: the blank hides the parenthesis from slot 2, the suffix step trims
    // the blank, and slot 3 then takes the parenthesis, which belongs in slot 2.
    if (_suffix == Modifier::NONE && _parenth[2] == Parenthesis::NONE) {
        move(3, 2);
    }

    // Leftover text makes the line invalid, and so do parentheses with nothing else. Modifiers on
    // both sides of the digit are refused, so "b5#" fails, and a cross or stroke as suffix needs a
    // digit.
    return str.isEmpty()
           && (_prefix != Modifier::NONE || _digit != -1 || _suffix != Modifier::NONE || _contLine != ContLine::NONE)
           && !(_prefix != Modifier::NONE && _suffix != Modifier::NONE)
           && !(_digit == -1 && (_suffix == Modifier::CROSS || _suffix == Modifier::BACKSLASH
                                 || _suffix == Modifier::SLASH));
}

// Returns the number of characters consumed, trimmed blanks included, or -1 when modifiers can't
// be combined; 0 just means that none was there. Doubling builds up in the loop: "b" gives FLAT, a
// second "b" DOUBLEFLAT, and a third fails, as does "b#".
int FiguredBassItem::parsePrefixSuffix(QString& str, bool bPrefix)
{
    Modifier* dest = bPrefix ? &_prefix : &_suffix;
    const int size = str.size();
    str = str.trimmed();
    *dest = Modifier::NONE;
    bool done = false;
    while (!str.isEmpty() && !done) {
        switch (str[0].unicode()) {
        case 'b':
            if (*dest == Modifier::NONE) {
                *dest = Modifier::FLAT;
            } else if (*dest == Modifier::FLAT) {
                *dest = Modifier::DOUBLEFLAT;
            } else {
                return -1;
            }
            break;
        case '#':
            if (*dest == Modifier::NONE) {
                *dest = Modifier::SHARP;
            } else if (*dest == Modifier::SHARP) {
                *dest = Modifier::DOUBLESHARP;
            } else {
                return -1;
            }
            break;
        case 'h':
            if (*dest != Modifier::NONE) {
                return -1;
            }
            *dest = Modifier::NATURAL;
            break;
        case '+':
            if (*dest != Modifier::NONE) {
                return -1;
            }
            *dest = Modifier::CROSS;
            break;
        case '\\':
        case '/':
            // strokes always go to the suffix
            if (_suffix != Modifier::NONE) {
                return -1;
            }
            _suffix = str[0] == '\\' ? Modifier::BACKSLASH : Modifier::SLASH;
            break;
        default:
            // A break leaves the switch but not the loop, hence the flag. The character stays in
            // str for the next step.
            done = true;
            break;
        }
        if (!done) {
            str.remove(0, 1);
        }
    }
    return size - str.size();
}

// Takes the whole run of digits, so "10" gives 10. Without a digit _digit becomes -1, the value
// for none. The returned count includes trimmed blanks.
int FiguredBassItem::parseDigit(QString& str)
{
    const int size = str.size();
    str = str.trimmed();
    _digit = -1;
    int len = 0;
    while (len < str.size() && str[len] >= '0' && str[len] <= '9') {
        ++len;
    }
    if (len > 0) {
        _digit = str.left(len).toInt();
        str.remove(0, len);
    }
    return size - str.size();
}

// The slot is written even when no parenthesis follows, so nothing stays behind from an earlier
// parse. Blanks aren't skipped here: a blank in front leaves the slot at NONE.
int FiguredBassItem::parseParenthesis(QString& str, int parenthIdx)
{
    Parenthesis code = Parenthesis::NONE;
    if (!str.isEmpty()) {
        switch (str[0].unicode()) {
        case '(': code = Parenthesis::ROUNDOPEN; break;
        case ')': code = Parenthesis::ROUNDCLOSED; break;
        case '[': code = Parenthesis::SQUAREOPEN; break;
        case ']': code = Parenthesis::SQUARECLOSED; break;
        default: break;
        }
    }
    _parenth[parenthIdx] = code;
    if (code != Parenthesis::NONE) {
        str.remove(0, 1);
        return 1;
    }
    return 0;
}

// Joins the parts in the order in which parse reads them, without blanks and with underscores for
// the line, so "# 6 ---" comes back as "#6__".
QString FiguredBassItem::normalizedText() const
{
    QString str;
    auto parenth = [&](int slot) {
        if (_parenth[slot] != Parenthesis::NONE) {
            str.append(normParenthToChar[int(_parenth[slot])]);
        }
    };
    parenth(0);
    str.append(QLatin1String(fbModifierText[int(_prefix)]));
    parenth(1);
    if (_digit != -1) {
        str.append(QString::number(_digit));
    }
    parenth(2);
    str.append(QLatin1String(fbModifierText[int(_suffix)]));
    parenth(3);
    if (_contLine == ContLine::SINGLE) {
        str.append(QLatin1Char('_'));
    } else if (_contLine == ContLine::DOUBLE) {
        str.append(QLatin1String("__"));
    }
    parenth(4);
    return str;
}

// The first part present decides which slot counts as the opening one: 0 for a prefix, 1 for a
// digit, 2 for a suffix. This relies on the slot moves at the end of parse. A figure with just a
// continuation line answers false.
bool FiguredBassItem::startsWithParenthesis() const
{
    if (_prefix != Modifier::NONE) {
        return _parenth[0] != Parenthesis::NONE;
    }
    if (_digit != -1) {
        return _parenth[1] != Parenthesis::NONE;
    }
    if (_suffix != Modifier::NONE) {
        return _parenth[2] != Parenthesis::NONE;
    }
    return false;
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

namespace {

// The properties of the five parenthesis slots follow "continuationLine".
int fbParenthSlot(Pid id)
{
    // Goes by distance in the Pid enum: the id right after CONTINUATION_LINE is slot 0, the fifth
    // after it slot 4, and other ids give -1. The five ids must therefore stay together and in
    // slot order.
    const int slot = int(id) - int(Pid::CONTINUATION_LINE) - 1;
    return slot >= 0 && slot < FiguredBassItem::PARENTH_SLOTS ? slot : -1;
}

Pid fbParenthPid(int slot)
{
    return Pid(int(Pid::CONTINUATION_LINE) + 1 + slot);
}

}  // namespace

QVariant FiguredBassItem::getProperty(Pid id) const
{
    switch (id) {
    case Pid::PREFIX:            return int(_prefix);
    case Pid::DIGIT:             return _digit;
    case Pid::SUFFIX:            return int(_suffix);
    case Pid::CONTINUATION_LINE: return int(_contLine);
    default:
        break;
    }
    const int slot = fbParenthSlot(id);
    return slot >= 0 ? QVariant(int(_parenth[slot])) : Element::getProperty(id);
}

bool FiguredBassItem::setProperty(Pid id, const QVariant& v)
{
    // The old area is marked for repainting before a field changes, while the box still describes
    // the figure as it was last laid out.
    score()->addRefresh(canvasBoundingRect());
    const int val = v.toInt();
    const int slot = fbParenthSlot(id);
    switch (id) {
    case Pid::PREFIX:
    case Pid::SUFFIX:
        // Values outside the enum are refused before the assignment, because the modifiers later
        // index the text and glyph tables without another check.
        if (val < int(Modifier::NONE) || val >= int(Modifier::NUM_OF)) {
            return false;
        }
        (id == Pid::PREFIX ? _prefix : _suffix) = Modifier(val);
        break;
    case Pid::DIGIT:
        if (val < 1 || val > 9) {
            return false;
        }
        _digit = val;
        break;
    case Pid::CONTINUATION_LINE:
        _contLine = ContLine(char(val));
        break;
    default:
        if (slot < 0) {
            return Element::setProperty(id, v);
        }
        if (val < int(Parenthesis::NONE) || val >= int(Parenthesis::NUM_OF)) {
            return false;
        }
        _parenth[slot] = Parenthesis(val);
        break;
    }
    triggerLayoutAll();
    return true;
}

QVariant FiguredBassItem::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::PREFIX:
    case Pid::SUFFIX:
        return int(Modifier::NONE);
    case Pid::DIGIT:
        return -1;
    case Pid::CONTINUATION_LINE:
        return false;
    default:
        return Element::propertyDefault(id);
    }
}

void FiguredBassItem::undoSetPrefix(Modifier pref)
{
    // The strokes come after CROSS in the enum and aren't accepted as a prefix. The test depends
    // on that order.
    if (pref > Modifier::CROSS) {
        return;
    }
    undoChangeProperty(Pid::PREFIX, int(pref));
    // parse refuses modifiers on both sides of the digit, so setting one clears the other. Setting
    // NONE leaves the suffix alone.
    if (pref != Modifier::NONE && _suffix != Modifier::NONE) {
        undoChangeProperty(Pid::SUFFIX, int(Modifier::NONE));
    }
    layout();
}

void FiguredBassItem::undoSetDigit(int digit)
{
    if (digit < 0 || digit > 9) {
        return;
    }
    undoChangeProperty(Pid::DIGIT, digit);
    layout();
}

void FiguredBassItem::undoSetSuffix(Modifier suff)
{
    undoChangeProperty(Pid::SUFFIX, int(suff));
    if (suff != Modifier::NONE && _prefix != Modifier::NONE) {
        undoChangeProperty(Pid::PREFIX, int(Modifier::NONE));
    }
    layout();
}

void FiguredBassItem::undoSetContLine(ContLine val)
{
    undoChangeProperty(Pid::CONTINUATION_LINE, int(val));
    layout();
}

void FiguredBassItem::undoSetParenth(int slot, Parenthesis par)
{
    undoChangeProperty(fbParenthPid(slot), int(par));
    layout();
}

// The public names count from 1 and the slots from 0: undoSetParenth1 sets slot 0, in front of the
// prefix.
void FiguredBassItem::undoSetParenth1(Parenthesis par) { undoSetParenth(0, par); }
void FiguredBassItem::undoSetParenth2(Parenthesis par) { undoSetParenth(1, par); }
void FiguredBassItem::undoSetParenth3(Parenthesis par) { undoSetParenth(2, par); }
void FiguredBassItem::undoSetParenth4(Parenthesis par) { undoSetParenth(3, par); }
void FiguredBassItem::undoSetParenth5(Parenthesis par) { undoSetParenth(4, par); }

// ---------------------------------------------------------------------------
// file forms
// ---------------------------------------------------------------------------

namespace {

// A stored modifier; values from outside the table read as none.
FiguredBassItem::Modifier fbModifierFromInt(int v)
{
    using Mod = FiguredBassItem::Modifier;
    // The valid values are 1 to 8; a 9 from a file becomes NONE instead of indexing past the
    // tables.
    return v > 0 && v < int(Mod::NUM_OF) ? Mod(v) : Mod::NONE;
}

}  // namespace

// The brackets element is written even when the slots are empty, the other parts when they are
// set. The values are plain enum numbers, so reordering an enum would change the meaning of stored
// scores.
void FiguredBassItem::write(XmlWriter& xml) const
{
    xml.stag(QStringLiteral("FiguredBassItem"));
    xml.tagE(QString("brackets b0=\"%1\" b1=\"%2\" b2=\"%3\" b3=\"%4\" b4=\"%5\"")
             .arg(int(_parenth[0])).arg(int(_parenth[1])).arg(int(_parenth[2])).arg(int(_parenth[3]))
             .arg(int(_parenth[4])));
    if (_prefix != Modifier::NONE) {
        xml.tag(QStringLiteral("prefix"), int(_prefix));
    }
    if (_digit != -1) {
        xml.tag(QStringLiteral("digit"), _digit);
    }
    if (_suffix != Modifier::NONE) {
        xml.tag(QStringLiteral("suffix"), int(_suffix));
    }
    if (_contLine != ContLine::NONE) {
        xml.tag(QStringLiteral("continuationLine"), int(_contLine));
    }
    xml.etag();
}

// The elements may come in any order, and a missing one leaves its field as it was. An
// out-of-bounds digit or line also leaves the field unchanged, whereas an unknown modifier or
// parenthesis sets it to NONE.
void FiguredBassItem::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == QLatin1String("brackets")) {
            for (int i = 0; i < PARENTH_SLOTS; ++i) {
                const QByteArray name = QByteArray("b") + QByteArray::number(i);
                const int v = e.intAttribute(name.constData(), 0);
                _parenth[i] = v > 0 && v < int(Parenthesis::NUM_OF) ? Parenthesis(v) : Parenthesis::NONE;
            }
            // Reading attributes doesn't use up the element; skipping it lets the loop go on with
            // the next sibling.
            e.skipCurrentElement();
        } else if (tag == QLatin1String("prefix")) {
            _prefix = fbModifierFromInt(e.readInt());
        } else if (tag == QLatin1String("digit")) {
            // -1 for none, else an index into the font's digits
            const int d = e.readInt();
            if (e.inBounds("FiguredBass digit", d, -1, 9)) {
                _digit = d;
            }
        } else if (tag == QLatin1String("suffix")) {
            _suffix = fbModifierFromInt(e.readInt());
        } else if (tag == QLatin1String("continuationLine")) {
            const int c = e.readInt();
            if (e.inBounds("FiguredBass continuationLine", c, int(ContLine::NONE), int(ContLine::DOUBLE))) {
                _contLine = ContLine(c);
            }
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }
}

namespace {

// MusicXML names of the modifiers, by value; read also takes "sharp-sharp".
const char* const fbModifierMusicXml[] = {
    "", "flat-flat", "flat", "natural", "sharp", "double-sharp", "plus", "back-slash", "slash"
};

}  // namespace

// Also reads the names older exports wrote for the plus and the back slash.
FiguredBassItem::Modifier FiguredBassItem::MusicXML2Modifier(const QString& prefix)
{
    for (int i = 1; i < int(Modifier::NUM_OF); ++i) {
        if (prefix == QLatin1String(fbModifierMusicXml[i])) {
            return Modifier(i);
        }
    }
    if (prefix == QLatin1String("sharp-sharp")) {
        return Modifier::DOUBLESHARP;
    }
    if (prefix == QLatin1String("cross")) {
        return Modifier::CROSS;
    }
    if (prefix == QLatin1String("backslash")) {
        return Modifier::BACKSLASH;
    }
    return Modifier::NONE;
}

// NONE and values outside the enum both give an empty string, which writeMusicXML takes as the
// sign to leave the element out.
QString FiguredBassItem::Modifier2MusicXML(Modifier prefix)
{
    const int i = int(prefix);
    return i >= 0 && i < int(Modifier::NUM_OF) ? QString::fromLatin1(fbModifierMusicXml[i]) : QString();
}

// For a bass ending at tick 1440 over notes ending at 480, 960 and 1440, the first note writes the
// figure with extend "start", the second just "continue" and the third just "stop".
void FiguredBassItem::writeMusicXML(XmlWriter& xml, bool isStart, int crEndTick, int fbEndTick) const
{
    xml.stag(QStringLiteral("figure"));
    if (isStart) {
        const QString strPrefix = Modifier2MusicXML(_prefix);
        if (!strPrefix.isEmpty()) {
            xml.tag(QStringLiteral("prefix"), strPrefix);
        }
        if (_digit != -1) {
            xml.tag(QStringLiteral("figure-number"), _digit);
        }
        const QString strSuffix = Modifier2MusicXML(_suffix);
        if (!strSuffix.isEmpty()) {
            xml.tag(QStringLiteral("suffix"), strSuffix);
        }
        if (crEndTick < fbEndTick) {
            xml.tagE("extend type=\"start\"");
        } else if (_contLine == ContLine::SINGLE) {
            xml.tagE("extend type=\"stop\"");
        } else if (_contLine == ContLine::DOUBLE) {
            // The bass ends with this note, but a double line runs on beyond it: a figure opens
            // the line with "start", and a line standing alone goes on with "continue".
            const bool hasFigure = _prefix != Modifier::NONE || _digit != -1 || _suffix != Modifier::NONE;
            xml.tagE(hasFigure ? "extend type=\"start\"" : "extend type=\"continue\"");
        }
    } else {
        xml.tagE(crEndTick < fbEndTick ? "extend type=\"continue\"" : "extend type=\"stop\"");
    }
    xml.etag();
}

// ---------------------------------------------------------------------------
// layout and drawing
// ---------------------------------------------------------------------------

QFont FiguredBassItem::figureFont(bool forDrawing) const
{
    QFont f(FiguredBass::drawingFont().family);
    // At a spatium of 25 the size is the style's own value, at 50 twice that. The pixel ratio is
    // applied for drawing alone; layout measures with the unscaled size.
    double size = score()->styleD(Sid::figuredBassFontSize) * spatium() / 25.0;
    if (forDrawing) {
        size *= Canzo::pixelRatio;
    }
    f.setPointSizeF(size);
    return f;
}

void FiguredBassItem::layout()
{
    const FiguredBassFont& font = FiguredBass::drawingFont();
    const QFontMetricsF fm = Canzo::fontMetrics(figureFont(false));
    QString str;
    // These become the left and right edges of the part to be centred under the head: the digit if
    // there is one, else the prefix. A prefix in front of a digit thus hangs out to the left.
    double x1 = 0.0;
    double x2 = 0.0;
    auto parenth = [&](int slot) {
        if (_parenth[slot] != Parenthesis::NONE) {
            str.append(font.parentheses[int(_parenth[slot])]);
        }
    };

    parenth(0);
    if (_prefix != Modifier::NONE) {
        if (_digit == -1) {
            x1 = fm.horizontalAdvance(str);
        }
        str.append(font.accidentals[int(_prefix)]);
        if (_digit == -1) {
            x2 = fm.horizontalAdvance(str);
        }
    }
    parenth(1);
    bool merged = false;
    if (_digit != -1) {
        x1 = fm.horizontalAdvance(str);
        const int style = score()->styleI(Sid::figuredBassStyle) == 1 ? 1 : 0;
        // a stroke merges with a single digit only when the font has that glyph
        int form = 0;
        switch (_suffix) {
        case Modifier::CROSS:     form = 1; break;
        case Modifier::BACKSLASH: form = 2; break;
        case Modifier::SLASH:     form = 3; break;
        default: break;
        }
        // The test against 10 keeps the index inside the digit table. A parenthesis between digit
        // and stroke rules out the joined glyph, since it has to stand between them. merged keeps
        // the suffix from being added a second time below.
        if (_digit < 10 && form && _parenth[2] == Parenthesis::NONE
            && !font.digits[style][_digit][form].isEmpty()) {
            str.append(font.digits[style][_digit][form]);
            merged = true;
        } else {
            // Longer numbers are put together glyph by glyph, and a glyph the font lacks falls
            // back to the ordinary character.
            for (const QChar c : QString::number(_digit)) {
                const QString& glyph = font.digits[style][c.digitValue()][0];
                str.append(glyph.isEmpty() ? QString(c) : glyph);
            }
        }
        x2 = fm.horizontalAdvance(str);
    }
    parenth(2);
    if (_suffix != Modifier::NONE && !merged) {
        str.append(font.accidentals[int(_suffix)]);
    }
    parenth(3);
    // Slot 4 is left out because it stands after the continuation line, and draw works out where
    // that ends.
    _displayText = str;

    const FiguredBass* fb = figuredBass();
    const double lineSpacing = fm.lineSpacing() * score()->styleD(Sid::figuredBassLineHeight);
    const double headWidth = symWidth(SymId::noteheadBlack);
    // With a head 12 wide and a digit from 4 to 10, x is 6 - 7 = -1, which puts the digit's centre
    // at 6, the middle of the head.
    const double x = str.isEmpty() ? 0.0 : headWidth * 0.5 - (x1 + x2) * 0.5;
    double y = _ord * lineSpacing;
    if (score()->styleI(Sid::figuredBassAlignment) != 0) {
        const int lines = fb ? int(fb->items().size()) : 1;
        y = -(lines - _ord) * lineSpacing;
    }
    setPos(x, y);

    _textWidth = fm.boundingRect(str).width();
    double w = _textWidth;
    if (_contLine != ContLine::NONE && fb) {
        w = std::max(w, fb->lineLength(0));
    }
    setbbox(QRectF(0.0, 0.0, w, lineSpacing));
}

void FiguredBassItem::drawLastParenthesis(QPainter* painter, double x) const
{
    painter->drawText(QRectF(x, 0.0, bbox().width(), bbox().height()), Qt::AlignLeft | Qt::AlignTop,
                      FiguredBass::drawingFont().parentheses[int(_parenth[4])]);
}

void FiguredBassItem::draw(QPainter* painter) const
{
    const FiguredBass* fb = figuredBass();
    const double sp = spatium();
    painter->setFont(figureFont(true));
    painter->setBrush(Qt::NoBrush);
    QPen pen(fb ? fb->curColor() : curColor(), 0.09375 * sp, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->drawText(bbox(), Qt::TextDontClip | Qt::AlignLeft | Qt::AlignTop, _displayText);

    const bool lastParenth = _parenth[4] != Parenthesis::NONE;
    if (_contLine == ContLine::NONE) {
        if (lastParenth) {
            drawLastParenthesis(painter, std::trunc(_textWidth));
        }
        return;
    }
    const double x1 = _textWidth + (_textWidth > 0.0 ? 0.1875 * sp : 0.0);
    double x2 = fb ? fb->printedLineLength() : 0.0;
    // With less than one unit of room no line is drawn here. A double line without a closing
    // parenthesis goes on all the same, as it may still reach the next figured bass; 0 stands for
    // no length found yet.
    if (x2 - x1 < 1.0) {
        if (_contLine == ContLine::SINGLE || lastParenth) {
            if (lastParenth) {
                drawLastParenthesis(painter, std::trunc(_textWidth));
            }
            return;
        }
        x2 = 0.0;
    }
    if (_contLine == ContLine::DOUBLE && !lastParenth && fb) {
        // an extended line runs on to a lone line of the next figured bass
        if (const FiguredBass* next = fb->nextFiguredBass()) {
            const QPointF pp = pagePos();
            // The next figured bass is asked with this figure's height on the page; an answer of
            // zero or less falls back to lineLength(0).
            const double nextX = next->additionalContLineX(pp.y());
            x2 = nextX > 0.0 ? nextX - pp.x() + 0.125 * sp : fb->lineLength(0);
        }
    }
    if (x2 > 0.0) {
        // The line lies at seven eighths of the box height, rounded down: a height of 16 gives 14.
        const double y = std::trunc(bbox().height() * 0.875);
        painter->drawLine(QLineF(std::trunc(x1), y, std::trunc(x2 - pos().x()), y));
        if (lastParenth) {
            drawLastParenthesis(painter, std::trunc(x2));
        }
    } else if (lastParenth) {
        drawLastParenthesis(painter, std::trunc(_textWidth));
    }
}

}  // namespace Cv
