#include "parser.h"

#include <algorithm>

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include "lexer.h"

namespace Bww {

namespace {

bool isNonNote(SymbolKind k)
{
    return k == SymClef || k == SymKey || k == SymTimeSig || k == SymPart || k == SymBar;
}

bool isNoteRun(SymbolKind k)
{
    return k == SymNote || k == SymTie || k == SymTriplet || k == SymGrace;
}

// Words the tune does not take but that must not end a run: an unknown
// word, or a header, string or tempo line among the music. Skipping them
// keeps the bar lines and notes around them.
bool isTransparent(SymbolKind k)
{
    return k == SymUnknown || k == SymHeader || k == SymString || k == SymTempo;
}

// Written length in 1/192 of a whole note.
int noteDuration(const NoteDescription& n)
{
    int d = 192 / n.noteValue.toInt();
    if (n.dotCount > 0) {
        d = d * ((2 << n.dotCount) - 1) / (1 << n.dotCount);
    }
    return d;
}

// The group a word "^Ns" or "^Ne" names: "^3" a triplet, "^2" two notes in
// the time of three, "^43" four in the time of three ...
TupletRatio groupOf(const QString& word)
{
    const QString n = word.mid(1, word.size() - 2);
    if (n == "2") {
        return { 2, 3 };
    }
    if (n.size() == 2) {
        return { n.at(0).digitValue(), n.at(1).digitValue() };
    }
    return { 3, 2 };
}

bool isGroupStart(const QString& word)
{
    return word.endsWith('s');
}

bool isSameGroup(const TupletRatio& a, const TupletRatio& b)
{
    return a.notes == b.notes && a.inTimeOf == b.inTimeOf;
}

QString unexpected(const QString& word)
{
    return QString("%1 %2 ('%3') unexpected")
           .arg(word.startsWith("^3") ? "triplet" : "tuplet", isGroupStart(word) ? "start" : "end", word);
}

int beamCountOf(const QString& noteValue)
{
    if (noteValue == "8") {
        return 1;
    }
    if (noteValue == "16") {
        return 2;
    }
    if (noteValue == "32") {
        return 3;
    }
    return 0;
}

// Index of the nearest note after (step 1) or before (step -1) i that is not a grace note, or -1.
int neighbour(const QList<NoteDescription>& notes, int i, int step)
{
    for (int j = i + step; j >= 0 && j < notes.size(); j += step) {
        if (!notes.at(j).isGrace) {
            return j;
        }
    }
    return -1;
}

}  // namespace

Parser::Parser(Lexer& l, Writer& w) : lexer(l), writer(w) {}

void Parser::errorHandler(QString message)
{
    if (messages.size() < 1000) {
        messages.append(message);
    }
}

void Parser::parse()
{
    for (;;) {
        const SymbolKind k = lexer.symType();
        if (k == SymString) {
            parseString();
        } else if (k == SymTempo) {
            parseTempo();
        } else if (k == SymHeader) {
            lexer.getSym();
        } else {
            break;
        }
    }
    writer.header(title, tuneType, composer, footer, static_cast<unsigned int>(tempo));
    if (lexer.symType() != SymClef) {
        errorHandler("clef ('&') expected");
    }
    while (lexer.symType() != SymEnd) {
        const SymbolKind k = lexer.symType();
        if (isNonNote(k)) {
            parseSeqNonNotes();
        } else if (isNoteRun(k)) {
            parseSeqNotes();
        } else if (k == SymUnknown) {
            skipUnknown();
        } else {
            lexer.getSym();
        }
    }
    // a tune without notes still has its bars, resting
    if (measures.isEmpty() && tuneSeen) {
        for (int i = 0; i < std::max(1, emptyBars); ++i) {
            measures.append(MeasureDescription());
        }
    }
    computeDurations();
    if (!timeSigFound) {
        deriveTimeSig();
    }
    markIrregular();
    assignBeams();
    if (!measures.isEmpty()) {
        measures.last().endFlags.tuneEnd = true;
    }
    for (const MeasureDescription& m : qAsConst(measures)) {
        writer.beginMeasure(m.beginFlags);
        for (const NoteDescription& n : m.notes) {
            writer.note(n.pitchName, n.beamLevels, n.noteValue, n.dotCount, n.tieBegins, n.tieEnds, n.tripletPos,
                        n.tuplet, n.isGrace);
        }
        writer.endMeasure(m.endFlags);
    }
    writer.trailer();
}

void Parser::parseString()
{
    static const QRegularExpression re("\\A\"(.*)\",\\(([A-Z]),.*\\)\\z");
    const QRegularExpressionMatch m = re.match(lexer.symValue());
    if (m.hasMatch()) {
        const QString text = m.captured(1);
        const QString letter = m.captured(2);
        if (letter == "T") {
            title = text;
        } else if (letter == "Y") {
            tuneType = text;
        } else if (letter == "M") {
            composer = text;
        } else if (letter == "F") {
            footer = text;
        }
    }
    lexer.getSym();
}

void Parser::parseTempo()
{
    static const QRegularExpression re("\\ATuneTempo,(\\d+)\\z");
    const QRegularExpressionMatch m = re.match(lexer.symValue());
    if (m.hasMatch()) {
        tempo = m.captured(1).toInt();
    }
    lexer.getSym();
}

void Parser::parseTSig()
{
    static const QRegularExpression re("\\A(\\d+)_(1|2|4|8|16|32)\\z");
    const QRegularExpressionMatch m = re.match(lexer.symValue());
    if (m.hasMatch()) {
        beatsPerBar = m.captured(1).toInt();
        beatUnit = m.captured(2).toInt();
        timeSigFound = true;
        writer.tsig(beatsPerBar, beatUnit);
    }
    lexer.getSym();
}

void Parser::parsePart(MeasureBeginFlags& begin, MeasureEndFlags& end)
{
    const QString v = lexer.symValue();
    if (v == "I!") {
        begin.partStart = true;
    } else if (v == "!I") {
        end.partEnd = true;
    } else if (v == "I!''") {
        begin.repeatStart = true;
    } else if (v == "'1") {
        begin.firstVoltaStart = true;
    } else if (v == "'2") {
        begin.secondVoltaStart = true;
    } else if (v == "''!I") {
        end.repeatEnd = true;
    } else if (v == "_'") {
        end.voltaEnd = true;
    }
    lexer.getSym();
}

void Parser::parseBar(MeasureEndFlags& end)
{
    if (lexer.symValue() == "!!t") {
        end.doubleBar = true;
    }
    lexer.getSym();
}

void Parser::parseSeqNonNotes()
{
    MeasureBeginFlags begin;
    MeasureEndFlags end;
    tuneSeen = true;
    while (isNonNote(lexer.symType()) || isTransparent(lexer.symType())) {
        switch (lexer.symType()) {
        case SymClef:
            begin.staffLineStart = true;
            end.staffLineEnd = true;
            lexer.getSym();
            break;
        case SymTimeSig: parseTSig(); break;
        case SymPart: parsePart(begin, end); break;
        case SymBar:
            if (measures.isEmpty()) {
                ++emptyBars;
            }
            parseBar(end);
            break;
        case SymUnknown: skipUnknown(); break;
        default: lexer.getSym(); break;
        }
    }
    if (!measures.isEmpty()) {
        measures.last().endFlags = end;
    }
    if (isNoteRun(lexer.symType())) {
        MeasureDescription m;
        m.beginFlags = begin;
        measures.append(m);
    }
}

void Parser::skipUnknown()
{
    errorHandler("unknown symbol '" + lexer.symValue() + "'");
    lexer.getSym();
}

void Parser::parseSeqNotes()
{
    while (isNoteRun(lexer.symType()) || isTransparent(lexer.symType())) {
        const SymbolKind k = lexer.symType();
        const QString v = lexer.symValue();
        if (k == SymUnknown) {
            skipUnknown();
        } else if (isTransparent(k)) {
            lexer.getSym();
        } else if (k == SymGrace) {
            parseGraces();
        } else if (k == SymNote) {
            parseNote();
        } else if (k == SymTie) {
            if (v == "^ts") {
                if (inTie) {
                    errorHandler("tie start ('^ts') unexpected");
                } else {
                    tieStartPending = true;
                }
            } else {
                errorHandler("tie end ('^te') unexpected");
            }
            lexer.getSym();
        } else {
            if (isGroupStart(v) && !inTriplet) {
                tripletStartPending = true;
                pendingTuplet = groupOf(v);
            } else {
                errorHandler(unexpected(v));
            }
            lexer.getSym();
        }
    }
}

void Parser::parseNote()
{
    static const QRegularExpression re("\\A(LG|LA|[B-F]|HG|HA|REST)([lr]?)_(1|2|4|8|16|32)\\z");
    const QRegularExpressionMatch m = re.match(lexer.symValue());
    NoteDescription n;
    n.pitchName = m.captured(1);
    n.beamMark = m.captured(2);
    n.noteValue = m.captured(3);
    lexer.getSym();

    if (tieStartPending) {
        inTie = true;
    }
    if (tripletStartPending) {
        inTriplet = true;
        openTuplet = pendingTuplet;
    }
    bool endsTriplet = false;
    const SymbolKind k = lexer.symType();
    const QString v = lexer.symValue();
    if (k == SymDot) {
        n.dotCount = v.startsWith("''") ? 2 : 1;
        lexer.getSym();
    } else if (k == SymTie && v == "^te") {
        if (inTie) {
            n.tieEnds = true;
            inTie = false;
            lexer.getSym();
        } else {
            errorHandler("tie end ('^te') unexpected");
        }
    } else if (k == SymTie) {
        if (inTie) {
            errorHandler("tie start ('^ts') unexpected");
        }
    } else if (k == SymTriplet && !isGroupStart(v)) {
        if (inTriplet && isSameGroup(groupOf(v), openTuplet)) {
            endsTriplet = true;
        } else {
            errorHandler(unexpected(v));
        }
        lexer.getSym();
    } else if (k == SymTriplet && inTriplet) {
        errorHandler(unexpected(v));
        lexer.getSym();
    }
    // a "^3s" with no triplet open is left to the note run: it starts a triplet at the next note

    if (inTriplet) {
        n.tripletPos = tripletStartPending ? SsStart : (endsTriplet ? SsStop : SsContinue);
        n.tuplet = openTuplet;
    }
    n.tieBegins = tieStartPending;
    if (measures.isEmpty()) {
        errorHandler("cannot append note: no measure");
    } else {
        measures.last().notes.append(n);
    }
    tieStartPending = false;
    tripletStartPending = false;
    if (endsTriplet) {
        inTriplet = false;
    }
}

void Parser::parseGraces()
{
    const QStringList names = lexer.symValue().split(QLatin1Char(' '));
    const int count = names.size();
    for (int i = 0; i < count; ++i) {
        NoteDescription n;
        n.pitchName = names.at(i);
        if (count < 2) {
            n.beamMark = " ";
        } else {
            n.beamMark = i == 0 ? "b" : (i == count - 1 ? "e" : "c");
        }
        n.noteValue = "32";
        n.isGrace = true;
        if (measures.isEmpty()) {
            errorHandler("cannot append note: no measure");
        } else {
            measures.last().notes.append(n);
        }
    }
    lexer.getSym();
}

void Parser::computeDurations()
{
    // the notes of a group so far, written and as they sound: each note
    // sounds up to where the group has got, so that the group lasts exactly
    // the time it is played in
    qint64 written = 0;
    qint64 sounding = 0;
    for (MeasureDescription& m : measures) {
        m.duration = 0;
        for (const NoteDescription& n : qAsConst(m.notes)) {
            if (n.isGrace) {
                continue;
            }
            if (n.tripletPos == SsNone) {
                m.duration += noteDuration(n);
                continue;
            }
            if (n.tripletPos == SsStart) {
                written = 0;
                sounding = 0;
            }
            written += noteDuration(n);
            const qint64 end = written * n.tuplet.inTimeOf / n.tuplet.notes;
            m.duration += int(end - sounding);
            sounding = end;
        }
    }
}

void Parser::deriveTimeSig()
{
    int beats = 0;
    int unit = 4;
    if (!measures.isEmpty()) {
        QMap<int, int> counts;
        for (const MeasureDescription& m : qAsConst(measures)) {
            ++counts[m.duration];
        }
        int winner = 0;
        int best = 0;
        // ascending keys: among equal counts the smallest duration stays
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > best) {
                best = it.value();
                winner = it.key();
            }
        }
        beats = 4;
        unit = 4;
        const int divisors[][2] = { { 48, 4 }, { 24, 8 }, { 12, 16 }, { 6, 32 } };
        for (const auto& d : divisors) {
            if (winner % d[0] == 0) {
                beats = winner / d[0];
                unit = d[1];
                break;
            }
        }
    }
    beatsPerBar = beats;
    beatUnit = unit;
    writer.tsig(beatsPerBar, beatUnit);
}

void Parser::markIrregular()
{
    if (measures.isEmpty() || beatUnit == 0) {
        return;
    }
    const qint64 fullBar = static_cast<qint64>(beatsPerBar) * 192 / beatUnit;
    if (measures.first().duration > 0 && measures.first().duration < fullBar) {
        measures.first().beginFlags.irregular = true;
    }
    for (int i = 1; i < measures.size(); ++i) {
        const int a = measures.at(i - 1).duration;
        const int b = measures.at(i).duration;
        if (a > 0 && b > 0 && static_cast<qint64>(a) + b == fullBar) {
            measures[i].beginFlags.irregular = true;
        }
    }
}

void Parser::assignBeams()
{
    enum class State { Outside, Rightward, Leftward };
    for (MeasureDescription& m : measures) {
        QList<NoteDescription>& notes = m.notes;
        State state = State::Outside;
        for (int i = 0; i < notes.size(); ++i) {
            NoteDescription& n = notes[i];
            const QString& mark = n.beamMark;
            if (n.isGrace) {
                if (mark == "b") {
                    n.beamLevels[0] = BeamBegin;
                } else if (mark == "c") {
                    n.beamLevels[0] = BeamContinue;
                } else if (mark == "e") {
                    n.beamLevels[0] = BeamEnd;
                }
                continue;
            }
            if (mark.isEmpty()) {
                n.beamLevels[0] = BeamNone;
                state = State::Outside;
            } else if (mark == "r") {
                n.beamLevels[0] = state == State::Outside ? BeamBegin : BeamContinue;
                state = State::Rightward;
            } else if (mark == "l" && state != State::Outside) {
                const int next = neighbour(notes, i, 1);
                if (next >= 0 && notes.at(next).beamMark == "l") {
                    n.beamLevels[0] = BeamContinue;
                    state = State::Leftward;
                } else {
                    n.beamLevels[0] = BeamEnd;
                    state = State::Outside;
                }
            }
        }
        for (int i = 0; i < notes.size(); ++i) {
            NoteDescription& n = notes[i];
            if (n.isGrace) {
                n.beamLevels[1] = n.beamLevels[0];
                n.beamLevels[2] = n.beamLevels[0];
                continue;
            }
            const int count = beamCountOf(n.noteValue);
            if (count < 2) {
                continue;
            }
            const BeamType level1 = n.beamLevels[0];
            int prev = -1;
            int next = -1;
            if (level1 == BeamContinue || level1 == BeamEnd) {
                const int j = neighbour(notes, i, -1);
                if (j >= 0) {
                    prev = beamCountOf(notes.at(j).noteValue);
                }
            }
            if (level1 == BeamBegin || level1 == BeamContinue) {
                const int j = neighbour(notes, i, 1);
                if (j >= 0) {
                    next = beamCountOf(notes.at(j).noteValue);
                }
            }
            for (int level = 2; level <= count; ++level) {
                BeamType t = BeamNone;
                if (prev >= level && next >= level) {
                    t = BeamContinue;
                } else if (prev >= level) {
                    t = BeamEnd;
                } else if (next >= level) {
                    t = BeamBegin;
                } else if (next >= 1) {
                    t = BeamForwardHook;
                } else if (prev >= 1) {
                    t = BeamBackwardHook;
                }
                n.beamLevels[level - 1] = t;
            }
        }
    }
}

}  // namespace Bww
