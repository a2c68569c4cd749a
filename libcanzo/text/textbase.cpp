// The rich-text model: character formats, runs, lines and the edit cursor.
// Positions inside a line are counted in columns: one column per character
// the user sees, so a surrogate pair is one column and is never split.

#include "textbase.h"

#include <cmath>
#include <memory>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>

#include "core/canzo.h"
#include "core/cvpaintdevice.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "symbols/sym.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// ---------------------------------------------------------------------------
// columns of a string
// ---------------------------------------------------------------------------

namespace {

// Counts the units that are not high surrogates, so a pair counts once, through its low half. A
// letter, a pair and a letter are four units and give 3.
int textColumns(const QString& s)
{
    int n = 0;
    for (const QChar& c : s) {
        if (!c.isHighSurrogate()) {
            ++n;
        }
    }
    return n;
}

// Turns a column into the index of the unit where its character begins. For a letter, a pair and a
// letter, column 1 gives index 1 and column 2 gives index 3, past both halves of the pair. A
// column beyond the end gives s.size().
int textUnitIndex(const QString& s, int column)
{
    int col = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (col == column) {
            return i;
        }
        if (!s.at(i).isHighSurrogate()) {
            ++col;
        }
    }
    return s.size();
}

// The number of units of the character that starts at unit i.
int textCharLength(const QString& s, int i)
{
    // A high surrogate that ends the string counts as one unit, so a caller that steps by this
    // length does not run past the end.
    return s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// CharFormat
// ---------------------------------------------------------------------------

void CharFormat::setFormat(FormatId id, const QVariant& data)
{
    // The variant has to convert to the type the chosen field needs. QVariant gives false, 0 or an
    // empty string when it cannot convert.
    switch (id) {
    case FormatId::Bold:
        setBold(data.toBool());
        break;
    case FormatId::Italic:
        setItalic(data.toBool());
        break;
    case FormatId::Underline:
        setUnderline(data.toBool());
        break;
    case FormatId::Valign:
        _valign = VerticalAlignment(data.toInt());
        break;
    case FormatId::FontSize:
        _fontSize = data.toDouble();
        break;
    case FormatId::FontFamily:
        _fontFamily = data.toString();
        break;
    }
}

// Runs are extended and merged when their formats compare equal. A field added to CharFormat has
// to be compared here too, or runs that differ only in that field would be joined and one of the
// values lost.
bool CharFormat::operator==(const CharFormat& f) const
{
    return f._style == _style && f._preedit == _preedit && f._valign == _valign && f._fontSize == _fontSize
           && f._fontFamily == _fontFamily;
}

// ---------------------------------------------------------------------------
// TextFragment
// ---------------------------------------------------------------------------

TextFragment::TextFragment(TextCursor* cursor, const QString& s)
    : format(*cursor->format()), text(s)
{
}

int TextFragment::columns() const
{
    return textColumns(text);
}

// Cuts the run in two: this run keeps the columns before the given one, and the returned run has
// the same format and holds the rest. "abcd" split at 1 keeps "a" and returns "bcd".
TextFragment TextFragment::split(int column)
{
    TextFragment f;
    f.format = format;
    const int idx = textUnitIndex(text, column);
    // With nothing to cut off, or a cut at column 0, this run keeps its whole text and the result
    // is an empty run that still carries the format.
    if (column <= 0 || idx >= text.size()) {
        return f;
    }
    f.text = text.mid(idx);
    text.truncate(idx);
    return f;
}

// ---------------------------------------------------------------------------
// TextBlock
// ---------------------------------------------------------------------------

int TextBlock::columns() const
{
    int n = 0;
    for (const TextFragment& f : _fragments) {
        n += f.columns();
    }
    return n;
}

// Collects len columns from col1 on, across run borders; a negative len means up to the end of the
// line. Each unit goes through XmlWriter::xmlString, so the result is in the form used for markup,
// unlike the raw text of the runs.
QString TextBlock::text(int col1, int len) const
{
    QString s;
    int col = 0;
    for (const TextFragment& f : _fragments) {
        const QString& t = f.text;
        for (int i = 0; i < t.size();) {
            const int n = textCharLength(t, i);
            if (col >= col1 && (len < 0 || col < col1 + len)) {
                for (int k = i; k < i + n; ++k) {
                    s += XmlWriter::xmlString(t.at(k).unicode());
                }
            }
            // A high surrogate without a partner adds no column, which keeps this count in step
            // with textColumns().
            if (n == 2 || !t.at(i).isHighSurrogate()) {
                ++col;
            }
            i += n;
        }
    }
    return s;
}

// A column on the border of two runs belongs to the right-hand one. The column just after the last
// character still gives the last run, so a cursor at the line end finds a format. Beyond that, or
// in a line without runs, the result is null.
const TextFragment* TextBlock::fragment(int column) const
{
    if (_fragments.isEmpty()) {
        return nullptr;
    }
    int col = 0;
    for (const TextFragment& f : _fragments) {
        const int n = f.columns();
        if (column < col + n) {
            return &f;
        }
        col += n;
    }
    return column == col ? &_fragments.last() : nullptr;
}

const CharFormat* TextBlock::formatAt(int column) const
{
    const TextFragment* f = fragment(column);
    return f ? &f->format : nullptr;
}

// Finds the run that holds the character at the column, with the offset inside that run in columns
// (rcol) and in units (ridx). Empty runs are passed over. At the line end the result is the number
// of runs and neither output is written, so callers set them beforehand.
int TextBlock::fragmentIndex(int column, int* rcol, int* ridx) const
{
    int col = 0;
    for (int k = 0; k < _fragments.size(); ++k) {
        const TextFragment& f = _fragments.at(k);
        if (f.text.isEmpty()) {
            continue;
        }
        const int n = f.columns();
        if (column < col + n) {
            *rcol = column - col;
            *ridx = textUnitIndex(f.text, column - col);
            return k;
        }
        col += n;
    }
    return _fragments.size();
}

// Puts s in front of the character at the cursor's column, in the cursor's format. The text joins
// the run found there if the formats match, goes in front of that run at its first column, and
// otherwise splits it.
void TextBlock::insert(TextCursor* cursor, const QString& s)
{
    // An empty first run only holds a format for an empty line. It has to go before real text
    // arrives, or it would stay in front of the new run.
    removeEmptyFragment();
    int rcol = 0;
    int ridx = 0;
    const int k = fragmentIndex(cursor->column(), &rcol, &ridx);
    if (k >= _fragments.size()) {
        appendToLastRun(cursor, s);
        return;
    }
    TextFragment& f = _fragments[k];
    if (f.format == *cursor->format()) {
        f.text.insert(ridx, s);
    } else if (rcol == 0) {
        _fragments.insert(k, TextFragment(cursor, s));
    } else {
        // Bold "X" at column 2 of a plain "abcd" leaves "ab", "X", "cd". The rest is taken out
        // before the two inserts, which may move the runs in memory and leave f dangling.
        const TextFragment rest = f.split(rcol);
        _fragments.insert(k + 1, TextFragment(cursor, s));
        _fragments.insert(k + 2, rest);
    }
}

// Adds text at the line end without looking up the cursor's column, so the cost does not grow with
// the number of runs in the line.
void TextBlock::append(TextCursor* cursor, const QString& s)
{
    removeEmptyFragment();
    appendToLastRun(cursor, s);
}

// Extends the last run when its format equals the cursor's, so plain typing does not create one
// run per character.
void TextBlock::appendToLastRun(TextCursor* cursor, const QString& s)
{
    if (!_fragments.isEmpty() && _fragments.last().format == *cursor->format()) {
        _fragments.last().text.append(s);
    } else {
        _fragments.append(TextFragment(cursor, s));
    }
}

// Removes the one character at the column, both halves if it is a pair, and returns it. A column
// with no character changes no text and returns an empty string.
QString TextBlock::remove(int column, TextCursor* cursor)
{
    int col = 0;
    for (int k = 0; k < _fragments.size(); ++k) {
        QString& t = _fragments[k].text;
        for (int i = 0; i < t.size();) {
            if (col == column) {
                const int n = t.at(i).isSurrogate() ? 2 : 1;
                const QString s = t.mid(i, n);
                t.remove(i, n);
                if (t.isEmpty()) {
                    _fragments.removeAt(k);
                }
                // Taking out a whole run can bring two runs of equal format together, as when a
                // bold "x" between plain "a" and "b" goes; they become one run "ab".
                simplify();
                insertEmptyFragmentIfNeeded(cursor);
                return s;
            }
            const int n = textCharLength(t, i);
            if (n == 2 || !t.at(i).isHighSurrogate()) {
                ++col;
            }
            i += n;
        }
    }
    insertEmptyFragmentIfNeeded(cursor);
    return QString();
}

// Removes up to n columns from the given one on, across run borders, and returns the removed text.
// With runs "abc" and "def", column 2 and n = 2 return "cd" and leave "ab" and "ef". Fewer are
// removed if the line ends first.
QString TextBlock::remove(int column, int n, TextCursor* cursor)
{
    if (n == 0) {
        return QString();
    }
    QString s;
    int rcol = 0;
    int ridx = 0;
    int k = fragmentIndex(column, &rcol, &ridx);
    int removed = 0;
    while (k < _fragments.size() && removed < n) {
        QString& t = _fragments[k].text;
        while (ridx < t.size() && removed < n) {
            const int len = textCharLength(t, ridx);
            s += t.mid(ridx, len);
            t.remove(ridx, len);
            ++removed;
        }
        // The last remaining run is kept even when its text is used up, so the line does not lose
        // its only carrier of a format. The index stays put after a removal because the next run
        // slides into its place.
        if (t.isEmpty() && _fragments.size() > 1) {
            _fragments.removeAt(k);
        } else {
            ++k;
        }
        // Only the first run is entered in the middle; the following ones are consumed from their
        // start.
        ridx = 0;
    }
    insertEmptyFragmentIfNeeded(cursor);
    return s;
}

// Cuts the line at the column and returns the runs for the part after it. With "ab" and "cd",
// column 3 leaves "ab" and "c" and returns "d"; column 2 is a run border, so "cd" moves over
// whole.
QList<TextFragment> TextBlock::split(int column, TextCursor* cursor)
{
    QList<TextFragment> fl;
    int col = 0;
    for (int k = 0; k < _fragments.size(); ++k) {
        TextFragment& f = _fragments[k];
        if (f.text.isEmpty()) {
            continue;
        }
        const int n = f.columns();
        if (column < col + n) {
            int first = k;
            if (column > col) {
                fl.append(f.split(column - col));
                first = k + 1;
            }
            while (_fragments.size() > first) {
                fl.append(_fragments.takeAt(first));
            }
            // A cut at column 0 moves the whole content out, so this line gets an empty run in the
            // cursor's format.
            if (_fragments.isEmpty()) {
                insertEmptyFragmentIfNeeded(cursor);
            }
            return fl;
        }
        col += n;
    }
    // The column is at or past the line end, so there is no text to hand over. An empty run with
    // the last run's format is returned instead, which lets the next line go on in the same
    // format.
    TextFragment f;
    if (_fragments.isEmpty()) {
        insertEmptyFragmentIfNeeded(cursor);
    } else {
        f.format = _fragments.last().format;
    }
    fl.append(f);
    return fl;
}

// Applies one format item to n columns from start on, splitting runs where the range begins or
// ends inside them. Here col and e are the first column of the run and the one after its last.
// Neighbours that end up equal are not merged here.
void TextBlock::changeFormat(FormatId id, const QVariant& data, int start, int n)
{
    const int end = start + n;
    int col = 0;
    for (int k = 0; k < _fragments.size(); ++k) {
        if (col >= end) {
            break;
        }
        TextFragment& f = _fragments[k];
        const int e = col + f.columns();
        if (e <= start) {
            col = e;
            continue;
        }
        // The range lies strictly inside one run. For "abcdef" with start 2 and n 2, f keeps "ab",
        // mid becomes "cd" and right "ef"; only mid is changed. Inserting right first and mid
        // second at the same index gives the order mid, right.
        if (start > col && end < e) {
            TextFragment mid = f.split(start - col);
            const TextFragment right = mid.split(end - start);
            mid.changeFormat(id, data);
            _fragments.insert(k + 1, right);
            _fragments.insert(k + 1, mid);
            // Steps over the pieces just inserted. They are already covered by e, so visiting them
            // again would count their columns twice.
            k += 2;
        } else if (start > col) {
            TextFragment right = f.split(start - col);
            right.changeFormat(id, data);
            _fragments.insert(k + 1, right);
            k += 1;
        } else if (end < e) {
            const TextFragment right = f.split(end - col);
            f.changeFormat(id, data);
            _fragments.insert(k + 1, right);
            k += 1;
        } else {
            f.changeFormat(id, data);
        }
        col = e;
    }
}

// Joins neighbouring runs of equal format. The inner loop stays on one run until its right
// neighbour differs, so a row of three equal runs collapses into one.
void TextBlock::simplify()
{
    for (int k = 0; k + 1 < _fragments.size(); ++k) {
        while (k + 1 < _fragments.size() && _fragments.at(k + 1).format == _fragments.at(k).format) {
            _fragments[k].text += _fragments.at(k + 1).text;
            _fragments.removeAt(k + 1);
        }
    }
}

// Looks at the first run only, which is where insertEmptyFragmentIfNeeded() puts an empty one.
void TextBlock::removeEmptyFragment()
{
    if (!_fragments.isEmpty() && _fragments.first().text.isEmpty()) {
        _fragments.removeFirst();
    }
}

// An empty first fragment takes the cursor's format instead of getting a
// second empty fragment in front of it.
void TextBlock::insertEmptyFragmentIfNeeded(TextCursor* cursor)
{
    if (_fragments.isEmpty()) {
        _fragments.prepend(TextFragment(cursor, QString()));
    } else if (_fragments.first().text.isEmpty()) {
        _fragments.first().format = *cursor->format();
    }
}

QList<TextFragment> TextBlock::fragmentsWithoutEmpty() const
{
    QList<TextFragment> list;
    for (const TextFragment& f : _fragments) {
        if (!f.text.isEmpty()) {
            list.append(f);
        }
    }
    return list;
}

// Gives the x of the left edge of a column. Each step measures the text from the run's start as a
// whole instead of adding up single characters. The run positions must already have been set by a
// layout. A column that is not found gives the left edge of the line's box.
double TextBlock::xpos(int column, const TextBase* t) const
{
    int col = 0;
    for (const TextFragment& f : _fragments) {
        if (column == col) {
            return f.pos.x();
        }
        const QFontMetricsF fm = Canzo::fontMetrics(f.font(t));
        for (int i = 0; i < f.text.size();) {
            const int n = textCharLength(f.text, i);
            i += n;
            if (n == 2 || !f.text.at(i - 1).isHighSurrogate()) {
                ++col;
            }
            if (column == col) {
                return f.pos.x() + fm.horizontalAdvance(f.text.left(i));
            }
        }
    }
    return _bbox.x();
}

// The reverse of xpos(): finds the column nearest to x. An x left of a run gives that run's first
// column, and one beyond the last character gives the column after it.
int TextBlock::column(double x, const TextBase* t) const
{
    int col = 0;
    for (const TextFragment& f : _fragments) {
        if (x <= f.pos.x()) {
            return col;
        }
        const QFontMetricsF fm = Canzo::fontMetrics(f.font(t));
        double px = 0.0;
        for (int i = 0; i < f.text.size();) {
            const int n = textCharLength(f.text, i);
            i += n;
            const double w = fm.horizontalAdvance(f.text.left(i));
            // The border is the middle of the character. For one that reaches from 10 to 20 in a
            // run at 0, an x of 14 gives the column before it and 16 the column after it.
            if (x <= f.pos.x() + px + (w - px) * 0.5) {
                return col;
            }
            ++col;
            px = w;
        }
    }
    return col;
}

// The box spans the line's full height between two columns. It has a negative width if col2 lies
// to the left of col1, so callers pass the columns in order.
QRectF TextBlock::boundingRect(int col1, int col2, const TextBase* t) const
{
    const double x1 = xpos(col1, t);
    const double x2 = xpos(col2, t);
    return QRectF(x1, _bbox.y(), x2 - x1, _bbox.height());
}

// ---------------------------------------------------------------------------
// TextCursor
// ---------------------------------------------------------------------------

namespace {

QString characterName(QChar c)
{
    // The names are only marked for translation in the table and translated on use, so the static
    // array does not fix the language at its first use.
    static const struct {
        char c;
        const char* name;
    } names[] = {
        { ' ', QT_TRANSLATE_NOOP("TextBase", "space") },
        { '-', QT_TRANSLATE_NOOP("TextBase", "dash") },
        { '=', QT_TRANSLATE_NOOP("TextBase", "equals") },
        { ',', QT_TRANSLATE_NOOP("TextBase", "comma") },
        { '.', QT_TRANSLATE_NOOP("TextBase", "period") },
        { ':', QT_TRANSLATE_NOOP("TextBase", "colon") },
        { ';', QT_TRANSLATE_NOOP("TextBase", "semicolon") },
        { '(', QT_TRANSLATE_NOOP("TextBase", "left parenthesis") },
        { ')', QT_TRANSLATE_NOOP("TextBase", "right parenthesis") },
        { '[', QT_TRANSLATE_NOOP("TextBase", "left bracket") },
        { ']', QT_TRANSLATE_NOOP("TextBase", "right bracket") },
    };
    for (const auto& n : names) {
        if (c == QLatin1Char(n.c)) {
            return QCoreApplication::translate("TextBase", n.name);
        }
    }
    return QString(c);
}

// The screen-reader form of a text: a single unit is named.
QString accessibleName(const QString& s)
{
    return s.size() == 1 ? characterName(s.at(0)) : s;
}

QString trText(const char* s)
{
    return QCoreApplication::translate("TextBase", s);
}

// Whether (r1, c1) lies before (r2, c2).
bool positionBefore(int r1, int c1, int r2, int c2)
{
    return r1 < r2 || (r1 == r2 && c1 < c2);
}

}  // namespace

// Loads the element's own font, size and style with normal alignment. Text typed or parsed with
// this format shows no difference from the element, so genMarkup() writes no font tags for it.
void TextCursor::init()
{
    _format.setFontFamily(_text->family());
    _format.setFontSize(_text->size());
    _format.setStyle(_text->fontStyle());
    _format.setPreedit(false);
    _format.setValign(VerticalAlignment::AlignNormal);
}

// Returns a reference into the text's blocks. The row must exist, and the reference must not be
// kept across changes to the list of lines.
TextBlock& TextCursor::curLine() const
{
    return _text->textBlock(_row);
}

int TextCursor::columns() const
{
    return curLine().columns();
}

QString TextCursor::currentLine() const
{
    return curLine().text(0, -1);
}

QChar TextCursor::currentCharacter() const
{
    const QString s = curLine().text(_column, 1);
    return s.isEmpty() ? QChar() : s.at(0);
}

// Cuts the rest of the line at its first space, so a cursor on "foo" in "foo bar" gives "foo" and
// one on a space gives an empty string.
QString TextCursor::currentWord() const
{
    QString s = curLine().text(_column, -1);
    s.remove(QRegularExpression(" .*"));
    return s;
}

// Puts cursor and anchor in text order, so that (r1, c1) never lies after (r2, c2), whichever way
// the selection was made.
void TextCursor::selectionRange(int* r1, int* c1, int* r2, int* c2) const
{
    if (positionBefore(_row, _column, _selectRow, _selectColumn)) {
        *r1 = _row;
        *c1 = _column;
        *r2 = _selectRow;
        *c2 = _selectColumn;
    } else {
        *r1 = _selectRow;
        *c1 = _selectColumn;
        *r2 = _row;
        *c2 = _column;
    }
}

// Joins the text from (r1, c1) up to but not including (r2, c2), with a line feed between rows.
// The positions must be in order: on one row a negative length would be taken as "to the end of
// the line".
QString TextCursor::extractText(int r1, int c1, int r2, int c2) const
{
    const QList<TextBlock>& tb = _text->blocks();
    if (r1 == r2) {
        return tb.at(r1).text(c1, c2 - c1);
    }
    QString str = tb.at(r1).text(c1, -1) + "\n";
    for (int r = r1 + 1; r < r2; ++r) {
        str += tb.at(r).text(0, -1) + "\n";
    }
    str += tb.at(r2).text(0, c2);
    return str;
}

QString TextCursor::selectedText() const
{
    int r1, c1, r2, c2;
    selectionRange(&r1, &c1, &r2, &c2);
    return extractText(r1, c1, r2, c2);
}

// Moves the cursor to a canvas point. A point outside the text's box is refused and leaves the
// cursor as it was. KeepAnchor leaves the anchor in place, so the move extends the selection.
bool TextCursor::set(const QPointF& p, QTextCursor::MoveMode mode)
{
    const QPointF pt = p - _text->canvasPos();
    if (!_text->bbox().contains(pt)) {
        return false;
    }
    const int oldRow = _row;
    const int oldColumn = _column;
    _row = 0;
    for (int r = 0; r < _text->rows(); ++r) {
        if (_text->textBlock(r).y() > pt.y()) {
            _row = r;
            break;
        }
    }
    _column = curLine().column(pt.x(), _text);
    if (oldRow != _row || oldColumn != _column) {
        _text->score()->setUpdateAll();
        if (mode == QTextCursor::MoveAnchor) {
            clearSelection();
        }
        // MoveAnchor has just cleared the selection, so only a move that keeps the anchor reaches
        // the clipboard. The cast checks for a GUI application, because QGuiApplication's
        // clipboard cannot be used without one.
        if (hasSelection() && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
        }
    }
    updateCursorFormat();
    return true;
}

// Carries out the move count times, then reports it to screen readers and refreshes the cursor
// format and the canvas. The result is false when a step would leave the text or the operation is
// not handled here.
bool TextCursor::movePosition(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode, int count)
{
    const int oldRow = _row;
    const int oldColumn = _column;
    // Saved before the loop, because a move without the anchor clears the selection and its text
    // is still needed for the "unselected" message.
    const QString oldSelection = hasSelection() ? selectedText() : QString();
    QString accMsg;
    const bool moveAnchor = mode == QTextCursor::MoveAnchor;

    for (int i = 0; i < count; ++i) {
        switch (op) {
        case QTextCursor::Left:
            // With a selection, a plain Left does not step but collapses to the selection's start;
            // Right collapses to its end in the same way.
            if (hasSelection() && moveAnchor) {
                int r1, c1, r2, c2;
                selectionRange(&r1, &c1, &r2, &c2);
                _row = r1;
                _column = c1;
            } else if (_column == 0) {
                if (_row == 0) {
                    return false;
                }
                --_row;
                _column = curLine().columns();
            } else {
                --_column;
            }
            if (moveAnchor) {
                accMsg += accessibleCurrentCharacter();
            }
            break;
        case QTextCursor::Right:
            if (hasSelection() && moveAnchor) {
                int r1, c1, r2, c2;
                selectionRange(&r1, &c1, &r2, &c2);
                _row = r2;
                _column = c2;
            } else if (_column >= curLine().columns()) {
                if (_row >= _text->rows() - 1) {
                    return false;
                }
                ++_row;
                _column = 0;
            } else {
                ++_column;
            }
            if (moveAnchor) {
                accMsg += accessibleCurrentCharacter();
            }
            break;
        case QTextCursor::Up:
        case QTextCursor::Down:
            if (op == QTextCursor::Up ? _row == 0 : _row >= _text->rows() - 1) {
                return false;
            }
            _row += op == QTextCursor::Up ? -1 : 1;
            // The new row may be shorter. From column 8 into a line of 5 columns the cursor lands
            // on 5, the line end.
            _column = std::min(_column, curLine().columns());
            if (moveAnchor) {
                accMsg += accessibleName(currentLine()) + "\n";
            }
            break;
        case QTextCursor::Start:
        case QTextCursor::End:
            // The row is set first, because curLine() in the next statement uses it to find the
            // end of the last line.
            _row = op == QTextCursor::Start ? 0 : _text->rows() - 1;
            _column = op == QTextCursor::Start ? 0 : curLine().columns();
            if (moveAnchor) {
                accMsg = accessibleName(currentLine());
            }
            break;
        case QTextCursor::StartOfLine:
        case QTextCursor::EndOfLine:
            _column = op == QTextCursor::StartOfLine ? 0 : curLine().columns();
            if (moveAnchor) {
                accMsg = accessibleCurrentCharacter();
            }
            break;
        case QTextCursor::WordLeft:
            if (_column > 0) {
                // Steps back over spaces, then over the word, until it meets a space or the line
                // start. In "foo bar" from column 7 it stops on the space at 3, and the last step
                // puts it on 4, the "b". The move does not leave the line.
                --_column;
                while (_column > 0 && currentCharacter().isSpace()) {
                    --_column;
                }
                while (_column > 0 && !currentCharacter().isSpace()) {
                    --_column;
                }
                if (currentCharacter().isSpace()) {
                    ++_column;
                }
            }
            if (moveAnchor) {
                accMsg += accessibleName(currentWord()) + " ";
            }
            break;
        case QTextCursor::NextWord: {
            // Goes past the rest of the word and then past the spaces after it. In "foo bar"
            // column 0 leads to 3 and then to 4. Without a further word the cursor stops at the
            // line end.
            const int cols = columns();
            if (_column < cols) {
                ++_column;
                while (_column < cols && !currentCharacter().isSpace()) {
                    ++_column;
                }
                while (_column < cols && currentCharacter().isSpace()) {
                    ++_column;
                }
            }
            if (moveAnchor) {
                accMsg += accessibleName(currentWord()) + " ";
            }
            break;
        }
        default:
            return false;
        }
        // Drops the selection after each single step, so with a count of 2 the first Left
        // collapses the selection and the second one really moves.
        if (moveAnchor) {
            clearSelection();
        }
    }
    // Runs after the loop, since it compares the old position with the cursor's new one.
    accessibileMessage(accMsg, oldRow, oldColumn, oldSelection, mode);
    _text->score()->setAccessibleMessage(accMsg);
    updateCursorFormat();
    _text->score()->addRefresh(_text->canvasBoundingRect());
    return true;
}

// Selects the run of spaces or non-spaces around the cursor. In "foo bar" at column 5 the left
// scan stops on the space at 3, so the anchor becomes 4; the right scan ends at 7, and "bar" is
// selected.
void TextCursor::doubleClickSelect()
{
    clearSelection();
    const int start = _column;
    const bool space = currentCharacter().isSpace();
    while (_column > 0 && currentCharacter().isSpace() == space) {
        --_column;
    }
    // The left scan stops either on the first character of the other kind, which must be left out,
    // or at column 0 on one that still belongs to the selection. Only the first case needs the
    // extra step.
    _selectColumn = _column + (currentCharacter().isSpace() != space ? 1 : 0);
    _column = start;
    const int cols = columns();
    while (_column < cols && currentCharacter().isSpace() == space) {
        ++_column;
    }
    updateCursorFormat();
    _text->score()->addRefresh(_text->canvasBoundingRect());
}

void TextCursor::updateCursorFormat()
{
    const TextBlock& block = _text->textBlock(_row);
    const int col = hasSelection() ? _selectColumn : _column;
    const CharFormat* format = block.formatAt(col);
    // The symbol font is not taken over, so text typed next to a symbol comes out in the element's
    // own font and not as symbols.
    if (!format || format->fontFamily() == "ScoreText") {
        init();
    } else {
        _format = *format;
    }
}

// Changes the selected text, if there is any, and the cursor's format for text typed next. The
// stored markup no longer matches the blocks after this, so it is marked for xmlText() to build
// anew.
void TextCursor::setFormat(FormatId id, const QVariant& val)
{
    changeSelectionFormat(id, val);
    _format.setFormat(id, val);
    _text->setMarkupOutdated(true);
}

// Walks the selected rows: the first from its start column, the last up to its end column, the
// rows between over their full length. The new layout is made once at the end, since a changed
// font can move later runs and lines.
void TextCursor::changeSelectionFormat(FormatId id, const QVariant& val)
{
    if (!hasSelection()) {
        return;
    }
    int r1, c1, r2, c2;
    selectionRange(&r1, &c1, &r2, &c2);
    for (int row = r1; row <= r2; ++row) {
        TextBlock& t = _text->textBlock(row);
        if (row == r1 && row == r2) {
            t.changeFormat(id, val, c1, c2 - c1);
        } else if (row == r1) {
            t.changeFormat(id, val, c1, t.columns() - c1);
        } else if (row == r2) {
            t.changeFormat(id, val, 0, c2);
        } else {
            t.changeFormat(id, val, 0, t.columns());
        }
    }
    _text->layout1();
}

// At the end of a line there is no character to name. There it says "line feed" if another row
// follows and "blank" at the end of the text.
QString TextCursor::accessibleCurrentCharacter() const
{
    if (_column < columns()) {
        return characterName(currentCharacter());
    }
    return _row < _text->rows() - 1 ? trText("line feed") : trText("blank");
}

// Builds the spoken message for a move from the old position to the cursor. With KeepAnchor it
// says what became selected or unselected; otherwise it keeps the text gathered by movePosition()
// and adds the selection that was lost.
void TextCursor::accessibileMessage(QString& accMsg, int oldRow, int oldCol, const QString& oldSelection,
                                    QTextCursor::MoveMode mode) const
{
    int r1 = oldRow;
    int c1 = oldCol;
    int r2 = _row;
    int c2 = _column;
    const bool forward = !positionBefore(r2, c2, r1, c1);
    if (!forward) {
        // From here on (r1, c1) comes before (r2, c2), as extractText() needs; forward still tells
        // the direction of the move.
        std::swap(r1, r2);
        std::swap(c1, c2);
    }
    const QString selected = trText("%1 selected");
    const QString unselected = trText("%1 unselected");
    const QString pair = trText("%1, %2");

    if (mode == QTextCursor::KeepAnchor) {
        if (positionBefore(r1, c1, _selectRow, _selectColumn) && positionBefore(_selectRow, _selectColumn, r2, c2)) {
            // the move crossed the anchor
            const QString a = accessibleName(extractText(r1, c1, _selectRow, _selectColumn));
            // With the anchor at 4, a move from 2 to 6 unselects columns 2 to 4 and selects 4 to
            // 6. The two-argument arg() fills both places in one pass, so a "%2" within the user's
            // text is not replaced.
            const QString b = accessibleName(extractText(_selectRow, _selectColumn, r2, c2));
            accMsg = forward ? pair.arg(unselected.arg(a), selected.arg(b))
                     : pair.arg(selected.arg(a), unselected.arg(b));
        } else {
            // A move away from the anchor selects and one towards it unselects. With the anchor at
            // 2, going from 4 to 6 is forward with the anchor first, so the text is selected;
            // going back from 6 to 4 unselects it.
            const bool anchorFirst = !positionBefore(r1, c1, _selectRow, _selectColumn);
            accMsg = (anchorFirst == forward ? selected : unselected)
                     .arg(accessibleName(extractText(r1, c1, r2, c2)));
        }
        return;
    }
    if (accMsg.isEmpty()) {
        accMsg = accessibleName(extractText(r1, c1, r2, c2));
    }
    if (!oldSelection.isEmpty()) {
        const QString u = unselected.arg(oldSelection);
        accMsg = accMsg.isEmpty() ? u : pair.arg(accMsg, u);
    }
}

// Takes the font of the run at the cursor, so the cursor's height follows the local size. A line
// without runs falls back on the element's font.
QRectF TextCursor::cursorRect() const
{
    const TextBlock& line = curLine();
    const TextFragment* f = line.fragment(_column);
    const QFont font = f ? f->font(_text) : _text->font();
    const double ascent = Canzo::fontMetrics(font).ascent();
    // The line's y is used as the baseline: nine tenths of the ascent lie above it and one tenth
    // below. An ascent of 20 at y 100 gives a top of 82 and a bottom of 102.
    return QRectF(line.xpos(_column, _text), line.y() - ascent * 0.9, 4.0, ascent);
}

// ---------------------------------------------------------------------------
// XmlNesting
// ---------------------------------------------------------------------------

void XmlNesting::pushToken(const QString& t)
{
    *_s += "<" + t + ">";
    // The list is the stack of open tags, with the innermost last; the markup string and the stack
    // have to change together.
    append(t);
}

QString XmlNesting::popToken()
{
    // The list must not be empty, since takeLast() needs an element; the callers here test for
    // that first.
    const QString s = takeLast();
    *_s += "</" + s + ">";
    return s;
}

// Closes one tag even if others were opened inside it. With b and i open, popping b writes
// "</i></b><i>", so the output stays well nested. If nothing is open, nothing is written.
void XmlNesting::popToken(const char* t)
{
    QStringList ps;
    while (!isEmpty()) {
        const QString s = popToken();
        if (s == QLatin1String(t)) {
            break;
        }
        ps.append(s);
    }
    // The inner tags are opened again because their formatting goes on; only the requested tag
    // ends here.
    for (const QString& s : ps) {
        pushToken(s);
    }
}

// ---------------------------------------------------------------------------
// TextBase: construction and the two forms of the text
// ---------------------------------------------------------------------------

namespace {

// The text properties a text element names and reads itself, besides "text".
const Pid textBaseProperties[] = {
    Pid::TEXT_STYLE, Pid::FONT_FACE, Pid::FONT_SIZE, Pid::TEXT_LINE_SPACING, Pid::FONT_STYLE, Pid::COLOR,
    Pid::FRAME_TYPE, Pid::FRAME_WIDTH, Pid::FRAME_PADDING, Pid::FRAME_ROUND, Pid::FRAME_FG_COLOR,
    Pid::FRAME_BG_COLOR, Pid::ALIGN,
};

// The flags array holds this many text-style entries after those of the element style.
constexpr size_t textStyleFlagCount = 14;

// Accepts a variant that holds a Tid and one that holds a plain number, since a text style can
// arrive in both forms.
Tid tidOf(const QVariant& v)
{
    return v.userType() == qMetaTypeId<Tid>() ? v.value<Tid>() : Tid(v.toInt());
}

}  // namespace

TextBase::TextBase(Score* s, Tid tid, ElementFlags f)
    : Element(s, f | ElementFlag::MOVABLE), _tid(tid)
{
}

TextBase::TextBase(Score* s, ElementFlags f)
    : TextBase(s, Tid::DEFAULT, f)
{
}

TextBase::TextBase(const TextBase& st)
    : Element(st),
      _family(st._family),
      _size(st._size),
      _fontStyle(st._fontStyle),
      _align(st._align),
      _frameType(st._frameType),
      _textLineSpacing(st._textLineSpacing),
      _bgColor(st._bgColor),
      _frameColor(st._frameColor),
      _frameWidth(st._frameWidth),
      _paddingWidth(st._paddingWidth),
      _frameRound(st._frameRound),
      _text(st._text),
      _markupOutdated(st._markupOutdated),
      _layout(st._layout),
      _blocksOutdated(st._blocksOutdated),
      _tid(st._tid),
      _layoutToParentWidth(st._layoutToParentWidth),
      _frame(st._frame)
{
    // The flags array is owned by one element, so a copy allocates its own. Its length must be
    // figured as in initElementStyle(): the element style's pairs plus the room for a text
    // style's. A source without flags gives a copy where everything is styled.
    const size_t n = _elementStyle->size() + textStyleFlagCount;
    _propertyFlagsList.reset(new PropertyFlags[n]);
    for (size_t i = 0; i < n; ++i) {
        _propertyFlagsList[i] = st._propertyFlagsList ? st._propertyFlagsList[i] : PropertyFlags::STYLED;
    }
}

// Makes the markup the valid form of the text. The blocks are not parsed here but only marked as
// outdated, and the markup flag is cleared because a pending edit of the blocks is replaced by
// this text.
void TextBase::setXmlText(const QString& s)
{
    _text = s;
    _markupOutdated = false;
    _blocksOutdated = true;
}

// After an edit the blocks are ahead of the stored string, so the markup is generated from them.
// The result is not stored, which keeps this method const; genText() is the one that stores it.
QString TextBase::xmlText() const
{
    return _markupOutdated ? genMarkup(false, false, false, false) : _text;
}

// Lets const methods read up-to-date blocks. When the blocks are outdated, a clone is parsed in
// place of this element. The clone belongs to the caller's pointer, so the result is valid only as
// long as that pointer holds it.
const TextBase* TextBase::withCurrentBlocks(std::unique_ptr<TextBase>& copy) const
{
    if (!_blocksOutdated) {
        return this;
    }
    copy.reset(static_cast<TextBase*>(clone()));
    copy->createLayout();
    return copy.get();
}

// Joins the raw text of the runs, without tags or escapes, and adds a line feed after each line
// that was ended by one.
QString TextBase::plainText() const
{
    std::unique_ptr<TextBase> copy;
    const TextBase* text = withCurrentBlocks(copy);
    QString s;
    for (const TextBlock& block : text->_layout) {
        for (const TextFragment& f : block.fragments()) {
            s += f.text;
        }
        if (block.eol()) {
            s += QChar::LineFeed;
        }
    }
    return s;
}

// Puts one character in at the cursor and moves the cursor on by one column, also for a code above
// 0xffff. It does not mark the markup as outdated, because createLayout() calls it while parsing;
// an edit has to set that flag itself.
void TextBase::insert(TextCursor* cursor, uint code, bool atLineEnd)
{
    // A single line is added, so the cursor's row may be at most one past the last line.
    if (cursor->row() >= rows()) {
        _layout.append(TextBlock());
    }
    if (code == '\t') {
        code = ' ';
    }
    // A code above 0xffff needs two units; both go in as one string, so they land in the same run.
    const QString s = code > 0xffff ? QString::fromUcs4(&code, 1) : QString(QChar(code));
    TextBlock& block = _layout[cursor->row()];
    if (atLineEnd) {
        block.append(cursor, s);
    } else {
        block.insert(cursor, s);
    }
    cursor->setColumn(cursor->column() + 1);
    cursor->clearSelection();
}

// Puts the anchor at the start and the cursor at the very end. The row must be set before the
// column, which is read from the line the cursor is on.
void TextBase::selectAll(TextCursor* cursor)
{
    cursor->setSelectRow(0);
    cursor->setSelectColumn(0);
    cursor->setRow(rows() - 1);
    cursor->setColumn(cursor->curLine().columns());
}

// ---------------------------------------------------------------------------
// the markup
// ---------------------------------------------------------------------------

void TextBase::createLayout()
{
    // Parses _text into blocks, one character at a time, as plain text, the inside of a tag or the
    // inside of an entity. Tags change the format of a local cursor, and each character inserted
    // takes the format the cursor has at that moment.
    _layout.clear();
    TextCursor cursor(this);
    cursor.init();
    // the cursor stays at the end of its line: each character is appended
    // there without looking for its place, so the layout is linear in the
    // text's length

    enum class State : char { TEXT, TOKEN, ENTITY };
    State state = State::TEXT;
    QString token;
    QString sym;
    bool symState = false;

    // a line of its own for the cursor's row, with a fragment carrying the format
    auto lineAtCursor = [this, &cursor]() -> TextBlock& {
        if (rows() <= cursor.row()) {
            _layout.append(TextBlock());
        }
        TextBlock& b = _layout[cursor.row()];
        // An empty line still gets a run, so it has a format for its height and for text typed
        // into it later.
        if (b.fragments().isEmpty()) {
            b.insertEmptyFragmentIfNeeded(&cursor);
        }
        return b;
    };

    for (int i = 0; i < _text.size(); ++i) {
        const QChar c = _text.at(i);
        if (state == State::TEXT) {
            if (c == QLatin1Char('<')) {
                state = State::TOKEN;
                token.clear();
            } else if (c == QLatin1Char('&')) {
                state = State::ENTITY;
                token.clear();
            } else if (c == QChar::LineFeed) {
                // The line feed ends the current line and opens the next one at once, so "a"
                // followed by a line feed gives two lines, the second one empty.
                lineAtCursor().setEol(true);
                cursor.setRow(cursor.row() + 1);
                cursor.setColumn(0);
                lineAtCursor();
            } else if (symState) {
                // Between the sym tags the characters form a symbol name and are not inserted as
                // text.
                sym += c;
            } else if (c.isHighSurrogate() && i + 1 < _text.size()) {
                // Both halves are put together into one code, so they are inserted as one column;
                // the extra step skips the second half.
                insert(&cursor, QChar::surrogateToUcs4(c, _text.at(i + 1)), true);
                ++i;
            } else {
                insert(&cursor, c.unicode(), true);
            }
        } else if (state == State::TOKEN) {
            if (c != QLatin1Char('>')) {
                token += c;
                continue;
            }
            state = State::TEXT;
            CharFormat* format = cursor.format();
            if (token == "b" || token == "i" || token == "u") {
                format->setFormat(token == "b" ? FormatId::Bold : token == "i" ? FormatId::Italic : FormatId::Underline,
                                  true);
                // Formatting inside the text counts as an override: with this flag styleChanged()
                // no longer sets the property from the style.
                setPropertyFlags(Pid::FONT_STYLE, PropertyFlags::UNSTYLED);
            } else if (token == "/b") {
                format->setBold(false);
            } else if (token == "/i") {
                format->setItalic(false);
            } else if (token == "/u") {
                format->setUnderline(false);
            } else if (token == "sub") {
                format->setValign(VerticalAlignment::AlignSubScript);
            } else if (token == "sup") {
                format->setValign(VerticalAlignment::AlignSuperScript);
            } else if (token == "/sub" || token == "/sup") {
                format->setValign(VerticalAlignment::AlignNormal);
            } else if (token == "sym") {
                symState = true;
                sym.clear();
            } else if (token == "/sym") {
                symState = false;
                const SymId id = Sym::lnhash.value(sym, SymId::noSym);
                // A name not in the table, or a symbol without a code in the fallback font,
                // inserts nothing, and parsing goes on behind the tag.
                const int code = id == SymId::noSym ? -1 : ScoreFont::fallbackFont()->sym(id).code();
                if (code > 0) {
                    // The symbol is set in its own font without bold or italic. The saved format
                    // is put back at once, so the text after it goes on as before.
                    const CharFormat saved = *format;
                    format->setFontFamily("ScoreText");
                    format->setBold(false);
                    format->setItalic(false);
                    insert(&cursor, uint(code), true);
                    cursor.setFormat(saved);
                }
            } else if (token.startsWith("font ")) {
                // For the token font size="14"/ the rest after "font " is size="14"/, and the
                // value runs from index 6 to the next quote, giving 14. No closing tag is looked
                // for: the size or face holds until another font tag changes it.
                const QString attr = token.mid(5);
                auto value = [&attr](int start) {
                    const int end = attr.indexOf(QLatin1Char('"'), start);
                    return attr.mid(start, end < 0 ? -1 : end - start);
                };
                if (attr.startsWith("size=\"")) {
                    format->setFontSize(value(6).toDouble());
                    setPropertyFlags(Pid::FONT_SIZE, PropertyFlags::UNSTYLED);
                } else if (attr.startsWith("face=\"")) {
                    format->setFontFamily(unEscape(value(6)));
                    setPropertyFlags(Pid::FONT_FACE, PropertyFlags::UNSTYLED);
                }
            }
        } else {
            if (c != QLatin1Char(';')) {
                token += c;
                continue;
            }
            state = State::TEXT;
            if (token == "lt") {
                insert(&cursor, '<', true);
            } else if (token == "gt") {
                insert(&cursor, '>', true);
            } else if (token == "amp") {
                insert(&cursor, '&', true);
            } else if (token == "quot") {
                insert(&cursor, '"', true);
            }
        }
    }
    // Even an empty text gets one line, so row 0 exists for the cursor and for the layout.
    if (_layout.isEmpty()) {
        _layout.append(TextBlock());
    }
    _blocksOutdated = false;
}

// Writes the blocks as markup by comparing each run with the one before it and writing only what
// changes. The remove flags leave out the tags for style, size or face; skipEmpty also passes over
// runs without text.
QString TextBase::genMarkup(bool removeStyle, bool removeSize, bool removeFace, bool skipEmpty) const
{
    QString text;
    XmlNesting xmlNesting(&text);
    CharFormat fmt;
    // The comparison starts from the element's own values, the same ones createLayout() begins
    // with, so text in the default format gets no tags.
    fmt.setStyle(fontStyle());
    fmt.setFontSize(size());
    fmt.setFontFamily(family());

    if (!removeStyle) {
        // open the element's own bits where a run leaves them, so that they can be closed
        const struct {
            FontStyle bit;
            const char* tag;
        } bits[] = { { FontStyle::Bold, "b" }, { FontStyle::Italic, "i" }, { FontStyle::Underline, "u" } };
        for (const auto& b : bits) {
            if (!(fontStyle() & b.bit)) {
                continue;
            }
            bool leaves = false;
            for (const TextBlock& block : _layout) {
                for (const TextFragment& f : block.fragments()) {
                    if (!(skipEmpty && f.text.isEmpty()) && !(f.format.style() & b.bit)) {
                        leaves = true;
                    }
                }
            }
            // In a bold element with "a" bold and "b" not, this opens b before "a", and the text
            // becomes "<b>a</b>b". Without it there would be no open tag to close at "b",
            // popToken() would write nothing and the change would be lost.
            if (leaves) {
                xmlNesting.pushToken(b.tag);
            }
        }
    }

    for (const TextBlock& block : _layout) {
        for (const TextFragment& f : block.fragments()) {
            if (skipEmpty && f.text.isEmpty()) {
                continue;
            }
            const CharFormat& format = f.format;
            if (!removeStyle) {
                if (fmt.bold() != format.bold()) {
                    format.bold() ? xmlNesting.pushB() : xmlNesting.popB();
                }
                if (fmt.italic() != format.italic()) {
                    format.italic() ? xmlNesting.pushI() : xmlNesting.popI();
                }
                if (fmt.underline() != format.underline()) {
                    format.underline() ? xmlNesting.pushU() : xmlNesting.popU();
                }
            }
            if (!removeSize && format.fontSize() != fmt.fontSize()) {
                text += QString("<font size=\"%1\"/>").arg(QString::number(format.fontSize(), 'g', 6));
            }
            if (!removeFace && format.fontFamily() != fmt.fontFamily()) {
                text += QString("<font face=\"%1\"/>").arg(escape(format.fontFamily()));
            }
            const VerticalAlignment va = format.valign();
            if (va != fmt.valign()) {
                switch (va) {
                case VerticalAlignment::AlignNormal:
                    // The tag to close is the one the previous run had opened, so it is chosen by
                    // the previous alignment, not by the new one.
                    xmlNesting.popToken(fmt.valign() == VerticalAlignment::AlignSuperScript ? "sup" : "sub");
                    break;
                case VerticalAlignment::AlignSuperScript:
                    xmlNesting.pushToken("sup");
                    break;
                case VerticalAlignment::AlignSubScript:
                    xmlNesting.pushToken("sub");
                    break;
                }
            }
            text += XmlWriter::xmlString(f.text);
            // The next run is compared with this one, also in the items whose tags are left out.
            fmt = format;
        }
        if (block.eol()) {
            text += QChar::LineFeed;
        }
    }
    // Closes what is still open, innermost first, so the markup stays well formed.
    while (!xmlNesting.isEmpty()) {
        xmlNesting.popToken();
    }
    return text;
}

// Stores the generated markup, after which markup and blocks agree again. The blocks must be
// current, as they are the source.
void TextBase::genText()
{
    _text = genMarkup(false, false, false, false);
    _markupOutdated = false;
}

// The text with one or more kinds of formatting taken out. For a bold "a" in a plain element,
// removeStyle turns "<b>a</b>" into "a". The element itself is not changed.
QString TextBase::stripText(bool removeStyle, bool removeSize, bool removeFace) const
{
    return genMarkup(removeStyle, removeSize, removeFace, true);
}

QList<TextFragment> TextBase::fragmentList() const
{
    std::unique_ptr<TextBase> copy;
    const TextBase* text = withCurrentBlocks(copy);
    QList<TextFragment> res;
    for (const TextBlock& block : text->_layout) {
        for (const TextFragment& f : block.fragments()) {
            res.append(f);
        }
        if (block.eol() && !block.fragments().isEmpty()) {
            // Added to the copy in the result only; the blocks keep the line end in their eol
            // flag.
            res.last().text += QChar::LineFeed;
        }
    }
    return res;
}

bool TextBase::hasCustomFormatting() const
{
    for (const TextBlock& block : _layout) {
        for (const TextFragment& f : block.fragments()) {
            // a symbol is set in the symbol font by nature
            if (f.text.isEmpty() || f.format.fontFamily() == "ScoreText") {
                continue;
            }
            const CharFormat& format = f.format;
            if (format.style() != fontStyle() || format.fontSize() != size() || format.fontFamily() != family()
                || format.valign() != VerticalAlignment::AlignNormal) {
                return true;
            }
        }
    }
    return false;
}

// The ampersand has to be replaced first. Done last, it would hit the ampersands of the other
// entities, and "<" would end up as "&amp;lt;".
QString TextBase::escape(QString s)
{
    s.replace("&", "&amp;");
    s.replace("<", "&lt;");
    s.replace(">", "&gt;");
    s.replace("\"", "&quot;");
    return s;
}

QString TextBase::unEscape(QString s)
{
    s.replace("&lt;", "<");
    s.replace("&gt;", ">");
    s.replace("&amp;", "&");
    s.replace("&quot;", "\"");
    return s;
}

// Escapes text while keeping the known formatting tags. They are turned into "!!" markers, which
// contain no angle brackets, then the string is escaped, and the markers are turned back. A "<"
// that is not part of such a tag is left for the escaping.
QString TextBase::tagEscape(QString s)
{
    static const char* const tags[] = { "sym", "b", "i", "u", "sub", "sup" };
    for (const char* tag : tags) {
        const QString t(tag);
        s.replace("<" + t + ">", "!!" + t + "!!");
        s.replace("</" + t + ">", "!!/" + t + "!!");
    }
    s = XmlWriter::xmlString(s);
    for (const char* tag : tags) {
        const QString t(tag);
        s.replace("!!" + t + "!!", "<" + t + ">");
        s.replace("!!/" + t + "!!", "</" + t + ">");
    }
    return s;
}

// The whole repaired markup is read, so that a fault after the first
// closing tag is found too.
bool TextBase::validateText(QString& s)
{
    static const char* const entities[] = { "amp;", "lt;", "gt;", "quot;" };
    static const char* const tags[] = { "b>", "/b>", "i>", "/i>", "u>", "/u", "font ", "/font>", "sym>", "/sym>" };
    QString d;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        auto copyKnown = [&](const char* const* known, size_t n, const char* escaped) {
            for (size_t k = 0; k < n; ++k) {
                const QLatin1String w(known[k]);
                // A known entity or tag start is copied as it stands and skipped. Anything else
                // after the character means it was meant as text, so "a & b" becomes "a &amp; b"
                // while "&amp;" is not escaped twice.
                if (s.midRef(i + 1).startsWith(w)) {
                    d += c + w;
                    i += w.size();
                    return;
                }
            }
            d += QLatin1String(escaped);
        };
        if (c == QLatin1Char('&')) {
            copyKnown(entities, sizeof(entities) / sizeof(*entities), "&amp;");
        } else if (c == QLatin1Char('<')) {
            copyKnown(tags, sizeof(tags) / sizeof(*tags), "&lt;");
        } else {
            d += c;
        }
    }
    // The markup may hold several tags or bare text, but an XML document needs a single root
    // element, hence the wrapper.
    QXmlStreamReader xml("<data>" + d + "</data>\n");
    while (!xml.atEnd()) {
        xml.readNext();
    }
    if (xml.hasError()) {
        return false;
    }
    // The caller's string is replaced only after the repaired form has parsed without error; on a
    // failure it keeps its old content.
    s = d;
    return true;
}

QString TextBase::convertToHtml(const QString& s, const TextStyle* /*st*/)
{
    return QString("<html><body style=\"font-family:'%1'; font-size:%2pt;\">%3</body></html>")
           .arg(QString("arial"), QString::number(10), s);
}

QString TextBase::convertFromHtml(const QString& ss) const
{
    QTextDocument doc;
    doc.setHtml(ss);

    QString s;
    // Size and face start from the element's values and are written only where a run differs from
    // the one before, the way genMarkup() does it.
    double curSize = size();
    QString curFamily = family();
    for (QTextBlock b = doc.firstBlock(); b.isValid(); b = b.next()) {
        // Each paragraph of the document becomes a line; there is no line feed in front of the
        // first.
        if (b != doc.firstBlock()) {
            s += QChar::LineFeed;
        }
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) {
                continue;
            }
            const QTextCharFormat tf = f.charFormat();
            const QFont font = tf.font();
            double htmlSize = font.pointSizeF();
            if (sizeIsSpatiumDependent() && score()) {
                // The text's size scales with the staff space, so the size in points is brought
                // back to the unscaled value. With a spatium twice textSpatiumScale, 20 points
                // become 10.
                htmlSize /= spatium() / textSpatiumScale;
            }
            // The tolerance keeps small rounding differences in point sizes from producing a new
            // size tag at each run.
            if (std::abs(curSize - htmlSize) > 0.1) {
                curSize = htmlSize;
                s += QString("<font size=\"%1\"/>").arg(QString::number(curSize, 'g', 6));
            }
            if (curFamily != font.family()) {
                curFamily = font.family();
                s += QString("<font face=\"%1\"/>").arg(escape(curFamily));
            }
            const bool bold = font.weight() > 57;
            const bool italic = font.italic();
            const bool underline = font.underline();
            if (bold) {
                s += "<b>";
            }
            if (italic) {
                s += "<i>";
            }
            if (underline) {
                s += "<u>";
            }
            // Escaping gives just the entities that createLayout() turns back into characters. The
            // tags around it close in the reverse order of opening.
            s += f.text().toHtmlEscaped();
            if (underline) {
                s += "</u>";
            }
            if (italic) {
                s += "</i>";
            }
            if (bold) {
                s += "</b>";
            }
        }
    }

    if (score() && score()->cvcVersion() < 115) {
        // the private characters of the old symbol font
        static const struct {
            ushort c;
            const char* sym;
        } oldSymbols[] = {
            { 0xe10e, "<sym>accidentalNatural</sym>" },
            { 0xe10c, "<sym>accidentalSharp</sym>" },
            { 0xe10d, "<sym>accidentalFlat</sym>" },
            { 0xe104, "<sym>metNoteHalfUp</sym>" },
            { 0xe105, "<sym>metNoteQuarterUp</sym>" },
            { 0xe106, "<sym>metNote8thUp</sym>" },
            { 0xe107, "<sym>metNote16thUp</sym>" },
            { 0xe108, "<sym>metNote32ndUp</sym>" },
            { 0xe109, "<sym>metNote64thUp</sym>" },
            { 0xe10a, "<sym>metAugmentationDot</sym>" },
            { 0xe10b, "<sym>metAugmentationDot</sym><sym>space</sym><sym>metAugmentationDot</sym>" },
            { 0xe167, "<sym>segno</sym>" },
            { 0xe168, "<sym>coda</sym>" },
            { 0xe169, "<sym>codaSquare</sym>" },
        };
        for (const auto& o : oldSymbols) {
            // Done after the runs were escaped, so the brackets of the inserted sym tags stay
            // tags.
            s.replace(QChar(o.c), QString(o.sym));
        }
    }
    return s;
}

// ---------------------------------------------------------------------------
// styles
// ---------------------------------------------------------------------------

void TextBase::initElementStyle(const ElementStyle* ss)
{
    _elementStyle = ss;
    // One flag for each pair of the element style, followed by the room reserved for the text
    // style's pairs. They have to exist before the properties are set and looked up.
    const size_t n = ss->size() + textStyleFlagCount;
    _propertyFlagsList.reset(new PropertyFlags[n]);
    for (size_t i = 0; i < n; ++i) {
        _propertyFlagsList[i] = PropertyFlags::STYLED;
    }
    for (const StyledProperty& p : *ss) {
        setProperty(p.pid, styleValue(p.pid, p.sid));
    }
    // Set after the element style's values, so where both lists name a property the text style's
    // value stays. The text style must already be known here.
    for (const StyledProperty& p : *textStyle(tid())) {
        setProperty(p.pid, styleValue(p.pid, p.sid));
    }
}

void TextBase::initTid(Tid tid)
{
    // The style is switched first, then its values are loaded over the present ones, including any
    // set by hand. The overload with preserveDifferent keeps those.
    setTid(tid);
    for (const StyledProperty& p : *textStyle(tid)) {
        setProperty(p.pid, styleValue(p.pid, p.sid));
    }
}

// Properties that still have the current style's value follow the new style.
void TextBase::initTid(Tid tid, bool preserveDifferent)
{
    if (!preserveDifferent) {
        initTid(tid);
        return;
    }
    const TextStyle& ts = *textStyle(tid);
    std::vector<QVariant> defaults;
    defaults.reserve(ts.size());
    for (const StyledProperty& p : ts) {
        // The old defaults must be collected before setTid(), since propertyDefault() looks them
        // up through the current style.
        defaults.push_back(propertyDefault(p.pid));
    }
    setTid(tid);
    for (size_t i = 0; i < ts.size(); ++i) {
        // With an old default size of 10, a text of size 10 takes the new style's size, while one
        // set to 14 keeps 14.
        if (getProperty(ts[i].pid) == defaults[i]) {
            setProperty(ts[i].pid, styleValue(ts[i].pid, ts[i].sid));
        }
    }
}

void TextBase::styleChanged()
{
    // Without flags the element was never tied to a style, so there is nothing to follow.
    if (!_propertyFlagsList) {
        return;
    }
    // the flags of the element style's pairs come first, then those of the text style's
    int i = 0;
    for (const ElementStyle* list : { _elementStyle, static_cast<const ElementStyle*>(textStyle(tid())) }) {
        for (const StyledProperty& p : *list) {
            // Looked up anew and not taken from the pair, because the style of the offset depends
            // on the present placement.
            const Sid sid = getPropertyStyle(p.pid);
            // The index moves on for each pair, whether it is styled or not. It stands first in
            // the condition so that it is never skipped, which would shift the remaining flags.
            if (_propertyFlagsList[i++] == PropertyFlags::STYLED && sid != Sid::NOSTYLE) {
                setProperty(p.pid, styleValue(p.pid, sid));
            }
        }
    }
}

// Pairs of the element style come first, followed by those of the text style. With one pair in the
// element style, the third pair of the text style has index 1 + 2 = 3. The order must match
// styleChanged(), and -1 means the property has no flag.
int TextBase::getPropertyFlagsIdx(Pid id) const
{
    const int i = ScoreElement::getPropertyFlagsIdx(id);
    if (i >= 0) {
        return i;
    }
    int k = int(_elementStyle->size());
    for (const StyledProperty& p : *textStyle(tid())) {
        if (p.pid == id) {
            return k;
        }
        ++k;
    }
    return -1;
}

// Asks in order the placement, for the offset only, then the base class, then the text style; the
// first hit wins. NOSTYLE means the property does not come from a style.
Sid TextBase::getPropertyStyle(Pid id) const
{
    if (id == Pid::OFFSET) {
        const Sid sid = offsetSid();
        if (sid != Sid::NOSTYLE) {
            return sid;
        }
    }
    const Sid sid = ScoreElement::getPropertyStyle(id);
    if (sid != Sid::NOSTYLE) {
        return sid;
    }
    for (const StyledProperty& p : *textStyle(tid())) {
        if (p.pid == id) {
            return p.sid;
        }
    }
    return Sid::NOSTYLE;
}

// In its class's own text style the offset follows the placement.
Sid TextBase::offsetSid() const
{
    // A text that was given another style than its class's default has no placement-dependent
    // offset, and getPropertyStyle() goes on with the ordinary lookup.
    if (tid() != tidOf(propertyDefault(Pid::TEXT_STYLE))) {
        return Sid::NOSTYLE;
    }
    const bool above = placeAbove();
    switch (tid()) {
    case Tid::MEASURE_NUMBER:
        return above ? Sid::measureNumberPosAbove : Sid::measureNumberPosBelow;
    case Tid::MMREST_RANGE:
        return above ? Sid::mmRestRangePosAbove : Sid::mmRestRangePosBelow;
    case Tid::TEMPO:
        return above ? Sid::tempoPosAbove : Sid::tempoPosBelow;
    case Tid::REHEARSAL_MARK:
        return above ? Sid::rehearsalMarkPosAbove : Sid::rehearsalMarkPosBelow;
    case Tid::SYSTEM:
        return above ? Sid::systemTextPosAbove : Sid::systemTextPosBelow;
    case Tid::STAFF:
        return above ? Sid::staffTextPosAbove : Sid::staffTextPosBelow;
    case Tid::DYNAMICS:
        return above ? Sid::dynamicsPosAbove : Sid::dynamicsPosBelow;
    case Tid::LYRICS_ODD:
    case Tid::LYRICS_EVEN:
        return above ? Sid::lyricsPosAbove : Sid::lyricsPosBelow;
    case Tid::STICKING:
        return above ? Sid::stickingPosAbove : Sid::stickingPosBelow;
    default:
        return Sid::NOSTYLE;
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant TextBase::getProperty(Pid id) const
{
    switch (id) {
    case Pid::TEXT_STYLE:        return QVariant::fromValue(_tid);
    case Pid::FONT_FACE:         return _family;
    case Pid::FONT_SIZE:         return _size;
    case Pid::FONT_STYLE:        return int(_fontStyle);
    case Pid::TEXT_LINE_SPACING: return _textLineSpacing;
    case Pid::FRAME_TYPE:        return _frameType;
    case Pid::FRAME_WIDTH:       return QVariant::fromValue(_frameWidth);
    case Pid::FRAME_PADDING:     return QVariant::fromValue(_paddingWidth);
    case Pid::FRAME_ROUND:       return _frameRound;
    case Pid::FRAME_FG_COLOR:    return _frameColor;
    case Pid::FRAME_BG_COLOR:    return _bgColor;
    case Pid::ALIGN:             return QVariant::fromValue(_align);
    // Goes through xmlText(), so edits made in the blocks show up even before genText() has stored
    // them.
    case Pid::TEXT:              return xmlText();
    default:                     return Element::getProperty(id);
    }
}

bool TextBase::setProperty(Pid id, const QVariant& v)
{
    // The end of this method marks the blocks as outdated, and they are then parsed again from
    // _text. Edits that exist only in the blocks have to be written into _text first, or they
    // would be lost.
    if (_markupOutdated) {
        genText();
    }
    bool rv = true;
    switch (id) {
    case Pid::TEXT_STYLE:
        // Besides the style itself this resets the properties that belong to it, with a nested
        // call of setProperty() for each.
        initTid(tidOf(v));
        break;
    case Pid::FONT_FACE:
        _family = v.toString();
        break;
    case Pid::FONT_SIZE:
        _size = v.toDouble();
        break;
    case Pid::FONT_STYLE:
        _fontStyle = FontStyle(v.toInt());
        break;
    case Pid::TEXT_LINE_SPACING:
        _textLineSpacing = v.toDouble();
        break;
    case Pid::FRAME_TYPE:
        _frameType = v.toInt();
        break;
    case Pid::FRAME_WIDTH:
        _frameWidth = v.value<Spatium>();
        break;
    case Pid::FRAME_PADDING:
        _paddingWidth = v.value<Spatium>();
        break;
    case Pid::FRAME_ROUND:
        _frameRound = v.toInt();
        break;
    case Pid::FRAME_FG_COLOR:
        _frameColor = v.value<QColor>();
        break;
    case Pid::FRAME_BG_COLOR:
        _bgColor = v.value<QColor>();
        break;
    case Pid::TEXT:
        setXmlText(v.toString());
        break;
    case Pid::ALIGN:
        if (v.userType() == qMetaTypeId<Align>()) {
            _align = v.value<Align>();
        } else {
            // A value that is not an Align is read as a number; if it does not convert, the text
            // is aligned left.
            bool ok = false;
            const int a = v.toInt(&ok);
            _align = ok ? Align(a) : Align::LEFT;
        }
        break;
    default:
        rv = Element::setProperty(id, v);
        break;
    }
    // Set for every property, because font, style and size go into the format that parsing starts
    // from; the blocks have to be built again from it.
    _blocksOutdated = true;
    triggerLayout();
    return rv;
}

QVariant TextBase::propertyDefault(Pid id) const
{
    if (id == Pid::Z) {
        return Element::propertyDefault(id);
    }
    // A text that is part of another element asks its parent first, and uses its own styles only
    // if the parent has no valid answer.
    if (flag(ElementFlag::COMPOSITION) && parent()) {
        const QVariant v = parent()->propertyDefault(id);
        if (v.isValid()) {
            return v;
        }
    }
    QVariant v;
    const Sid sid = getPropertyStyle(id);
    if (sid != Sid::NOSTYLE) {
        v = styleValue(id, sid);
    } else if (id == Pid::TEXT) {
        return QString();
    } else if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::DEFAULT);
    } else {
        // A property the current style does not name takes its value from the default text style;
        // only if that lacks it too is the base class asked.
        for (const StyledProperty& p : *textStyle(Tid::DEFAULT)) {
            if (p.pid == id) {
                v = styleValue(id, p.sid);
                break;
            }
        }
        if (!v.isValid()) {
            return Element::propertyDefault(id);
        }
    }
    // frame widths are held in staff spaces
    if (propertyType(id) == PropertyValueType::SPATIUM && v.userType() != qMetaTypeId<Spatium>()) {
        return QVariant::fromValue(Spatium(v.toDouble()));
    }
    return v;
}

Pid TextBase::propertyId(const QStringRef& name) const
{
    if (name == QLatin1String("text")) {
        return Pid::TEXT;
    }
    for (Pid p : textBaseProperties) {
        if (name == QLatin1String(propertyName(p))) {
            return p;
        }
    }
    return Element::propertyId(name);
}

// Resetting a font property to its style also removes that kind of
// formatting from the text itself.
void TextBase::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    // The nested call below is for Pid::TEXT, which fails this test, so it does not strip the text
    // a second time.
    if (ps == PropertyFlags::STYLED && v == propertyDefault(id)
        && (id == Pid::FONT_STYLE || id == Pid::FONT_SIZE || id == Pid::FONT_FACE)) {
        // stripText() works on the blocks. If they were outdated, the stripped text would be built
        // from old content.
        if (_blocksOutdated) {
            createLayout();
        }
        undoChangeProperty(Pid::TEXT,
                           stripText(id == Pid::FONT_STYLE, id == Pid::FONT_SIZE, id == Pid::FONT_FACE),
                           propertyFlags(Pid::TEXT));
    }
    // Comes after the text change, because stripText() compares the runs with the font values in
    // force before the reset.
    Element::undoChangeProperty(id, v, ps);
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void TextBase::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    writeProperties(xml);
    xml.etag();
}

void TextBase::writeProperties(XmlWriter& xml, bool writeText, bool /*writeStyle*/) const
{
    Element::writeProperties(xml);
    // Setting a text style resets its properties, so it is written ahead of the single overrides
    // that follow.
    writeProperty(xml, Pid::TEXT_STYLE);
    for (const StyledProperty& spp : *_elementStyle) {
        // Styled values are left out, as they come from the style again; only values set by hand
        // are written.
        if (!isStyled(spp.pid)) {
            writeProperty(xml, spp.pid);
        }
    }
    for (const StyledProperty& spp : *textStyle(tid())) {
        if (!isStyled(spp.pid)) {
            writeProperty(xml, spp.pid);
        }
    }
    if (writeText) {
        // Uses xmlText(), so unsaved edits of the blocks reach the file although this method is
        // const.
        xml.writeXml("text", xmlText());
    }
}

// Tries the text's own properties, then the markup, then the base class. The result tells the
// caller whether the tag was consumed.
bool TextBase::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    for (Pid i : textBaseProperties) {
        if (readProperty(tag, e, i)) {
            return true;
        }
    }
    if (tag == "text") {
        setXmlText(e.readXml());
        return true;
    }
    return Element::readProperties(e);
}

// ---------------------------------------------------------------------------
// screen readers
// ---------------------------------------------------------------------------

QString TextBase::subtypeName() const
{
    return score() ? score()->getTextStyleUserName(tid()) : textStyleUserName(tid());
}

// For these styles the name of the style says more than the general description of the element, so
// it is used in its place.
QString TextBase::accessiblePrefix() const
{
    QString rez;
    switch (tid()) {
    case Tid::TITLE:
    case Tid::SUBTITLE:
    case Tid::COMPOSER:
    case Tid::POET:
    case Tid::TRANSLATOR:
    case Tid::MEASURE_NUMBER:
    case Tid::MMREST_RANGE:
        rez = subtypeName();
        break;
    default:
        rez = Element::accessibleInfo();
        break;
    }
    return rez;
}

// Keeps at most n columns and adds an ellipsis if something was cut. The cut goes through
// textUnitIndex(), so a surrogate pair at the border is not torn apart.
QString TextBase::shortenedText(const QString& s, int n)
{
    if (textColumns(s) <= n) {
        return s;
    }
    return s.left(textUnitIndex(s, n)) + QChar(0x2026);
}

QString TextBase::accessibleInfo() const
{
    // simplified() turns line feeds and runs of spaces into single spaces before the first 20
    // columns are taken, so a text of several lines is announced as one short line.
    return QString("%1: %2").arg(accessiblePrefix(), shortenedText(plainText().simplified(), 20));
}

QString TextBase::screenReaderInfo() const
{
    return QString("%1: %2").arg(accessiblePrefix(), plainText().simplified());
}

}  // namespace Cv
