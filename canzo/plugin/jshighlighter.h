#ifndef CV_JSHIGHLIGHTER_H
#define CV_JSHIGHLIGHTER_H

#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QSyntaxHighlighter>

#include "qmledit.h"

class QTextDocument;

namespace Cv {

// Colours QML and JavaScript: comments, numbers, strings and regular
// expressions, operators, keywords and built-in names; can mark every
// occurrence of a text.
class JSHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit JSHighlighter(QTextDocument* document);

    void setColor(QmlEdit::ColorComponent component, const QColor& color);
    QColor color(QmlEdit::ColorComponent component) const { return colors.value(component); }
    // An empty text removes the marking.
    void mark(const QString& text, Qt::CaseSensitivity cs);
    QStringList keywords() const;
    void setKeywords(const QStringList& words);

protected:
    void highlightBlock(const QString& text) override;

private:
    QSet<QString> keywordSet;
    QSet<QString> builtInSet;
    QHash<int, QColor> colors;
    QString markString;
    Qt::CaseSensitivity markCaseSensitivity = Qt::CaseInsensitive;
};

}  // namespace Cv

#endif
