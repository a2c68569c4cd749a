/*
 * Colours a script one text block at a time with a small state machine. Qt calls highlightBlock()
 * for each line that needs it; the scan starts from the state the previous line left, formats each
 * token when its end is found, and stores whether a block comment is still open. The marking of a
 * searched text is laid over the result last. Changes to the colours, the keywords or the marking
 * take effect through a rehighlight of the whole document.
 */
#include "jshighlighter.h"

#include <QTextCharFormat>

namespace Cv {

namespace {

// The scanner's states; a line that ends inside a block comment stores
// blockComment as its block state.
enum JsScanState { jsStart = 0, jsNumber = 1, jsIdentifier = 2, jsString = 3, jsBlockComment = 4, jsRegExp = 5 };

// Only the starting set: setKeywords() replaces these words, while the built-in names below stay
// fixed.
const char* const jsKeywords[] = { "break", "case", "catch", "continue", "default", "delete", "do", "else",
                                   "finally", "for", "function", "if", "in", "instanceof", "new", "return",
                                   "switch", "this", "throw", "try", "typeof", "var", "void", "while", "with",
                                   "true", "false", "null" };

const char* const jsBuiltIns[] = {
    "Object", "prototype", "create", "defineProperty", "defineProperties", "getOwnPropertyDescriptor", "keys",
    "getOwnPropertyNames", "constructor", "__parent__", "__proto__", "__defineGetter__", "__defineSetter__",
    "eval", "hasOwnProperty", "isPrototypeOf", "__lookupGetter__", "__lookupSetter__", "__noSuchMethod__",
    "propertyIsEnumerable", "toSource", "toLocaleString", "toString", "unwatch", "valueOf", "watch", "Function",
    "arguments", "arity", "caller", "length", "name", "apply", "bind", "call", "String", "fromCharCode",
    "charAt", "charCodeAt", "concat", "indexOf", "lastIndexOf", "localCompare", "match", "quote", "replace",
    "search", "slice", "split", "substr", "substring", "toLocaleLowerCase", "toLocaleUpperCase", "toLowerCase",
    "toUpperCase", "trim", "trimLeft", "trimRight", "Array", "isArray", "index", "input", "pop", "push",
    "reverse", "shift", "sort", "splice", "unshift", "join", "filter", "forEach", "every", "map", "some",
    "reduce", "reduceRight", "RegExp", "global", "ignoreCase", "lastIndex", "multiline", "source", "exec",
    "test", "JSON", "parse", "stringify", "decodeURI", "decodeURIComponent", "encodeURI", "encodeURIComponent",
    "isFinite", "isNaN", "parseFloat", "parseInt", "Infinity", "NaN", "undefined", "Math", "E", "LN2", "LN10",
    "LOG2E", "LOG10E", "PI", "SQRT1_2", "SQRT2", "abs", "acos", "asin", "atan", "atan2", "ceil", "cos", "exp",
    "floor", "log", "max", "min", "pow", "random", "round", "sin", "sqrt", "tan", "document", "window",
    "navigator", "userAgent"
};

}  // namespace

// The word lists become sets because highlightBlock() looks up every identifier it scans.
JSHighlighter::JSHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    for (const char* w : jsKeywords) {
        keywordSet.insert(QString::fromLatin1(w));
    }
    for (const char* w : jsBuiltIns) {
        builtInSet.insert(QString::fromLatin1(w));
    }
    colors[QmlEdit::Normal] = QColor("#000000");
    colors[QmlEdit::Comment] = QColor("#808080");
    colors[QmlEdit::Number] = QColor("#008000");
    colors[QmlEdit::String] = QColor("#800000");
    colors[QmlEdit::Operator] = QColor("#808000");
    colors[QmlEdit::Identifier] = QColor("#000020");
    colors[QmlEdit::Keyword] = QColor("#000080");
    colors[QmlEdit::BuiltIn] = QColor("#008080");
    colors[QmlEdit::Marker] = QColor("#FFFF00");
}

void JSHighlighter::setColor(QmlEdit::ColorComponent component, const QColor& color)
{
    colors[component] = color;
    rehighlight();
}

void JSHighlighter::mark(const QString& text, Qt::CaseSensitivity cs)
{
    markString = text;
    markCaseSensitivity = cs;
    rehighlight();
}

// The order is unspecified, since the words come out of a QSet.
QStringList JSHighlighter::keywords() const
{
    return QStringList(keywordSet.begin(), keywordSet.end());
}

void JSHighlighter::setKeywords(const QStringList& words)
{
    // Replaces the old set rather than adding to it, so a caller who wants to extend it passes
    // keywords() plus the new words.
    keywordSet = QSet<QString>(words.begin(), words.end());
    rehighlight();
}

void JSHighlighter::highlightBlock(const QString& text)
{
    const int len = text.length();
    int state = jsStart;
    int start = 0;
    // Qt reports -1 when there is no previous block, so the first line begins in jsStart. A
    // continued comment keeps start at 0 and is coloured from the beginning of the line.
    if (previousBlockState() == jsBlockComment) {
        state = jsBlockComment;
    }
    // Reading past the end gives a null character, which lets the scan look one character ahead
    // and visit position len.
    auto at = [&text, len](int i) { return i < len ? text.at(i) : QChar(); };

    int i = 0;
    // The pass at i == len ends a number or word that reaches the end of the line: for "x = 12",
    // len is 6, and the null character at 6 closes the number with start 4 and length 2.
    while (i <= len) {
        const QChar ch = at(i);
        const QChar next = at(i + 1);
        switch (state) {
        case jsStart:
            if (ch.isSpace()) {
                ++i;
            } else if (ch.isDigit()) {
                start = i++;
                state = jsNumber;
            } else if (ch.isLetter() || ch == '_') {
                start = i++;
                state = jsIdentifier;
            } else if (ch == '\'' || ch == '"') {
                start = i++;
                state = jsString;
            } else if (ch == '/' && next == '*') {
                start = i;
                i += 2;
                state = jsBlockComment;
            } else if (ch == '/' && next == '/') {
                setFormat(i, len - i, colors[QmlEdit::Comment]);
                i = len;
            } else if (ch == '/') {
                start = i++;
                state = jsRegExp;
            } else {
                // Brackets keep the plain text format. At i == len this branch is taken too, but
                // setFormat() ignores a start beyond the text.
                if (!QString("(){}[]").contains(ch)) {
                    setFormat(i, 1, colors[QmlEdit::Operator]);
                }
                ++i;
            }
            break;
        case jsNumber:
            // Only digits belong to a number, so 3.14 is coloured as number, operator, number.
            if (ch.isDigit()) {
                ++i;
            } else {
                setFormat(start, i - start, colors[QmlEdit::Number]);
                // i is not advanced: the character that ended the number is scanned again from
                // jsStart, as it may begin another token.
                state = jsStart;
            }
            break;
        case jsIdentifier:
            if (ch.isLetterOrNumber() || ch == '_') {
                ++i;
            } else {
                const QString word = text.mid(start, i - start);
                // Keywords are tested first, so a word found in both sets gets the keyword colour.
                // A word in neither set gets no format.
                if (keywordSet.contains(word)) {
                    setFormat(start, i - start, colors[QmlEdit::Keyword]);
                } else if (builtInSet.contains(word)) {
                    setFormat(start, i - start, colors[QmlEdit::BuiltIn]);
                }
                state = jsStart;
            }
            break;
        case jsString:
            // Only the quote character that opened the string can close it, so "it's" is one
            // string. Text still open at the end of the line is left without a format.
            if (i < len && ch == text.at(start) && (i == 0 || text.at(i - 1) != '\\')) {
                setFormat(start, i - start + 1, colors[QmlEdit::String]);
                ++i;
                state = jsStart;
            } else {
                ++i;
            }
            break;
        case jsBlockComment:
            if (ch == '*' && next == '/') {
                // The 2 counts both characters of the closing mark, as i still stands on the
                // asterisk.
                setFormat(start, i - start + 2, colors[QmlEdit::Comment]);
                i += 2;
                state = jsStart;
            } else {
                ++i;
            }
            break;
        case jsRegExp:
            if (ch == '/' && (i == 0 || text.at(i - 1) != '\\')) {
                setFormat(start, i - start + 1, colors[QmlEdit::String]);
                ++i;
                state = jsStart;
            } else {
                ++i;
            }
            break;
        }
    }

    // The comment runs on, so the rest of this line is coloured and the state is stored. When a
    // stored state changes, Qt highlights the next block again, which carries the change down the
    // document.
    if (state == jsBlockComment) {
        setFormat(start, len - start, colors[QmlEdit::Comment]);
        setCurrentBlockState(jsBlockComment);
    } else {
        setCurrentBlockState(jsStart);
    }

    // Done after the scan because setFormat() replaces the syntax format already set for those
    // characters.
    if (!markString.isEmpty()) {
        QTextCharFormat marked;
        marked.setBackground(colors[QmlEdit::Marker]);
        marked.setForeground(colors[QmlEdit::Normal]);
        // Searching from p + 1 finds overlapping matches too: "aa" in "aaa" is marked at 0 and at
        // 1. An empty text would match everywhere, hence the test above.
        for (int p = text.indexOf(markString, 0, markCaseSensitivity); p >= 0;
             p = text.indexOf(markString, p + 1, markCaseSensitivity)) {
            setFormat(p, markString.length(), marked);
        }
    }
}

}  // namespace Cv
