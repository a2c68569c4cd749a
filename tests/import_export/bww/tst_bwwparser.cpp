// The bagpipe parser through a writer that logs every call.

#include "bwwfixture.h"

using namespace CvTest;

// The writer gets one header, the time signature, the measures and a trailer, in that order, even
// when there is no music. Faults in the text become reports and do not stop the parsing.
TEST(BwwParser, CallOrderAndReports)
{
    // headers alone are no tune: no measure
    EXPECT_EQ(parsed("Bagpipe Reader:1.05\n\"Tune\",(T,L,0,0)\n", true),
              QStringList({ "header Tune||||0", "tsig 0/4", "trailer", "report clef ('&') expected" }));

    // The quoted line marked Q leaves no trace in the header. Three notes come before the clef,
    // LA, the single grace of gg, and B, and each one gives its own report; a dblg there would
    // give three for itself. The tune then starts normally at "&".
    EXPECT_EQ(parsed("\"A\",(T,L)\n\"R\",(Y,L)\n\"B\",(M,L)\n\"F\",(F,L)\n\"x\",(Q,L)\nTuneTempo,90\n"
                     "LA_4 gg B_4\n& 4_4 E_1 !t",
                     true),
              QStringList({ "header A|R|B|F|90", "tsig 4/4", "begin line", "note E 1 dots0 beams000 trip0",
                            "end tune", "trailer", "report clef ('&') expected", "report cannot append note: no measure",
                            "report cannot append note: no measure", "report cannot append note: no measure" }));
}

// In the log, trip1 starts a group, trip2 is inside it and trip3 ends it. A tie or group that
// closes after a single note differs: the tied note both begins and ends its tie, while the lone
// group note keeps only the start. A dot word between the last note and "^te" makes the tie end
// unexpected, so that tie stays open.
TEST(BwwParser, TiesTripletsAndDots)
{
    const struct {
        const char* music;
        QStringList notes;
        QStringList reports;
    } cases[] = {
        { "^ts LA_4 B_4 ^te", { "note LA 4 dots0 beams000 tieB trip0", "note B 4 dots0 beams000 tieE trip0" }, {} },
        { "^ts LA_4 ^te", { "note LA 4 dots0 beams000 tieB tieE trip0" }, {} },
        { "^3s LAr_8 Br_8 Cl_8 ^3e",
          { "note LA 8 dots0 beams100 trip1", "note B 8 dots0 beams200 trip2", "note C 8 dots0 beams300 trip3" },
          {} },
        { "^3s LA_8 ^3e E_8", { "note LA 8 dots0 beams000 trip1", "note E 8 dots0 beams000 trip0" }, {} },
        { "LA_4 'la", { "note LA 4 dots1 beams000 trip0" }, {} },
        { "LA_4 ''la", { "note LA 4 dots2 beams000 trip0" }, {} },
        { "^ts LA_4 LA_4 'la ^te",
          { "note LA 4 dots0 beams000 tieB trip0", "note LA 4 dots1 beams000 trip0" },
          { "report tie end ('^te') unexpected" } },
        // a dot that follows no note ends the run silently; the notes stay in one measure
        { "LA_4 'la 'b E_4", { "note LA 4 dots1 beams000 trip0", "note E 4 dots0 beams000 trip0" }, {} },
        // a triplet start right after a note starts the triplet at the next note
        { "LA_8 ^3s B_8 C_8 D_8 ^3e",
          { "note LA 8 dots0 beams000 trip0", "note B 8 dots0 beams000 trip1", "note C 8 dots0 beams000 trip2",
            "note D 8 dots0 beams000 trip3" },
          {} },
        { "^3s LA_8 ^3s B_8 ^3e",
          { "note LA 8 dots0 beams000 trip1", "note B 8 dots0 beams000 trip3" },
          { "report triplet start ('^3s') unexpected" } },
        // the irregular groups: so many notes in the time of so many
        { "^2s LA_8 B_8 ^2e", { "note LA 8 dots0 beams000 trip1 2:3", "note B 8 dots0 beams000 trip3 2:3" }, {} },
        { "^43s LA_8 B_8 C_8 D_8 ^43e",
          { "note LA 8 dots0 beams000 trip1 4:3", "note B 8 dots0 beams000 trip2 4:3",
            "note C 8 dots0 beams000 trip2 4:3", "note D 8 dots0 beams000 trip3 4:3" },
          {} },
        { "^76s LA_16 ^76e", { "note LA 16 dots0 beams000 trip1 7:6" }, {} },
        // a group ends with the word of its own kind
        { "^53s LA_8 B_8 ^3e C_8 ^53e",
          { "note LA 8 dots0 beams000 trip1 5:3", "note B 8 dots0 beams000 trip2 5:3",
            "note C 8 dots0 beams000 trip3 5:3" },
          { "report triplet end ('^3e') unexpected" } },
        { "^64s LA_8 ^54s B_8 ^64e", { "note LA 8 dots0 beams000 trip1 6:4", "note B 8 dots0 beams000 trip3 6:4" },
          { "report tuplet start ('^54s') unexpected" } },
        { "LA_8 ^74e", { "note LA 8 dots0 beams000 trip0" }, { "report tuplet end ('^74e') unexpected" } },
    };
    for (const auto& c : cases) {
        // The clef is put in front here so that the notes have a measure to go to.
        const QStringList calls = parsed(QByteArray("& ") + c.music, true);
        EXPECT_EQ(notesOf(calls), c.notes) << c.music;
        // Reports are compared even where none is expected, so a stray one fails the case.
        EXPECT_EQ(calls.filter(QRegularExpression("^report ")), c.reports) << c.music;
    }
    // durations: a dotted quarter is three eighths, a triplet of eighths one quarter
    EXPECT_EQ(parsed("& LA_4 'la ! LA_4 'la ! E_8").at(1), "tsig 3/8");
    // a double-dotted quarter and a sixteenth are a half
    EXPECT_EQ(parsed("& LA_4 ''la B_16 ! LA_2 ! E_8").at(1), "tsig 2/4");
    // Three eighths in the time of two last 2/8, which is given as 1/4 and not as the 3/8 written.
    // The second index, 1, is the signature, as the header comes first.
    EXPECT_EQ(parsed("& ^3s LA_8 B_8 C_8 ^3e ! E_4").at(1), "tsig 1/4");
    // a group lasts the time it is played in, also where its notes do not divide it evenly
    const struct {
        // The measure after the group holds a plain note of the same length, a dotted quarter for
        // 3/8 or a half for 2/4.
        const char* music;
        const char* sig;
    } groups[] = {
        { "& ^2s LA_8 B_8 ^2e ! E_4 'e", "tsig 3/8" },  { "& ^43s LA_8 B_8 C_8 D_8 ^43e ! E_4 'e", "tsig 3/8" },
        { "& ^46s LA_16 B_16 C_16 D_16 ^46e ! E_4 'e", "tsig 3/8" },
        { "& ^53s LA_8 B_8 C_8 D_8 E_8 ^53e ! E_4 'e", "tsig 3/8" },
        { "& ^54s LA_8 B_8 C_8 D_8 E_8 ^54e ! E_2", "tsig 2/4" },
        { "& ^64s LA_8 B_8 C_8 D_8 E_8 F_8 ^64e ! E_2", "tsig 2/4" },
        { "& ^74s LA_8 B_8 C_8 D_8 E_8 F_8 HG_8 ^74e ! E_2", "tsig 2/4" },
        { "& ^76s LA_16 B_16 C_16 D_16 E_16 F_16 HG_16 ^76e ! E_4 'e", "tsig 3/8" },
    };
    // Worked through: five eighths in the time of three last 3/8, and seven sixteenths in the time
    // of six last 6/16, again 3/8. Seven eighths in the time of four last 960 ticks at 480 a
    // quarter, about 137.14 each, so adding up rounded note lengths would miss 2/4.
    for (const auto& g : groups) {
        EXPECT_EQ(parsed(g.music).at(1), g.sig) << g.music;
    }
}

// A measure ends at a bar, but also where a key word such as sharpf comes between notes. The bar
// after "''!I" closes the same measure and opens no empty one. An "&" shows up twice, as "line" on
// the end of the measure before it and on the begin of its own.
TEST(BwwParser, MeasuresAndTheirFlags)
{
    const struct {
        const char* music;
        QStringList measures;
    } cases[] = {
        { "& LA_4 ! B_4", { "begin line", "end", "begin", "end tune" } },
        { "& LA_4 sharpf B_4", { "begin line", "end", "begin", "end tune" } },
        { "& I!'' E_1 ''!I !", { "begin repeat line", "end repeat tune" } },
        // a word the reader does not take keeps the run's flags and its bar
        { "& I!'' E_1 ''!I xyz ! E_1", { "begin repeat line", "end repeat", "begin", "end tune" } },
        { "& E_1 ! xyz E_1 ! E_1 xyz", { "begin line", "end", "begin", "end", "begin", "end tune" } },
        { "& E_1 ''!I", { "begin line", "end repeat tune" } },
        { "& E_1 '1 E_1 _' '2 E_1 _' !!t I!''",
          { "begin line", "end", "begin volta1", "end volta", "begin volta2", "end volta tune double" } },
        { "& E_1 !t\n& E_1 !t", { "begin line", "end line", "begin line", "end tune" } },
    };
    // Only begin and end lines are kept, so these cases say nothing about notes or signatures.
    for (const auto& c : cases) {
        EXPECT_EQ(parsed(c.music).filter(QRegularExpression("^(begin|end)")), c.measures) << c.music;
    }
}

// A measure is irregular when its notes do not add up to the signature in force. Above, LA_4 LA_4
// fits the 2/4 written before it and is still irregular, because the later 4/4 is the one that
// counts.
TEST(BwwParser, TimeSignaturesAndIrregularMeasures)
{
    // a signature in mid-tune comes before the first measure; the last one decides the bar
    EXPECT_EQ(parsed("& 2_4 LA_4 LA_4 ! 4_4 LA_4 LA_4 ! LA_4 LA_4").mid(0, 4),
              QStringList({ "header ||||0", "tsig 2/4", "tsig 4/4", "begin line irregular" }));
    // Without a written signature the parser works one out from the notes. Measures of graces
    // alone have no length, so they give 0/4 and are not irregular. A single dotted thirty-second,
    // 3/64, yields no signature of its own: 4/4 is used and the measure is irregular.
    const struct {
        const char* music;
        const char* tsig;
        QStringList begins;
    } cases[] = {
        { "& 4_4 LA_4 ! E_1", "tsig 4/4", { "begin line irregular", "begin" } },
        { "& 4_4 LA_2 ! LA_2 ! E_1", "tsig 4/4", { "begin line irregular", "begin irregular", "begin" } },
        { "& LA_2 ! LA_4 LA_4 ! LA_4 'la LA_8", "tsig 2/4", { "begin line", "begin", "begin" } },
        { "& LA_4 'la ! E_4 'e", "tsig 3/8", { "begin line", "begin" } },
        { "& gg ! dblg", "tsig 0/4", { "begin line", "begin" } },
        { "& LA_32 'la", "tsig 4/4", { "begin line irregular" } },
    };
    for (const auto& c : cases) {
        const QStringList calls = parsed(c.music);
        // Comparing the whole filtered list also proves that just one signature was sent.
        EXPECT_EQ(calls.filter(QRegularExpression("^tsig")), QStringList(c.tsig)) << c.music;
        EXPECT_EQ(calls.filter(QRegularExpression("^begin")), c.begins) << c.music;
    }
}

// The three digits are the beams of eighths, sixteenths and thirty-seconds; 1 opens a beam, 2
// carries it on, 3 closes it. Beside a dotted eighth the lone sixteenth has a second beam that
// reaches no other note: 4 where it comes first, 5 where it comes last.
TEST(BwwParser, BeamLevels)
{
    // Graces are beamed among themselves, so dblg has its own 111, 222, 333, and a grace in the
    // middle of a run does not break it: LAr_16 and Bl_16 around gg still give 110 and 330. An "l"
    // note with no "r" note before it gets no beam.
    const struct {
        const char* music;
        QStringList notes;
    } cases[] = {
        { "LAr_16 Br_16 Cl_16 Dl_16",
          { "note LA 16 dots0 beams110 trip0", "note B 16 dots0 beams220 trip0", "note C 16 dots0 beams220 trip0",
            "note D 16 dots0 beams330 trip0" } },
        { "LAr_8 'la Bl_16", { "note LA 8 dots1 beams100 trip0", "note B 16 dots0 beams350 trip0" } },
        { "LAr_16 Bl_8 'b", { "note LA 16 dots0 beams140 trip0", "note B 8 dots1 beams300 trip0" } },
        { "dblg E_4",
          { "note HG 32 dots0 beams111 trip0 grace", "note LG 32 dots0 beams222 trip0 grace",
            "note D 32 dots0 beams333 trip0 grace", "note E 4 dots0 beams000 trip0" } },
        { "gg E_4", { "note HG 32 dots0 beams000 trip0 grace", "note E 4 dots0 beams000 trip0" } },
        { "LAr_16 gg Bl_16",
          { "note LA 16 dots0 beams110 trip0", "note HG 32 dots0 beams000 trip0 grace",
            "note B 16 dots0 beams330 trip0" } },
        { "Bl_8 LA_8", { "note B 8 dots0 beams000 trip0", "note LA 8 dots0 beams000 trip0" } },
        { "LAr_32 Bl_32", { "note LA 32 dots0 beams111 trip0", "note B 32 dots0 beams333 trip0" } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(notesOf(parsed(QByteArray("& ") + c.music)), c.notes) << c.music;
    }
}
