/*
 * Checks that a position held as ticks or as audio frames converts to the other through the tempo
 * map, and to bars, clock time and XML and back. The fixture supplies both maps, and its helpers
 * carry positions through an XML document in memory. Positions are built on the addresses of those
 * maps, so changing a map later changes what existing positions report. The sample rate and mtc
 * type are statics, which is why they are saved before each test and put back after it.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "core/canzo.h"
#include "model/pos.h"
#include "maps/tempomap.h"
#include "maps/timesigmap.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_pos {

using Cv::Pos;
using Cv::PosLen;
using Cv::TType;

// An empty tempo map (two beats a second) and 4/4 throughout, at 44100 frames a second.
class PosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedRate = Cv::Canzo::sampleRate;
        savedMtc = Cv::Canzo::mtcType;
        Cv::Canzo::sampleRate = 44100;
    }
    void TearDown() override
    {
        Cv::Canzo::sampleRate = savedRate;
        Cv::Canzo::mtcType = savedMtc;
    }

    template<class P>
    QString write(const P& p, const char* name)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner scope destroys the writer before the buffer is read, so output it holds
            // until then is not missed.
            Cv::XmlWriter xml(nullptr, &buffer);
            p.write(xml, name);
        }
        return QString::fromUtf8(buffer.data()).trimmed();
    }

    template<class P>
    void read(P& p, const QString& doc)
    {
        Cv::XmlReader e(doc.toUtf8());
        // On failure this leaves only the helper, not the calling test, which then goes on with p
        // unread.
        ASSERT_TRUE(e.readNextStartElement());
        p.read(e);
        EXPECT_FALSE(e.hasError());
    }

    Cv::TempoMap tempo;
    Cv::TimeSigMap sig;
    int savedRate = 0;
    int savedMtc = 0;
};

TEST_F(PosTest, ValidOnlyOnceSet)
{
    Pos p;
    EXPECT_FALSE(p.valid());
    Pos q(&tempo, &sig);
    EXPECT_FALSE(q.valid());
    read(q, "<pos tick=\"960\"/>");
    // Reading sets the tick but does not mark the position valid; setTick below does.
    EXPECT_FALSE(q.valid());
    EXPECT_EQ(q.tick(), 960u);
    q.setTick(10);
    EXPECT_TRUE(q.valid());
    EXPECT_TRUE(Pos(&tempo, &sig, 3u, TType::TICKS).valid());
}

TEST_F(PosTest, FramesAndTicksAtTheDefaultTempo)
{
    struct Case {
        unsigned frame;
        unsigned tick;
    };
    // At two beats of 480 ticks a second, 22050 frames are half a second, so one beat or 480
    // ticks; 33075 frames are 0.75 s, so 720 ticks.
    const Case cases[] = { { 22050, 480 }, { 33075, 720 }, { 44100, 960 }, { 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(Pos(&tempo, &sig, c.frame, TType::FRAMES).tick(), c.tick);
        EXPECT_EQ(Pos(&tempo, &sig, c.tick, TType::TICKS).frame(), c.frame);
    }
}

TEST_F(PosTest, ConversionFollowsTheTempoMap)
{
    Pos p(&tempo, &sig, 44100u, TType::FRAMES);
    // Asking once before the tempo changes shows that the first result is not reused: afterwards
    // one second is 4 * 480 = 1920 ticks.
    EXPECT_EQ(p.tick(), 960u);
    tempo.setTempo(0, 4.0);  // twice as fast: one second is four beats
    EXPECT_EQ(p.tick(), 1920u);

    Pos t(&tempo, &sig, 1920u, TType::TICKS);
    EXPECT_EQ(t.frame(), 44100u);
}

TEST_F(PosTest, SetTypeRoundTripKeepsTheFrame)
{
    // 12345 frames are about 268.7 ticks, and tick 269 alone would convert back to 12357, so the
    // exact frame must survive the change of type.
    Pos p(&tempo, &sig, 12345u, TType::FRAMES);
    p.setType(TType::TICKS);
    EXPECT_EQ(p.type(), TType::TICKS);
    p.setType(TType::FRAMES);
    EXPECT_EQ(p.frame(), 12345u);

    // setTick in frame form converts right away
    p.setTick(480);
    EXPECT_EQ(p.frame(), 22050u);
    p.setFrame(44100);
    EXPECT_EQ(p.tick(), 960u);
}

TEST_F(PosTest, ArithmeticAndComparisonConvertTheRightOperand)
{
    const Pos ticks(&tempo, &sig, 480u, TType::TICKS);
    const Pos frames(&tempo, &sig, 22050u, TType::FRAMES);
    EXPECT_TRUE(ticks == frames);
    EXPECT_TRUE(frames == ticks);
    EXPECT_TRUE(ticks < frames + 22050);  // the right one as ticks: 960
    EXPECT_FALSE(ticks < frames + 1);      // 22051 frames are still tick 480
    EXPECT_TRUE(ticks + 1 > frames);
    EXPECT_FALSE(ticks != frames);

    Pos sum = ticks + frames;  // the right one converted to ticks
    EXPECT_EQ(sum.type(), TType::TICKS);
    EXPECT_EQ(sum.tick(), 960u);
    // The left operand sets the form of the result: 480 ticks become 22050 frames before they are
    // subtracted.
    Pos diff = frames - ticks;
    EXPECT_EQ(diff.type(), TType::FRAMES);
    EXPECT_EQ(diff.frame(), 0u);
    sum -= 480;
    EXPECT_EQ(sum.tick(), 480u);
}

TEST_F(PosTest, BarBeatTickViews)
{
    sig.add(0, Cv::Fraction(4, 4));
    // One 4/4 bar is 4 * 480 = 1920 ticks, so the 3/4 starts exactly at bar 1; bars and beats
    // count from 0.
    sig.add(1920, Cv::Fraction(3, 4));
    const Pos p(&tempo, &sig, 1, 2, 5);  // bar 1 (3/4), beat 2
    EXPECT_EQ(p.tick(), 1920u + 960u + 5u);
    int bar = 0;
    int beat = 0;
    int tick = 0;
    p.mbt(&bar, &beat, &tick);
    EXPECT_EQ(bar, 1);
    EXPECT_EQ(beat, 2);
    EXPECT_EQ(tick, 5);
    EXPECT_EQ(Pos(&tempo, &sig, QString("0001.02.005")).tick(), p.tick());
    EXPECT_EQ(p.timesig().timesig(), Cv::Fraction(3, 4));
}

TEST_F(PosTest, MinuteSecondFrame)
{
    Cv::Canzo::mtcType = 1;  // 25 frames a second
    struct Case {
        unsigned frame;
        int second;
        int fr;
        int subframe;
    };
    const Case cases[] = {
        { 66150, 1, 12, 50 },   // 1.5 s: 12.5 frames round to even
        { 68267, 1, 14, -30 },  // 1.548 s: 13.7 frames round up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const Pos p(&tempo, &sig, c.frame, TType::FRAMES);
        // Starting at -1 keeps an output that was not written from passing as minute 0.
        int minute = -1;
        int second = -1;
        int fr = -1;
        int sub = -1;
        p.msf(&minute, &second, &fr, &sub);
        EXPECT_EQ(minute, 0);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(fr, c.fr);
        // The subframe is in hundredths, relative to the rounded frame: 13.7 frames give 14 and
        // -30.
        EXPECT_EQ(sub, c.subframe);
    }
    // and back: 1 s + 12.5 frames at 25 fps
    EXPECT_EQ(Pos(&tempo, &sig, 0, 1, 12, 50).frame(), 66150u);
}

TEST_F(PosTest, Snapping)
{
    sig.add(0, Cv::Fraction(4, 4));
    Pos p(&tempo, &sig, 500u, TType::TICKS);
    // 500 lies 20 past 480 and 460 short of 960, so the nearest and the lower step agree.
    EXPECT_EQ(p.snapped(480).tick(), 480u);
    EXPECT_EQ(p.upSnapped(480).tick(), 960u);
    EXPECT_EQ(p.downSnapped(480).tick(), 480u);
    p.upSnap(480);
    EXPECT_EQ(p.tick(), 960u);
}

TEST_F(PosTest, XmlForms)
{
    EXPECT_EQ(write(Pos(&tempo, &sig, 960u, TType::TICKS), "pos"), "<pos tick=\"960\"/>");
    EXPECT_EQ(write(Pos(&tempo, &sig, 7u, TType::FRAMES), "pos"), "<pos frame=\"7\"/>");

    Pos p(&tempo, &sig);
    read(p, "<pos tick=\"10\" frame=\"22050\"/>");  // the frame wins
    EXPECT_EQ(p.type(), TType::FRAMES);
    EXPECT_EQ(p.tick(), 480u);

    PosLen l(&tempo, &sig);
    l.setTick(480);
    l.setLenTick(960);
    EXPECT_EQ(write(l, "part"), "<part tick=\"480\" len=\"960\"/>");
    EXPECT_EQ(l.lenFrame(), 44100u);
    EXPECT_EQ(l.end().tick(), 1440u);

    PosLen r(&tempo, &sig);
    // In frame form PosLen names its start attribute sample, where Pos uses frame.
    read(r, "<part sample=\"22050\" len=\"44100\"/>");
    EXPECT_EQ(r.type(), TType::FRAMES);
    EXPECT_EQ(r.tick(), 480u);
    EXPECT_EQ(r.lenTick(), 960u);
    EXPECT_EQ(write(r, "part"), "<part sample=\"22050\" len=\"44100\"/>");
    EXPECT_EQ(r.end().frame(), 66150u);

    PosLen copy(r);
    EXPECT_TRUE(copy == r);
    // Equality takes in the length: the start is still the same here.
    copy.setLenFrame(1);
    EXPECT_FALSE(copy == r);
}

}  // namespace tst_pos
