/*
 * A plain text editor adapted to writing plugin code. Block count, scrolling and cursor signals
 * keep a separate line number widget and the highlight of the current line up to date, while key
 * presses are intercepted for Tab and Return. Gaining the focus disables the main window's state
 * and losing it, or destruction, restores it. The line commands share one pick buffer and work on
 * a copy of the text cursor, which takes effect only through setTextCursor.
 */
#include "qmledit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

#include "appglobals.h"
#include "mainwindow.h"
#include "jshighlighter.h"
#include "linenumberarea.h"

namespace Cv {

namespace {

QFont qmlEditFont()
{
    QFont font("FreeMono", 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

QmlEdit::QmlEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFont font = qmlEditFont();
    setFont(font);
    document()->setDefaultFont(font);
    QTextCharFormat format = currentCharFormat();
    format.setFont(font);
    setCurrentCharFormat(format);

    // Tab has to arrive in keyPressEvent, which turns it into spaces, and not move the focus.
    setTabChangesFocus(false);
    setCursorWidth(3);
    setBackgroundVisible(false);

    QPalette p = palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, QColor(224, 224, 224));
    setPalette(p);

    hl = new JSHighlighter(document());
    // Has to exist before the connections and calls below, as updateLineNumberArea uses it without
    // a check.
    lineNumbers = new LineNumberArea(this);

    connect(this, &QPlainTextEdit::blockCountChanged, this, &QmlEdit::updateLineNumberAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &QmlEdit::updateLineNumberArea);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &QmlEdit::highlightCurrentLine);
    // No signal has come yet for the empty document, so the margin and the highlight are set up
    // once by hand. The argument is ignored.
    updateLineNumberAreaWidth(0);
    highlightCurrentLine();
}

QmlEdit::~QmlEdit()
{
    // a window closed under the focused editor sends no focus-out
    releaseWindowState();
    // taking the colours off is no change of the text
    blockSignals(true);
    delete hl;
}

int QmlEdit::lineNumberAreaWidth()
{
    const QString s = QString::number(blockCount());
    const QRect r = QFontMetrics(font()).boundingRect(s);
    return 2 * (r.right() - r.left() - s.length()) + 8;
}

void QmlEdit::updateLineNumberAreaWidth(int)
{
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
}

// A nonzero dy means the text was scrolled by that many pixels, so the numbers are shifted along;
// otherwise only the strip beside the changed rectangle is repainted.
void QmlEdit::updateLineNumberArea(const QRect& rect, int dy)
{
    if (dy) {
        lineNumbers->scroll(0, dy);
    } else {
        lineNumbers->update(0, rect.y(), lineNumbers->width(), rect.height());
    }
    if (rect.contains(viewport()->rect())) {
        updateLineNumberAreaWidth(0);
    }
}

void QmlEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    // The number area lies in the margin outside the viewport, where no layout places it, so it is
    // moved by hand at each resize.
    lineNumbers->setGeometry(QRect(cr.left(), cr.top(), lineNumberAreaWidth(), cr.height()));
}

void QmlEdit::lineNumberAreaPaintEvent(QPaintEvent* event)
{
    QPainter painter(lineNumbers);
    painter.fillRect(event->rect(), QColor("#C0C0C0"));
    painter.setFont(qmlEditFont());
    painter.setPen(Qt::black);

    // Starts at the first visible block and adds up block heights, so only lines on screen are
    // visited. Blocks above the repainted area are counted but not drawn. Block numbers start at
    // 0, hence the + 1.
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());
    const int h = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top()) {
            painter.drawText(0, top, lineNumbers->width() - 3, h, Qt::AlignRight, QString::number(number + 1));
        }
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++number;
    }
}

void QmlEdit::highlightCurrentLine()
{
    QList<QTextEdit::ExtraSelection> selections;
    if (!isReadOnly()) {
        QTextEdit::ExtraSelection line;
        line.format.setBackground(Qt::white);
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        line.cursor = textCursor();
        // Without a selection the full-width format colours just the cursor's line. Setting the
        // new list replaces the old one, which clears the previous line; a read-only editor gets
        // an empty list.
        line.cursor.clearSelection();
        selections.append(line);
    }
    setExtraSelections(selections);
}

void QmlEdit::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() == Qt::ControlModifier;
    if (event->key() == Qt::Key_Tab && !control) {
        QTextCursor c = textCursor();
        // Inserts at least one space and stops at the next multiple of 6: from column 4 it adds
        // two, from column 6 it adds six.
        do {
            c.insertText(" ");
        } while (c.positionInBlock() % 6);
        setTextCursor(c);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !control) {
        autoIndent();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void QmlEdit::autoIndent()
{
    QTextCursor c = textCursor();
    QTextBlock b = c.block();
    // Blank lines are passed over upwards, so the indent comes from the nearest line with text,
    // which may be the current one. If there is none, the indent is 0.
    while (b.isValid() && b.text().trimmed().isEmpty()) {
        b = b.previous();
    }
    int indent = 0;
    if (b.isValid()) {
        const QString t = b.text();
        for (int i = 0; i < t.size() && t.at(i).isSpace(); ++i) {
            // Only spaces count; other leading white space is passed over without adding to the
            // indent.
            if (t.at(i) == ' ') {
                ++indent;
            }
        }
    }
    c.insertBlock();
    c.insertText(QString(indent, ' '));
    setTextCursor(c);
}

void QmlEdit::focusInEvent(QFocusEvent* event)
{
    // The flag keeps a second focus-in from saving the disabled state over the real one, which
    // could then no longer be restored.
    if (canzo && !holdsWindowState) {
        savedState = mainWindowState();
        holdsWindowState = true;
        mainWindowChangeState(STATE_DISABLED);
    }
    QPlainTextEdit::focusInEvent(event);
}

void QmlEdit::focusOutEvent(QFocusEvent* event)
{
    releaseWindowState();
    QPlainTextEdit::focusOutEvent(event);
}

// Called on focus-out and from the destructor; the flag makes a second call do nothing.
void QmlEdit::releaseWindowState()
{
    if (holdsWindowState) {
        holdsWindowState = false;
        // a window that had no state yet has no score: it stays disabled
        if (canzo && savedState) {
            mainWindowChangeState(savedState);
        }
    }
}

void QmlEdit::move(QTextCursor::MoveOperation op)
{
    QTextCursor c = textCursor();
    c.movePosition(op, QTextCursor::MoveAnchor);
    setTextCursor(c);
    viewport()->update();
}

// Moves to the start of the word on the left, without leaving the line. In "foo bar" column 7 goes
// to 4, and column 4 passes the space and goes to 0.
void QmlEdit::leftWord()
{
    QTextCursor c = textCursor();
    const int column = c.positionInBlock();
    if (column == 0) {
        return;
    }
    const QString t = c.block().text();
    int i = column;
    while (i > 0 && t.at(i - 1).isSpace()) {
        --i;
    }
    while (i > 0 && !t.at(i - 1).isSpace()) {
        --i;
    }
    c.setPosition(c.block().position() + i);
    setTextCursor(c);
    viewport()->update();
}

void QmlEdit::pick()
{
    _pickBuffer = textCursor().block().text();
}

// Inserts the buffer as a line of its own above the current one. The cursor keeps its column on
// the new line as far as that reaches: column 10 with a buffer of 4 characters becomes 4.
void QmlEdit::put()
{
    QTextCursor c = textCursor();
    const int column = c.positionInBlock();
    const int lineStart = c.block().position();
    c.setPosition(lineStart);
    c.insertText(_pickBuffer + "\n");
    c.setPosition(lineStart + std::min(column, int(_pickBuffer.size())));
    setTextCursor(c);
    viewport()->update();
}

void QmlEdit::delLine()
{
    QTextCursor c = textCursor();
    const QTextBlock block = c.block();
    _pickBuffer = block.text();
    if (block.previous().isValid()) {
        // Starts at the separator before the line, so that no empty line remains. With "ab", "cd",
        // "ef" and the cursor on "cd", positions 2 to 5 are removed, leaving "ab" and "ef", and
        // Down then moves to "ef".
        c.setPosition(block.position() - 1);
    } else if (block.text().isEmpty()) {
        return;
    } else {
        c.setPosition(block.position());
    }
    c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.movePosition(QTextCursor::Down);
    setTextCursor(c);
    viewport()->update();
}

// Deletes from the cursor to the start of the next word: at the start of "foo  bar" the first five
// characters go. On white space only the space goes, and at the end of a line nothing does, so
// lines are never joined.
void QmlEdit::delWord()
{
    QTextCursor c = textCursor();
    const QString t = c.block().text();
    int i = c.positionInBlock();
    if (i < t.size() && !t.at(i).isSpace()) {
        while (i < t.size() && !t.at(i).isSpace()) {
            ++i;
        }
    }
    while (i < t.size() && t.at(i).isSpace()) {
        ++i;
    }
    c.setPosition(c.block().position() + i, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    setTextCursor(c);
    viewport()->update();
}

}  // namespace Cv
