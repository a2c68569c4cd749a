// The bagpipe lexer: line kinds, word patterns and the embellishment table.

#include "bwwfixture.h"

using namespace Bww;
using namespace CvTest;

// Line kinds count only from the first column and with exact case: " TuneTempo,90" with a leading
// space falls apart into words. A line of blanks gives one unknown symbol with an empty value,
// while a fully empty line gives nothing. Words must match whole, so 4_3 is unknown although 4_4
// is a signature, and "&sharpf" is neither clef nor key.
TEST(BwwLexer, LinesAndWordsBecomeTheirSymbols)
{
    // Each expected list ends with the end symbol, since lexed includes it; a missing one would
    // make the lists differ.
    const struct {
        const char* text;
        QStringList symbols;
    } cases[] = {
        { " \t \n", { sym(SymUnknown, ""), sym(SymEnd, "") } },
        { "Bagpipe Reader:1.05\n", { sym(SymHeader, ""), sym(SymEnd, "") } },
        { " Bagpipe Reader\n", { sym(SymUnknown, "Bagpipe"), sym(SymUnknown, "Reader"), sym(SymEnd, "") } },
        { "bagpipe reader\n", { sym(SymUnknown, "bagpipe"), sym(SymUnknown, "reader"), sym(SymEnd, "") } },
        { "TuneTempo,90\n", { sym(SymTempo, "TuneTempo,90"), sym(SymEnd, "") } },
        { " TuneTempo,90\n", { sym(SymUnknown, "TuneTempo,90"), sym(SymEnd, "") } },
        { "& TuneTempo,90\n", { sym(SymClef, "&"), sym(SymUnknown, "TuneTempo,90"), sym(SymEnd, "") } },
        { "\"Tune\",(T,L,0,0)\n", { sym(SymString, "\"Tune\",(T,L,0,0)"), sym(SymEnd, "") } },
        { " \"Tune\"\n", { sym(SymUnknown, "\"Tune\""), sym(SymEnd, "") } },
        { "4_4 3_8 12_8 4_3 2\n",
          { sym(SymTimeSig, "4_4"), sym(SymTimeSig, "3_8"), sym(SymTimeSig, "12_8"), sym(SymUnknown, "4_3"),
            sym(SymPart, "2"), sym(SymEnd, "") } },
        { "LAr_8 HGl_16 E_4 A_4 LAx_8 LA_3\n",
          { sym(SymNote, "LAr_8"), sym(SymNote, "HGl_16"), sym(SymNote, "E_4"), sym(SymUnknown, "A_4"),
            sym(SymUnknown, "LAx_8"), sym(SymUnknown, "LA_3"), sym(SymEnd, "") } },
        { "'la 'hg 'd '1\n", { sym(SymDot, "'la"), sym(SymDot, "'hg"), sym(SymDot, "'d"), sym(SymPart, "'1"),
                               sym(SymEnd, "") } },
        { "''la ''e '''la\n", { sym(SymDot, "''la"), sym(SymDot, "''e"), sym(SymUnknown, "'''la"), sym(SymEnd, "") } },
        { "gg dbhg &sharpf\n", { sym(SymGrace, "HG"), sym(SymGrace, "HG F"), sym(SymUnknown, "&sharpf"),
                                 sym(SymEnd, "") } },
        { "& sharpf sharpc ! !t !!t ^ts ^te ^3s ^3e I!'' ''!I _'\n",
          { sym(SymClef, "&"), sym(SymKey, "sharpf"), sym(SymKey, "sharpc"), sym(SymBar, "!"), sym(SymBar, "!t"),
            sym(SymBar, "!!t"), sym(SymTie, "^ts"), sym(SymTie, "^te"), sym(SymTriplet, "^3s"),
            sym(SymTriplet, "^3e"), sym(SymPart, "I!''"), sym(SymPart, "''!I"), sym(SymPart, "_'"),
            sym(SymEnd, "") } },
        { "\n\nE_4\r\n\n", { sym(SymNote, "E_4"), sym(SymEnd, "") } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lexed(c.text), c.symbols) << c.text;
    }
}

// One word gives one symbol, whose value holds all its notes with a space between them. In lgst3d,
// for example, the opening HG is followed by D C three times over.
TEST(BwwLexer, EmbellishmentsGiveTheirNotesInOrder)
{
    const struct {
        const char* word;
        const char* notes;
    } cases[] = {
        { "dblg", "HG LG D" }, { "tdbf", "HA F HG" }, { "grp", "LG D LG" }, { "tgrphg", "HA HG LG F LG" },
        { "lgst3d", "HG D C D C D C" }, { "hst3ha", "HA HG HA HG HA HG" }, { "thg", "HA HG" },
        { "tbr", "HA LA LG LA LG" }, { "tg", "HA" },
    };
    for (const auto& c : cases) {
        // The word stands alone, without a staff line or a line end: the lexer needs no context
        // for it, and the end of the data closes a word.
        EXPECT_EQ(lexed(c.word), QStringList({ sym(SymGrace, c.notes), sym(SymEnd, "") })) << c.word;
    }
}

TEST(BwwLexer, EndStaysAfterTheLastWord)
{
    QBuffer in;
    in.setData("& E_4");
    in.open(QIODevice::ReadOnly);
    Lexer lexer(&in);
    // The constructor has already read "&". This call moves to E_4 and the next one to the end.
    lexer.getSym();
    lexer.getSym();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lexer.symType(), SymEnd);
        EXPECT_EQ(lexer.symValue(), "");
        // Reading on past the end must leave the end symbol in place, so a caller that asks once
        // too often gets no stale word.
        lexer.getSym();
    }
    // a device that is not open reads as empty input
    QBuffer closed;
    Lexer none(&closed);
    EXPECT_EQ(none.symType(), SymEnd);
}
