#ifndef CV_QMLEDIT_H
#define CV_QMLEDIT_H

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

#include "scorestate.h"

class QPaintEvent;
class QResizeEvent;

namespace Cv {

class JSHighlighter;

// The source editor of plugins: line numbers in a margin, the current
// line highlighted, tab stops every 6 columns, new lines indented as the
// line above, syntax colours. While it has the focus the main window's
// state-dependent commands are off.
class QmlEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    // The entries of the highlighter's colour table.
    enum ColorComponent { Normal, Comment, Number, String, Operator, Identifier, Keyword, BuiltIn, Marker };

    explicit QmlEdit(QWidget* parent = nullptr);
    ~QmlEdit() override;

    int lineNumberAreaWidth();
    void lineNumberAreaPaintEvent(QPaintEvent* event);
    JSHighlighter* highlighter() const { return hl; }
    QWidget* lineNumberArea() const { return lineNumbers; }
    // The line kept by pick and delLine, inserted by put.
    const QString& pickBuffer() const { return _pickBuffer; }

public slots:
    void updateLineNumberAreaWidth(int);
    void updateLineNumberArea(const QRect& rect, int dy);
    void highlightCurrentLine();

    void startOfLine() { move(QTextCursor::StartOfLine); }
    void endOfLine() { move(QTextCursor::EndOfLine); }
    void upLine() { move(QTextCursor::Up); }
    void downLine() { move(QTextCursor::Down); }
    void right() { move(QTextCursor::Right); }
    void left() { move(QTextCursor::Left); }
    void rightWord() { move(QTextCursor::NextWord); }
    void start() { move(QTextCursor::Start); }
    void end() { move(QTextCursor::End); }
    void leftWord();
    void pick();
    void put();
    void delLine();
    void delWord();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void move(QTextCursor::MoveOperation op);
    void autoIndent();
    void releaseWindowState();

    QWidget* lineNumbers = nullptr;
    JSHighlighter* hl = nullptr;
    ScoreState savedState = STATE_NORMAL;
    bool holdsWindowState = false;
    QString _pickBuffer;
};

}  // namespace Cv

#endif
