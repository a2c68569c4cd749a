#ifndef CV_TEXTBASE_H
#define CV_TEXTBASE_H

#include <memory>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextCursor>
#include <QVariant>

#include "core/align.h"
#include "model/element.h"
#include "textstyle.h"

class QClipboard;
class QInputMethodEvent;
class QPainter;

namespace Cv {

class TextBase;
class TextCursor;
class TextEditData;
class XmlReader;
class XmlWriter;

// The application's clipboard for text editing; null without a GUI application.
QClipboard* editClipboard();

// A double or triple click in an edited text.
enum class MultiClick : char {
    Double, Triple
};

// Font sizes are given at this spatium; a text whose size follows the
// spatium is scaled by spatium / textSpatiumScale.
constexpr double textSpatiumScale = 25.0;
// The size factor of superscript and subscript runs.
constexpr double subScriptSize = 0.6;
// The shifts of superscript and subscript runs, in x-heights / subScriptSize.
constexpr double superScriptOffset = -0.9;
constexpr double subScriptOffset = 0.5;

// The bold, italic and underline bits of a character format.
enum class FontStyle : char {
    Normal = 0, Bold = 1, Italic = 2, Underline = 4
};

constexpr FontStyle operator|(FontStyle a, FontStyle b) { return FontStyle(char(a) | char(b)); }
constexpr FontStyle operator&(FontStyle a, FontStyle b) { return FontStyle(char(a) & char(b)); }
constexpr FontStyle operator~(FontStyle a) { return FontStyle(~char(a)); }
constexpr bool operator!(FontStyle a) { return char(a) == 0; }

enum class VerticalAlignment : char {
    AlignNormal, AlignSuperScript, AlignSubScript
};

// The attribute a format change sets.
enum class FormatId : char {
    Bold, Italic, Underline, Valign, FontSize, FontFamily
};

// The format of a run of characters. The line spacing travels with the
// format but is not compared.
class CharFormat
{
public:
    CharFormat() = default;

    FontStyle style() const { return _style; }
    void setStyle(FontStyle s) { _style = s; }
    bool bold() const { return !!(_style & FontStyle::Bold); }
    bool italic() const { return !!(_style & FontStyle::Italic); }
    bool underline() const { return !!(_style & FontStyle::Underline); }
    void setBold(bool v) { setBit(FontStyle::Bold, v); }
    void setItalic(bool v) { setBit(FontStyle::Italic, v); }
    void setUnderline(bool v) { setBit(FontStyle::Underline, v); }
    bool preedit() const { return _preedit; }
    void setPreedit(bool v) { _preedit = v; }
    VerticalAlignment valign() const { return _valign; }
    void setValign(VerticalAlignment v) { _valign = v; }
    double fontSize() const { return _fontSize; }
    void setFontSize(double v) { _fontSize = v; }
    double lineSpacing() const { return _lineSpacing; }
    void setLineSpacing(double v) { _lineSpacing = v; }
    const QString& fontFamily() const { return _fontFamily; }
    void setFontFamily(const QString& s) { _fontFamily = s; }

    // Sets one attribute: a bool for the style bits, an int for the
    // vertical alignment, a double for the size, a string for the family.
    void setFormat(FormatId, const QVariant&);
    bool operator==(const CharFormat&) const;
    bool operator!=(const CharFormat& f) const { return !(*this == f); }

private:
    void setBit(FontStyle b, bool v) { _style = v ? (_style | b) : (_style & ~b); }

    FontStyle _style = FontStyle::Normal;
    bool _preedit = false;
    VerticalAlignment _valign = VerticalAlignment::AlignNormal;
    double _fontSize = 12.0;
    double _lineSpacing = 1.0;
    QString _fontFamily;
};

// A run of equally formatted characters; pos is the start of its baseline in its line.
class TextFragment
{
public:
    TextFragment() = default;
    explicit TextFragment(const QString& s) : text(s) {}
    TextFragment(TextCursor* cursor, const QString& s);

    // The number of columns: a surrogate pair is one column.
    int columns() const;
    // Cuts the fragment at a column and returns the part from there on;
    // column 0 or the end give an empty fragment and keep this one whole.
    TextFragment split(int column);
    void changeFormat(FormatId id, const QVariant& data) { format.setFormat(id, data); }
    // The font the run is measured and drawn with.
    QFont font(const TextBase*) const;
    void draw(QPainter*, const TextBase*) const;
    bool operator==(const TextFragment& f) const { return format == f.format && text == f.text; }

    CharFormat format;
    QPointF pos;
    QString text;
};

// One line of a text. An empty line holds one empty fragment that carries
// the format of what is typed there.
class TextBlock
{
public:
    TextBlock() = default;

    const QList<TextFragment>& fragments() const { return _fragments; }
    QList<TextFragment>& fragments() { return _fragments; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }
    double lineSpacing() const { return _lineSpacing; }
    const QRectF& boundingRect() const { return _bbox; }
    bool eol() const { return _eol; }
    void setEol(bool v) { _eol = v; }

    int columns() const;
    // The escaped characters of n columns from col on (n < 0: to the end).
    QString text(int col, int n) const;
    // The fragment holding the character at col (the last one at the end
    // of the line), or null.
    const TextFragment* fragment(int col) const;
    const CharFormat* formatAt(int col) const;
    // The index of the non-empty fragment in which the character at col
    // begins, with its column and unit index there; the fragment count at
    // or beyond the end of the line.
    int fragmentIndex(int col, int* rcol, int* ridx) const;

    void insert(TextCursor*, const QString&);
    // The same for a cursor at the end of the line, found without a search.
    void append(TextCursor*, const QString&);
    // Removes the character at col, respectively n characters from col on; returns them.
    QString remove(int col, TextCursor*);
    QString remove(int col, int n, TextCursor*);
    // Cuts the line at col; returns the fragments of the new line.
    QList<TextFragment> split(int col, TextCursor*);
    void changeFormat(FormatId, const QVariant& data, int col, int n);
    // Merges neighbouring runs of equal format.
    void simplify();
    void removeEmptyFragment();
    void insertEmptyFragmentIfNeeded(TextCursor*);
    // Copies of the fragments with text.
    QList<TextFragment> fragmentsWithoutEmpty() const;

    // The x of the cursor position before col, and the column nearest to x.
    double xpos(int col, const TextBase*) const;
    int column(double x, const TextBase*) const;
    QRectF boundingRect(int col1, int col2, const TextBase*) const;

    void layout(const TextBase*);
    void draw(QPainter*, const TextBase*) const;

private:
    void appendToLastRun(TextCursor*, const QString&);

    QList<TextFragment> _fragments;
    double _y = 0.0;
    double _lineSpacing = 0.0;
    QRectF _bbox;
    bool _eol = false;
};

// The edit cursor of a text, with its selection anchor (selectRow, selectColumn).
class TextCursor
{
public:
    explicit TextCursor(TextBase* t) : _text(t) {}

    TextBase* text() const { return _text; }
    CharFormat* format() { return &_format; }
    const CharFormat* format() const { return &_format; }
    void setFormat(const CharFormat& f) { _format = f; }
    int row() const { return _row; }
    int column() const { return _column; }
    int selectRow() const { return _selectRow; }
    int selectColumn() const { return _selectColumn; }
    void setRow(int v) { _row = v; }
    void setColumn(int v) { _column = v; }
    void setSelectRow(int v) { _selectRow = v; }
    void setSelectColumn(int v) { _selectColumn = v; }
    bool hasSelection() const { return _selectRow != _row || _selectColumn != _column; }

    // The format becomes the element's own; the position stays.
    void init();
    void clearSelection() { _selectRow = _row; _selectColumn = _column; }
    TextBlock& curLine() const;
    int columns() const;
    QString currentLine() const;
    QChar currentCharacter() const;
    QString currentWord() const;
    // The escaped text between two positions in document order.
    QString extractText(int r1, int c1, int r2, int c2) const;
    QString selectedText() const;

    // Places the cursor at a canvas point; false outside the element.
    bool set(const QPointF& p, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
    bool movePosition(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor,
                      int count = 1);
    void doubleClickSelect();
    void updateCursorFormat();
    void setFormat(FormatId, const QVariant&);
    void changeSelectionFormat(FormatId, const QVariant&);

    QString accessibleCurrentCharacter() const;
    // The screen-reader message of a move from (oldRow, oldCol).
    void accessibileMessage(QString& accMsg, int oldRow, int oldCol, const QString& oldSelection,
                            QTextCursor::MoveMode mode) const;
    QRectF cursorRect() const;
    // The two ends of the selection, first the earlier.
    void selectionRange(int* r1, int* c1, int* r2, int* c2) const;

private:

    TextBase* _text;
    CharFormat _format;
    int _row = 0;
    int _column = 0;
    int _selectRow = 0;
    int _selectColumn = 0;
};

// The open tags of markup being written, innermost last.
class XmlNesting : public QList<QString>
{
public:
    explicit XmlNesting(QString* s) : _s(s) {}

    void pushToken(const QString& t);
    void pushB() { pushToken("b"); }
    void pushI() { pushToken("i"); }
    void pushU() { pushToken("u"); }
    // Closes the innermost tags up to t and opens the others again.
    QString popToken();
    void popToken(const char*);
    void popB() { popToken("b"); }
    void popI() { popToken("i"); }
    void popU() { popToken("u"); }

private:
    QString* _s;
};

// The base of every text element: a text style, the rich text as markup
// (what is stored) and as lines of formatted runs (what is measured and
// drawn), and the font and frame properties the text style gives until
// the user changes them. Either form may be outdated; the other is current
// and the outdated one is brought up to date when it is next needed.
class TextBase : public Element
{
public:
    TextBase(Score*, Tid tid, ElementFlags = ElementFlag::NOTHING);
    explicit TextBase(Score*, ElementFlags = ElementFlag::NOTHING);
    TextBase(const TextBase&);
    TextBase& operator=(const TextBase&) = delete;

    // the rich text
    virtual void setXmlText(const QString&);
    void setXmlText(const char* s) { setXmlText(QString::fromUtf8(s)); }
    QString xmlText() const;
    void setPlainText(const QString& s) { setXmlText(escape(s)); }
    QString plainText() const;
    bool empty() const { return xmlText().isEmpty(); }
    void createLayout();
    void genText();
    QString stripText(bool removeStyle, bool removeSize, bool removeFace) const;
    QList<TextFragment> fragmentList() const;
    bool hasCustomFormatting() const;
    bool markupOutdated() const { return _markupOutdated; }
    void setMarkupOutdated(bool v) { _markupOutdated = v; }
    bool blocksOutdated() const { return _blocksOutdated; }
    void setBlocksOutdated(bool v) { _blocksOutdated = v; }
    QList<TextBlock>& blocks() { return _layout; }
    const QList<TextBlock>& blocks() const { return _layout; }
    int rows() const { return _layout.size(); }
    const TextBlock& textBlock(int row) const { return _layout.at(row); }
    TextBlock& textBlock(int row) { return _layout[row]; }

    // Inserts one character code at the cursor (a tab as a space);
    // atLineEnd: the cursor stands at the end of its line.
    void insert(TextCursor*, uint code, bool atLineEnd = false);
    void selectAll(TextCursor*);

    static QString escape(QString s);
    static QString unEscape(QString s);
    static QString tagEscape(QString s);
    // Repairs the markup typed by a user; false (s unchanged) when it is
    // still not well formed.
    static bool validateText(QString& s);
    static QString convertToHtml(const QString& s, const TextStyle* st);
    QString convertFromHtml(const QString& ss) const;

    // style
    Tid tid() const { return _tid; }
    void setTid(Tid t) { _tid = t; }
    void initTid(Tid tid);
    void initTid(Tid tid, bool preserveDifferent);
    Sid offsetSid() const;
    void initElementStyle(const ElementStyle*) override;
    void styleChanged() override;
    int getPropertyFlagsIdx(Pid id) const override;
    Sid getPropertyStyle(Pid) const override;

    const QString& family() const { return _family; }
    void setFamily(const QString& s) { _family = s; }
    double size() const { return _size; }
    void setSize(double v) { _size = v; }
    FontStyle fontStyle() const { return _fontStyle; }
    void setFontStyle(FontStyle v) { _fontStyle = v; }
    bool bold() const { return !!(_fontStyle & FontStyle::Bold); }
    bool italic() const { return !!(_fontStyle & FontStyle::Italic); }
    bool underline() const { return !!(_fontStyle & FontStyle::Underline); }
    Align align() const { return _align; }
    void setAlign(Align a) { _align = a; }
    double textLineSpacing() const { return _textLineSpacing; }
    void setTextLineSpacing(double v) { _textLineSpacing = v; }
    int frameType() const { return _frameType; }
    void setFrameType(int v) { _frameType = v; }
    bool hasFrame() const { return _frameType != 0; }
    bool circle() const { return _frameType == 2; }
    bool square() const { return _frameType == 1; }
    Spatium frameWidth() const { return _frameWidth; }
    void setFrameWidth(Spatium v) { _frameWidth = v; }
    Spatium paddingWidth() const { return _paddingWidth; }
    void setPaddingWidth(Spatium v) { _paddingWidth = v; }
    int frameRound() const { return _frameRound; }
    void setFrameRound(int v) { _frameRound = v; }
    const QColor& frameColor() const { return _frameColor; }
    void setFrameColor(const QColor& c) { _frameColor = c; }
    const QColor& bgColor() const { return _bgColor; }
    void setBgColor(const QColor& c) { _bgColor = c; }
    bool layoutToParentWidth() const { return _layoutToParentWidth; }
    void setLayoutToParentWidth(bool v) { _layoutToParentWidth = v; }
    const QRectF& frameRect() const { return _frame; }

    // layout and drawing
    void layout() override;
    virtual void layout1();
    void layoutFrame();
    void layoutEdit();
    // A text right-aligned in its measure ends at the end bar line, before
    // the courtesy signatures of a system's end.
    void moveBeforeCourtesy();
    QFont font() const;
    QFontMetricsF fontMetrics() const;
    double lineSpacing() const;
    double lineHeight() const;
    double baseLine() const override;
    QColor textColor() const { return curColor(); }
    // The x and y radius of a rounded frame.
    QPointF frameRadius() const;
    QRectF pageRectangle() const;
    void draw(QPainter*) const override;
    void drawTextWorkaround(QPainter* p, QFont& f, const QPointF& pos, const QString& text) const;
    // One run of text in font f (before the pixel ratio): of a run far longer
    // than the page is wide only what the painter's clip shows is drawn.
    void drawRun(QPainter* p, QFont f, const QPointF& pos, const QString& text) const;
    void drawSelection(QPainter*, const QRectF&) const;
    QVector<QLineF> dragAnchorLines() const override;

    // properties
    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    Pid propertyId(const QStringRef& xmlName) const override;
    using Element::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;

    // edit mode
    // The edit cursor of this text in ed; null when it is not edited there.
    TextCursor* cursor(const EditData& ed) const;
    void startEdit(EditData&) override;
    // One key press; false when the key was not taken.
    bool edit(EditData&) override;
    // Folds the keystroke steps into one change of the text and removes an
    // emptied text.
    void endEdit(EditData&) override;
    void movePosition(EditData&, QTextCursor::MoveOperation);
    void insertText(EditData&, const QString&);
    // Deletes the selection character by character; false without one.
    bool deleteSelectedText(EditData&);
    void insertSym(EditData&, SymId);
    void inputTransition(EditData&, QInputMethodEvent*);
    // Replaces the typed hexadecimal code by its character.
    void endHexState(EditData&);
    // Inserts the clipboard's text, with its entities and symbol tags.
    virtual void paste(EditData&);
    Element* drop(EditData&) override;
    bool acceptDrop(EditData&) const override;
    bool mousePress(EditData&) override;
    void dragTo(EditData&);
    void multiClickSelect(EditData&, MultiClick);
    void editCut(EditData&) override;
    void editCopy(EditData&) override;
    void drawEditMode(QPainter*, EditData&) override;
    // Inserts s at the cursor without an undo command.
    void editInsertText(TextCursor*, const QString& s);
    bool hexInput() const { return _hexState >= 0; }
    // Set by a first click of the view on this text: the next click edits it.
    bool editOnNextClick() const { return _editOnNextClick; }
    void setEditOnNextClick(bool v) { _editOnNextClick = v; }
    const QString& preEdit() const { return _preEdit; }

    // file form
    void write(XmlWriter&) const override;
    void writeProperties(XmlWriter& xml) const override { writeProperties(xml, true, true); }
    void writeProperties(XmlWriter& xml, bool writeText, bool writeStyle = true) const;
    bool readProperties(XmlReader&) override;

    int subtype() const override { return int(_tid); }
    QString subtypeName() const override;
    QString accessibleInfo() const override;
    QString screenReaderInfo() const override;

protected:
    // s cut after n characters and followed by an ellipsis, when longer;
    // a surrogate pair is one character.
    static QString shortenedText(const QString& s, int n);
    // Reopens the last undo step so that what follows joins it; opens a
    // command when no step is done.
    void reopenLastStep() const;

private:
    TextEditData* textEditData(const EditData& ed) const;
    // Deletes the selection and inserts s (nothing for an empty s).
    void typeText(EditData& ed, const QString& s);
    // The generated markup of the blocks.
    QString genMarkup(bool removeStyle, bool removeSize, bool removeFace, bool skipEmpty) const;
    // This text, or when its lines are outdated a copy in copy with lines
    // made from the markup.
    const TextBase* withCurrentBlocks(std::unique_ptr<TextBase>& copy) const;
    // The style's user name for titles and numbers, else the element's.
    QString accessiblePrefix() const;

    QString _family = QStringLiteral("Brisa");
    double _size = 10.0;
    FontStyle _fontStyle = FontStyle::Normal;
    Align _align = Align::LEFT | Align::TOP;
    int _frameType = 0;
    double _textLineSpacing = 1.0;
    QColor _bgColor = QColor(255, 255, 255, 0);
    QColor _frameColor = QColor(0, 0, 0, 255);
    Spatium _frameWidth = Spatium(0.1);
    Spatium _paddingWidth = Spatium(0.2);
    int _frameRound = 0;

    QString _text;
    bool _markupOutdated = true;
    QList<TextBlock> _layout;
    bool _blocksOutdated = true;
    Tid _tid;
    QString _preEdit;
    bool _layoutToParentWidth = false;
    int _hexState = -1;
    QRectF _frame;
    // not copied: a copy was never clicked
    bool _editOnNextClick = false;
};

}  // namespace Cv

#endif
