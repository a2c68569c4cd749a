// Every file of the shared folder of crafted and damaged inputs, read in
// place (new ones count as they appear), converted by the built program:
// each ends by itself within 300 MB, either refused with a reason that
// names what is wrong, or as a score holding music that opens again with
// the same notes. The peak is the program's own (bench/childprocess.h).

#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "bench/childprocess.h"
#include "canzo/apprun.h"
#include "canzo/scorefiles.h"
#include "limitedchild.h"

namespace tst_hostilefolder {

// the most any of these files may take, in the program's resident memory
constexpr double boundMegabytes = 300.0;

struct Conversion {
    CvBench::ChildExit exit;
    QString log;
};

class HostileFolder : public ::testing::Test
{
protected:
    // One run of the converter, its standard output and error in the log;
    // the processor-time limit only ends a runaway.
    Conversion convert(const QString& in, const QString& out) const
    {
        const QString log = home.path("log.txt");
        Conversion r;
        r.exit = CvBench::runChildProcess(CANTOVIA_BINARY, { "-o", out, in }, home.environment(), log, 300);
        r.log = QString::fromUtf8(CvTest::readBytes(log));
        return r;
    }

    // What every run must show: an end of its own, no sanitizer finding, the bound.
    static void expectEndedWell(const Conversion& r)
    {
        EXPECT_EQ(r.exit.signal, 0) << qPrintable(r.log);
        EXPECT_TRUE(r.exit.status == 0 || r.exit.status == 1) << r.exit.status << qPrintable(r.log);
        EXPECT_FALSE(r.log.contains("runtime error") || r.log.contains("Sanitizer")) << qPrintable(r.log);
        // the sanitizers' own memory is no measure of the program's
        if (!CvTest::underAddressSanitizer) {
            EXPECT_LT(r.exit.peakMegabytes, boundMegabytes);
        }
    }

    CvTest::AppHome home;
};

// The reason after "Cannot read file <in>:": the lines that follow, without
// the bare kind of failure, which names nothing.
QString reasonGiven(const QString& log, const QString& in)
{
    const QString head = "Cannot read file " + in + ":";
    const int at = log.indexOf(head);
    if (at < 0) {
        return QString();
    }
    QStringList lines = log.mid(at + head.size()).split('\n', Qt::SkipEmptyParts);
    lines.removeAll("bad format");
    lines.removeAll("unknown type");
    return lines.join('\n').trimmed();
}

// The measures of a written score.
int measures(const QByteArray& score)
{
    return score.count("<Measure>") + score.count("<Measure ");
}

TEST_F(HostileFolder, EachFileOpensAgainOrIsRefusedWithItsReason)
{
    const QDir folder(CANTOVIA_HOSTILE_DIR);
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << CANTOVIA_HOSTILE_DIR;
    const QString once = home.path("once.cvcx");
    const QString again = home.path("again.cvcx");
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        const QString in = folder.filePath(name);
        QFile::remove(once);
        QFile::remove(again);
        // a SoundFont (or a file named as one) given to the converter is not
        // read as a score, and the converter says so: that is this road; how
        // a broken font sounds when the synthesizer loads it is another's
        const Conversion first = convert(in, once);
        expectEndedWell(first);
        if (first.exit.status != 0) {
            EXPECT_FALSE(reasonGiven(first.log, in).isEmpty()) << qPrintable(first.log);
            EXPECT_FALSE(first.log.contains("success")) << qPrintable(first.log);
            EXPECT_FALSE(QFile::exists(once));
            continue;
        }
        // a score that opens holds music, and the same music when opened again
        const QByteArray written = CvTest::readBytes(once);
        EXPECT_GT(measures(written), 0) << qPrintable(first.log);
        const Conversion second = convert(once, again);
        expectEndedWell(second);
        EXPECT_EQ(second.exit.status, 0) << qPrintable(second.log);
        const QByteArray reopened = CvTest::readBytes(again);
        EXPECT_EQ(reopened.count("<Note>"), written.count("<Note>"));
        EXPECT_EQ(measures(reopened), measures(written));
    }
}

// The pitches of each voice of the first measure of a written score, in
// the order the file gives them.
std::vector<std::vector<int>> voicePitches(const QByteArray& score)
{
    const QString text = QString::fromUtf8(score);
    const int from = text.indexOf("<Measure");
    const int to = text.indexOf("</Measure>", from);
    std::vector<std::vector<int>> voices;
    const QStringList parts = text.mid(from, to - from).split("<voice>");
    for (int i = 1; i < parts.size(); ++i) {
        std::vector<int> pitches;
        QRegularExpressionMatchIterator m = QRegularExpression("<pitch>(\\d+)</pitch>").globalMatch(parts[i]);
        while (m.hasNext()) {
            pitches.push_back(m.next().captured(1).toInt());
        }
        voices.push_back(pitches);
    }
    return voices;
}

// A musician's score that a hand edit or another program left with a second
// chord where the first stands opens with every note, the chord moved to a
// voice free for it over the whole measure as the file gives it (the voices
// read after it too), and says so; a voice the file holds whole stays.
TEST_F(HostileFolder, AScoreWithAPlaceHeldTwiceOpensWithEveryNote)
{
    const struct {
        const char* name;
        const char* repair;
        std::vector<std::vector<int>> voices;
    } cases[] = {
        { "damaged-two-chords-one-place.cvcx", "a chord at a place voice 1 holds moved to voice 2", {} },
        // voice 2 holds a whole note: the second half note on beat 1 goes to voice 3
        { "damaged-voice-filled-later.cvcx", "a chord at a place voice 1 holds moved to voice 3",
          { { 72, 79 }, { 60 }, { 76 } } },
    };
    const QString once = home.path("once.cvcx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = QDir(CANTOVIA_HOSTILE_DIR).filePath(c.name);
        QFile::remove(once);
        const Conversion r = convert(in, once);
        expectEndedWell(r);
        ASSERT_EQ(r.exit.status, 0) << qPrintable(r.log);
        const QString line = QString("Measure 1, staff 1 repaired: ") + c.repair;
        EXPECT_TRUE(r.log.contains(line + "\n")) << qPrintable(r.log);
        const QByteArray written = CvTest::readBytes(once);
        EXPECT_EQ(written.count("<Note>"), CvTest::readBytes(in).count("<Note>"));
        if (!c.voices.empty()) {
            EXPECT_EQ(voicePitches(written), c.voices);
        }
    }
}

}  // namespace tst_hostilefolder
