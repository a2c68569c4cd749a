#ifndef CV_BWW_PARSER_H
#define CV_BWW_PARSER_H

#include <QList>
#include <QString>
#include <QStringList>

#include "writer.h"

namespace Bww {

class Lexer;

// Reads a bagpipe tune from the lexer and hands it to the writer.
class Parser
{
public:
    Parser(Lexer& lexer, Writer& writer);
    void parse();
    void errorHandler(QString message);
    // The first problems met, kept for inspection; nothing is shown.
    const QStringList& reports() const { return messages; }

private:
    void parseString();
    void parseTempo();
    void parseTSig();
    void parsePart(MeasureBeginFlags& begin, MeasureEndFlags& end);
    void parseBar(MeasureEndFlags& end);
    void parseSeqNonNotes();
    void parseSeqNotes();
    void skipUnknown();
    void parseNote();
    void parseGraces();
    void computeDurations();
    void deriveTimeSig();
    void markIrregular();
    void assignBeams();

    Lexer& lexer;
    Writer& writer;
    QString title;
    QString tuneType;
    QString composer;
    QString footer;
    int tempo = 0;
    int beatUnit = 0;
    int beatsPerBar = 0;
    bool tieStartPending = false;
    bool inTie = false;
    bool tripletStartPending = false;
    bool inTriplet = false;
    TupletRatio pendingTuplet;   // of the group a start word opens at the next note
    TupletRatio openTuplet;
    QList<MeasureDescription> measures;
    bool timeSigFound = false;
    bool tuneSeen = false;   // a clef, signature, part or bar: the text is a tune, headers alone are not
    int emptyBars = 0;       // bars before the first measure
    QStringList messages;
};

}  // namespace Bww

#endif
