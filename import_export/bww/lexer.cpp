/*
 * Splits a bagpipe music file into symbols for the parser, one per getSym() call, each described
 * by kind and value. Header, tempo and quoted lines are symbols as a whole; other lines are cut
 * into words, and the words not yet handed out wait in pendingWords. categorizeWord() sorts a word
 * by pattern, then looks it up among the embellishments, whose value becomes the list of grace
 * notes to play.
 */
#include "lexer.h"

#include <QIODevice>
#include <QRegularExpression>

namespace Bww {

namespace {

// Each entry pairs the word in the file with its grace notes in playing order, separated by single
// spaces. The pitches use the same names as melody notes, so dbb yields HG, B and D. A misspelt
// pitch would still come out as SymGrace, but the writer would drop that note because its pitch
// table does not know the name.
const char* const embellishments[][2] = {
        { "ag", "LA" }, { "bg", "B" }, { "cg", "C" }, { "dg", "D" },
        { "eg", "E" }, { "fg", "F" }, { "gg", "HG" }, { "tg", "HA" },
        { "dblg", "HG LG D" }, { "dbla", "HG LA D" }, { "dbb", "HG B D" }, { "dbc", "HG C D" },
        { "dbd", "HG D E" }, { "dbe", "HG E F" }, { "dbf", "HG F HG" }, { "dbhg", "HG F" },
        { "dbha", "HA HG" }, { "tdblg", "HA LG D" }, { "tdbla", "HA LA D" }, { "tdbb", "HA B D" },
        { "tdbc", "HA C D" }, { "tdbd", "HA D E" }, { "tdbe", "HA E F" }, { "tdbf", "HA F HG" },
        { "hdblg", "LG D" }, { "hdbla", "LA D" }, { "hdbb", "B D" }, { "hdbc", "C D" },
        { "hdbd", "D E" }, { "hdbe", "E F" }, { "hdbf", "F HG" }, { "strlg", "LG" },
        { "strla", "LA" }, { "strb", "B" }, { "strc", "C" }, { "strd", "D" },
        { "stre", "E" }, { "strf", "F" }, { "strhg", "HG" }, { "gstla", "HG LA LG" },
        { "gstb", "HG B LG" }, { "gstc", "HG C LG" }, { "gstd", "HG D LG" }, { "lgstd", "HG D C" },
        { "gste", "HG E LA" }, { "gstf", "HG F E" }, { "tstla", "HA LA LG" }, { "tstb", "HA B LG" },
        { "tstc", "HA C LG" }, { "tstd", "HA D LG" }, { "ltstd", "HA D C" }, { "tste", "HA E LA" },
        { "tstf", "HA F E" }, { "tsthg", "HA HG F" }, { "hstla", "LA LG" }, { "hstb", "B LG" },
        { "hstc", "C LG" }, { "hstd", "D LG" }, { "lhstd", "D C" }, { "hste", "E LA" },
        { "hstf", "F E" }, { "hsthg", "HG F" }, { "grp", "LG D LG" }, { "hgrp", "D LG" },
        { "grpb", "LG B LG" }, { "ggrpla", "HG LA LG D LG" }, { "ggrpb", "HG B LG D LG" }, { "ggrpc", "HG C LG D LG" },
        { "ggrpd", "HG D LG D LG" }, { "ggrpdb", "HG D LG B LG" }, { "ggrpe", "HG E LG D LG" }, { "ggrpf", "HG F LG F LG" },
        { "tgrpla", "HA LA LG D LG" }, { "tgrpb", "HA B LG D LG" }, { "tgrpc", "HA C LG D LG" }, { "tgrpd", "HA D LG D LG" },
        { "tgrpdb", "HA D LG B LG" }, { "tgrpe", "HA E LG D LG" }, { "tgrpf", "HA F LG F LG" }, { "tgrphg", "HA HG LG F LG" },
        { "hgrpla", "LA LG D LG" }, { "hgrpb", "B LG D LG" }, { "hgrpc", "C LG D LG" }, { "hgrpd", "D LG D LG" },
        { "hgrpdb", "D LG B LG" }, { "hgrpe", "E LG D LG" }, { "hgrpf", "F LG F LG" }, { "hgrphg", "HG LG D LG" },
        { "hgrpha", "HA LG D LG" }, { "tar", "LG D LG E" }, { "tarb", "LG B LG E" }, { "htar", "D LG E" },
        { "bubly", "LG D LG C LG" }, { "hbubly", "D LG C LG" }, { "brl", "LG LA LG" }, { "abr", "LA LG LA LG" },
        { "gbr", "HG LA LG LA LG" }, { "tbr", "HA LA LG LA LG" }, { "thrd", "LG D C" }, { "hvthrd", "LG D LG C" },
        { "hthrd", "D C" }, { "hhvthrd", "D LG C" }, { "pella", "HG LA E LA LG" }, { "pelb", "HG B E B LG" },
        { "pelc", "HG C E C LG" }, { "peld", "HG D E D LG" }, { "lpeld", "HG D E D C" }, { "pele", "HG E F E LA" },
        { "pelf", "HG F HG F E" }, { "tpella", "HA LA E LA LG" }, { "tpelb", "HA B E B LG" }, { "tpelc", "HA C E C LG" },
        { "tpeld", "HA D E D LG" }, { "ltpeld", "HA D E D C" }, { "tpele", "HA E F E LA" }, { "tpelf", "HA F HG F E" },
        { "tpelhg", "HA HG HA HG F" }, { "hpella", "LA E LA LG" }, { "hpelb", "B E B LG" }, { "hpelc", "C E C LG" },
        { "hpeld", "D E D LG" }, { "lhpeld", "D E D C" }, { "hpele", "E F E LA" }, { "hpelf", "F HG F E" },
        { "hpelhg", "HG HA HG F" }, { "st2la", "LG LA LG" }, { "st2b", "LG B LG" }, { "st2c", "LG C LG" },
        { "st2d", "LG D LG" }, { "lst2d", "C D C" }, { "st2e", "LA E LA" }, { "st2f", "E F E" },
        { "st2hg", "F HG F" }, { "st2ha", "HG HA HG" }, { "gst2la", "HG LA LG LA LG" }, { "gst2b", "HG B LG B LG" },
        { "gst2c", "HG C LG C LG" }, { "gst2d", "HG D LG D LG" }, { "lgst2d", "HG D C D C" }, { "gst2e", "HG E LA E LA" },
        { "gst2f", "HG F E F E" }, { "tst2la", "HA LA LG LA LG" }, { "tst2b", "HA B LG B LG" }, { "tst2c", "HA C LG C LG" },
        { "tst2d", "HA D LG D LG" }, { "ltst2d", "HA D C D C" }, { "tst2e", "HA E LA E LA" }, { "tst2f", "HA F E F E" },
        { "tst2hg", "HA HG F HG F" }, { "hst2la", "LA LG LA LG" }, { "hst2b", "B LG B LG" }, { "hst2c", "C LG C LG" },
        { "hst2d", "D LG D LG" }, { "lhst2d", "D C D C" }, { "hst2e", "E LA E LA" }, { "hst2f", "F E F E" },
        { "hst2hg", "HG F HG F" }, { "hst2ha", "HA HG HA HG" }, { "st3la", "LG LA LG LA LG" }, { "st3b", "LG B LG B LG" },
        { "st3c", "LG C LG C LG" }, { "st3d", "LG D LG D LG" }, { "lst3d", "C D C D C" }, { "st3e", "LA E LA E LA" },
        { "st3f", "E F E F E" }, { "st3hg", "F HG F HG F" }, { "st3ha", "HG HA HG HA HG" }, { "gst3la", "HG LA LG LA LG LA LG" },
        { "gst3b", "HG B LG B LG B LG" }, { "gst3c", "HG C LG C LG C LG" }, { "gst3d", "HG D LG D LG D LG" }, { "lgst3d", "HG D C D C D C" },
        { "gst3e", "HG E LA E LA E LA" }, { "gst3f", "HG F E F E F E" }, { "tst3la", "HA LA LG LA LG LA LG" }, { "tst3b", "HA B LG B LG B LG" },
        { "tst3c", "HA C LG C LG C LG" }, { "tst3d", "HA D LG D LG D LG" }, { "ltst3d", "HA D C D C D C" }, { "tst3e", "HA E LA E LA E LA" },
        { "tst3f", "HA F E F E F E" }, { "tst3hg", "HA HG F HG F HG F" }, { "hst3la", "LA LG LA LG LA LG" }, { "hst3b", "B LG B LG B LG" },
        { "hst3c", "C LG C LG C LG" }, { "hst3d", "D LG D LG D LG" }, { "lhst3d", "D C D C D C" }, { "hst3e", "E LA E LA E LA" },
        { "hst3f", "F E F E F E" }, { "hst3hg", "HG F HG F HG F" }, { "hst3ha", "HA HG HA HG HA HG" }, { "dlg", "D LG" },
        { "dla", "D LA" }, { "db", "D B" }, { "dc", "D C" }, { "elg", "E LG" },
        { "ela", "E LA" }, { "eb", "E B" }, { "ec", "E C" }, { "ed", "E D" },
        { "flg", "F LG" }, { "fla", "F LA" }, { "fb", "F B" }, { "fc", "F C" },
        { "fd", "F D" }, { "fe", "F E" }, { "glg", "HG LG" }, { "gla", "HG LA" },
        { "gb", "HG B" }, { "gc", "HG C" }, { "gd", "HG D" }, { "ge", "HG E" },
        { "gf", "HG F" }, { "tlg", "HA LG" }, { "tla", "HA LA" }, { "tb", "HA B" },
        { "tc", "HA C" }, { "td", "HA D" }, { "te", "HA E" }, { "tf", "HA F" },
        { "thg", "HA HG" },
};

// Cadences (fermata cadences hold the same grace notes) and the movements
// of piobaireachd, each with its grace notes.
const char* const pipeMovements[][2] = {
        { "cadged", "HG E D" }, { "cadaed", "HA E D" }, { "cadge", "HG E" }, { "cadae", "HA E" },
        { "cadgf", "HG F" }, { "cadaf", "HA F" }, { "fcadged", "HG E D" }, { "fcadaed", "HA E D" },
        { "fcadge", "HG E" }, { "fcadae", "HA E" }, { "fcadgf", "HG F" }, { "fcadaf", "HA F" },
        { "tra", "LG D LG E" }, { "htra", "D LG E" }, { "tra8", "LG D LG E" },
        { "crunl", "LG D LG E LA F LA" }, { "hcrunl", "D LG E LA F LA" }, { "crunlb", "LG B LG E LA F LA" },
        { "crunlam", "LG D LG E LA F LA" }, { "hcrunlam", "D LG E LA F LA" },
        { "darodo", "LG D LG C LG" }, { "hdarodo", "D LG C LG" }, { "darodo16", "LG D LG C LG" },
        { "dre", "LA F LA" }, { "edre", "E LA F LA" }, { "gedre", "HG E LA F LA" }, { "tedre", "HA E LA F LA" },
};

// Tests for a match and nothing more. That the whole word is covered comes from the \A and \z in
// the patterns themselves, so a new pattern without them would also accept words that merely
// contain it.
bool matchesWhole(const QRegularExpression& re, const QString& word)
{
    return re.match(word).hasMatch();
}

}  // namespace

// Reads the first symbol straight away, so kind and value are valid once the lexer exists. The map
// has to be filled before that, since the first word may already be an embellishment.
Lexer::Lexer(QIODevice* device) : stream(device)
{
    for (const auto& e : embellishments) {
        embellishmentMap.insert(QString::fromLatin1(e[0]), QString::fromLatin1(e[1]));
    }
    // Both tables go into one map, where a word repeated here would replace its earlier entry.
    for (const auto& e : pipeMovements) {
        embellishmentMap.insert(QString::fromLatin1(e[0]), QString::fromLatin1(e[1]));
    }
    getSym();
}

// Moves on to the next symbol and leaves it in kind and value. Words left from the current line
// come first, and a new line is read only when there are none, so symbols keep the order of the
// file.
void Lexer::getSym()
{
    if (!pendingWords.isEmpty()) {
        categorizeWord(pendingWords.takeFirst());
        return;
    }
    // The pattern is tied to the start of the line only, so whatever follows the keyword, such as
    // a version or settings, does not matter.
    static const QRegularExpression header(
        "\\A(?:Bagpipe Reader|MIDINoteMappings|FrequencyMappings|InstrumentMappings|GracenoteDurations"
        "|FontSizes|TuneFormat)");
    static const QRegularExpression blanks("\\s+");
    // Loops only to pass over empty lines; any other line yields a symbol and returns.
    for (;;) {
        // A lexer without a device behaves like one at the end of its file. Further calls keep
        // giving SymEnd, so reading past the end does no harm.
        if (!stream.device() || stream.atEnd()) {
            kind = SymEnd;
            value = QString("");
            return;
        }
        const QString line = stream.readLine();
        if (line.isEmpty()) {
            continue;
        }
        if (header.match(line).hasMatch()) {
            kind = SymHeader;
            value = QString("");
        } else if (line.startsWith(QLatin1String("TuneTempo"))) {
            // The value is the complete line, keyword included, so the number still has to be
            // taken out of it.
            kind = SymTempo;
            value = line;
        } else if (line.at(0) == QLatin1Char('"')) {
            kind = SymString;
            value = line;
        } else {
            // Trimming prevents an empty word at either end. split() returns at least one entry,
            // so takeFirst() has something to take even for a line of blanks, whose single empty
            // word becomes SymUnknown.
            QStringList words = line.trimmed().split(blanks);
            categorizeWord(words.takeFirst());
            pendingWords = words;
        }
        return;
    }
}

// Sets kind from the first pattern that fits, with the embellishment map as the last resort. An
// embellishment spelled like one of the patterns would therefore never be found. The patterns are
// static, so they are built once and not for each word.
void Lexer::categorizeWord(QString word)
{
    static const QRegularExpression clef("\\A&\\z");
    static const QRegularExpression key("\\Asharp[cf]\\z");
    // 6_8 passes and 6_7 does not. The number of beats is not limited here; the writer's
    // barLength() deals with absurd ones.
    static const QRegularExpression timeSig("\\A\\d+_(1|2|4|8|16|32)\\z");
    // These words need exact matches, because part and bar words share the exclamation mark: I!
    // belongs here, a lone ! is a bar.
    static const QRegularExpression part("\\A(?:I!''|I!|''!I|!I|'intro|[2-9]|'[12]|_')\\z");
    static const QRegularExpression bar("\\A(?:!|!t|!!t)\\z");
    // A pitch may carry l or r before the underscore, as in LA_4 or Dr_8, while REST takes
    // neither. The lengths are the ones that the writer's valueNames knows.
    static const QRegularExpression note("\\A(?:(LG|LA|[B-F]|HG|HA)[lr]?|REST)_(1|2|4|8|16|32)\\z");
    // Only ^ts and ^te count as ties; a caret followed by a pitch name falls through to
    // SymUnknown.
    static const QRegularExpression tie("\\A\\^t[es]\\z");
    // a triplet, or the irregular group of so many notes in the time of so many it names
    static const QRegularExpression triplet("\\A\\^(?:2|3|43|46|53|54|64|74|76)[es]\\z");
    // one apostrophe for a dot, two for a double dot
    static const QRegularExpression dot("\\A''?([hl][ag]|[b-f])\\z");

    // The word itself is the default value, so different words of one kind can still be told
    // apart, such as ^3s and ^3e, which are both SymTriplet.
    value = word;
    if (matchesWhole(clef, word)) {
        kind = SymClef;
    } else if (matchesWhole(key, word)) {
        kind = SymKey;
    } else if (matchesWhole(timeSig, word)) {
        kind = SymTimeSig;
    } else if (matchesWhole(part, word)) {
        kind = SymPart;
    } else if (matchesWhole(bar, word)) {
        kind = SymBar;
    } else if (matchesWhole(note, word)) {
        kind = SymNote;
    } else if (matchesWhole(tie, word)) {
        kind = SymTie;
    } else if (matchesWhole(triplet, word)) {
        kind = SymTriplet;
    } else if (matchesWhole(dot, word)) {
        // The dot is a symbol of its own, separate from the note word; its value still holds the
        // apostrophes, which give the number of dots.
        kind = SymDot;
    } else if (embellishmentMap.contains(word)) {
        kind = SymGrace;
        // The word is replaced by its grace notes here, so grp arrives as LG D LG and its name is
        // no longer available from value.
        value = embellishmentMap.value(word);
    } else {
        // An unknown word is no error at this level: it is passed on with its text and reading
        // continues after it.
        kind = SymUnknown;
    }
}

}  // namespace Bww
