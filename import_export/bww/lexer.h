#ifndef CV_BWW_LEXER_H
#define CV_BWW_LEXER_H

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

class QIODevice;

namespace Bww {

enum SymbolKind {
    SymHeader,
    SymString,
    SymClef,
    SymKey,
    SymTempo,
    SymTimeSig,
    SymPart,
    SymBar,
    SymNote,
    SymTie,
    SymTriplet,
    SymDot,
    SymGrace,
    SymUnknown,
    SymEnd,
};

// Splits a bagpipe tune text into symbols, one current at a time.
class Lexer
{
public:
    explicit Lexer(QIODevice* device);
    void getSym();
    SymbolKind symType() const { return kind; }
    QString symValue() const { return value; }

private:
    void categorizeWord(QString word);

    QTextStream stream;
    QStringList pendingWords;
    SymbolKind kind = SymEnd;
    QString value;
    QMap<QString, QString> embellishmentMap;
};

}  // namespace Bww

#endif
