// Broken and hostile bagpipe files: each imports or is refused without a
// crash, a hang or memory beyond what the input holds.

#include "bwwfixture.h"

#include <QRandomGenerator>

using namespace Cv;
using namespace CvTest;

namespace tst_bwwhostile {

// The leading "& " opens a staff line, without which the parser reports that it has no measure for
// the notes. The word brings its own trailing space, so "^ts " twice gives "& ^ts ^ts ".
QByteArray repeated(const QByteArray& word, int count)
{
    QByteArray b;
    b.reserve(word.size() * count + 8);
    b += "& ";
    for (int i = 0; i < count; ++i) {
        b += word;
    }
    return b;
}

class BwwHostile : public BwwImportFixture
{
};

TEST_F(BwwHostile, BrokenFilesImportOrAreRefused)
{
    QByteArray noise(64 * 1024, '\0');
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(114);
    for (char& c : noise) {
        c = char(random.bounded(256));
    }
    noise[100] = '\0';
    // The number of measures is checked together with the result, 0 for a refused file. The two
    // big beat counts differ in kind: 99999999999 does not fit a 32-bit int, while 2000000000
    // does, its limit being 2147483647. The truncated tune stops with a tie and a triplet still
    // open and must keep its one measure.
    const struct {
        const char* name;
        QByteArray text;
        ScoreFileError result;
        int measures;
    } cases[] = {
        { "random bytes with NULs", noise, ScoreFileError::BadFormat, 0 },
        { "a line of 10 MB", QByteArray("& E_4\n") + QByteArray(10 * 1024 * 1024, 'x') + "\n",
          ScoreFileError::NoError, 1 },
        { "unclosed ties", repeated("^ts ", 100000) + "E_4", ScoreFileError::NoError, 1 },
        { "unclosed triplets", repeated("^3s ", 100000) + "E_4", ScoreFileError::NoError, 1 },
        { "unclosed ties on notes", repeated("^ts E_4 ", 2000), ScoreFileError::NoError, 1 },
        { "huge beat count", "& 99999999999_4 E_4 ! E_4", ScoreFileError::NoError, 2 },
        { "no beats", "& 0_4 E_4 ! E_4", ScoreFileError::NoError, 2 },
        { "large beat count", "& 2000000000_1 E_4 ! E_4", ScoreFileError::NoError, 2 },
        { "header lines only", "Bagpipe Reader:1.05\nTuneFormat,(0,0,F,L)\n\"T\",(T,L)\nTuneTempo,999999999999\n",
          ScoreFileError::BadFormat, 0 },
        { "truncated", "Bagpipe Reader:1.05\n& sharpf 4_4 I!'' '1 ^ts ^3s LAr_8 'l", ScoreFileError::NoError, 1 },
        { "graces only", "& gg dblg ! tgrphg", ScoreFileError::NoError, 2 },
        { "unknown words", "& E_4 foo LA_64 A_4 'x ^tq E_4 !", ScoreFileError::NoError, 1 },
    };
    for (const auto& c : cases) {
        // Both suffixes get the same bytes and must give the same result.
        for (const char* suffix : { "bww", "bmw" }) {
            const ScoreFileError rv = import(write(QString("a.%1").arg(suffix), c.text));
            EXPECT_EQ(rv, c.result) << c.name;
            int n = 0;
            // The count also runs after a refusal, where the score must hold no measure at all.
            for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
                ++n;
                // every measure holds a length the engine can lay out
                EXPECT_GT(m->ticks(), Fraction(0, 1)) << c.name;
            }
            EXPECT_EQ(n, c.measures) << c.name;
            // An accepted tune must also get through layout and saving, which work on the measure
            // lengths the import chose.
            if (rv == ScoreFileError::NoError) {
                score->doLayout();
                EXPECT_FALSE(saved(score.get()).isEmpty()) << c.name;
            }
        }
    }
}

}  // namespace tst_bwwhostile
