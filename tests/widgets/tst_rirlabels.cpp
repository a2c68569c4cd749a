/*
 * Checks the small text and colour widgets of Rir: pitch names, position labels, the colour label
 * and the denominator box. Values go in through setters or simulated keys and clicks, and come
 * back as text, signals or pixels. Spin boxes are also read through their inner QLineEdit, which
 * shows what the user would see. The position test changes static settings of Cv::Canzo and has to
 * put them back before it ends.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QApplication>

#include "core/canzo.h"
#include "colorlabel.h"
#include "core/fraction.h"
#include "denominatorspinbox.h"
#include "pitch2string.h"
#include "pitchedit.h"
#include "pitchlabel.h"
#include "poslabel.h"
#include "maps/tempomap.h"
#include "testutil.h"
#include "maps/timesigmap.h"

namespace tst_rirlabels {

TEST(RirLabels, PitchNames)
{
    struct Case {
        int pitch;
        QString name;
    };
    // The octave is pitch / 12 - 1: 60 gives 4, 127 = 10 * 12 + 7 gives g9. Names below octave 0
    // are in capitals, so 11 is B-1 and 12 is c0. Pitches outside 0 to 127 give dashes.
    const Case cases[] = {
        {-1, "----"}, {128, "----"}, {127, "g9"}, {60, "c4"}, {61, QString::fromUtf8("c♯4")},
        {0, "C-1"},   {11, "B-1"},   {12, "c0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rir::pitch2string(c.pitch), c.name) << c.pitch;
    }
}

TEST(RirLabels, PitchLabelAndEdit)
{
    Rir::PitchLabel l;
    EXPECT_EQ(l.text(), "C-1");
    l.setPitch(60);
    // A number equal to the one already held doesn't switch the label over: the text stays c4, and
    // only the different 61 is shown as a number.
    l.setInt(60);
    EXPECT_EQ(l.text(), "c4");
    l.setInt(61);
    EXPECT_EQ(l.text(), "61");
    // An invalid pitch disables the label as well as showing dashes; the next valid one must
    // enable it again.
    l.setPitch(-1);
    EXPECT_FALSE(l.isEnabled());
    EXPECT_EQ(l.text(), "----");
    l.setPitch(62);
    EXPECT_TRUE(l.isEnabled());
    EXPECT_EQ(l.text(), "d4");

    Rir::PitchEdit e;
    e.show();
    e.setValue(69);
    QLineEdit* line = e.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "a4");
    QSignalSpy ret(&e, &Rir::PitchEdit::returnPressed);
    QSignalSpy esc(&e, &Rir::PitchEdit::escapePressed);
    // Neither the arrow nor the digit may alter the value, which is still 69 at the end; Return
    // and Escape come out as signals.
    QTest::keyClick(&e, Qt::Key_Up);
    QTest::keyClick(&e, Qt::Key_5);
    QTest::keyClick(&e, Qt::Key_Return);
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_EQ(e.value(), 69);
    EXPECT_EQ(ret.count(), 1);
    EXPECT_EQ(esc.count(), 1);
    // In delta mode the value is a difference: negative numbers are allowed and shown as digits,
    // not as a pitch name.
    e.setDeltaMode(true);
    e.setValue(-3);
    EXPECT_EQ(e.value(), -3);
    EXPECT_EQ(line->text(), "-3");
}

TEST(RirLabels, PosLabelShowsTimeCodeOrBeats)
{
    // These settings are shared by the whole process. The checks below are all EXPECT, which carry
    // on after a failure, so the lines that restore them are reached; a failing ASSERT would
    // return first.
    const int rate = Cv::Canzo::sampleRate;
    const int mtc = Cv::Canzo::mtcType;
    Cv::Canzo::sampleRate = 48000;
    Cv::Canzo::mtcType = 3;
    Cv::TempoMap tempo;
    Cv::TimeSigMap sig;
    sig.add(0, Cv::Fraction(4, 4));

    Rir::PosLabel l(&tempo, &sig);
    EXPECT_EQ(l.text(), "");
    l.setSmpte(true);
    // 62.5 seconds are 1 minute, 2 seconds and half a second, and that half shows as 15 frames.
    l.setValue(Cv::Pos(&tempo, &sig, unsigned(62.5 * 48000), Cv::TType::FRAMES));
    EXPECT_TRUE(l.isEnabled());
    EXPECT_EQ(l.text(), "001:02:15:00");
    l.setSmpte(false);
    // Bar and beat count from zero in Cv::Pos but from one in the text, so 2 and 1 show as 0003
    // and 02; the tick 5 stays as it is.
    l.setValue(Cv::Pos(&tempo, &sig, 2, 1, 5));
    EXPECT_EQ(l.text(), "0003.02.005");

    // an invalid position keeps the text
    l.setValue(Cv::Pos(&tempo, &sig));
    EXPECT_FALSE(l.isEnabled());
    EXPECT_EQ(l.text(), "0003.02.005");
    // so does one without maps
    Rir::PosLabel bare;
    bare.setValue(Cv::Pos(nullptr, nullptr, 0u, Cv::TType::TICKS));
    EXPECT_FALSE(bare.isEnabled());
    EXPECT_EQ(bare.text(), "");
    Cv::Canzo::sampleRate = rate;
    Cv::Canzo::mtcType = mtc;
}

TEST(RirLabels, ColorLabelSignalsOnlyChanges)
{
    Rir::ColorLabel c;
    c.resize(30, 20);
    c.show();
    EXPECT_EQ(c.color(), QColor(Qt::blue));
    QSignalSpy changed(&c, &Rir::ColorLabel::colorChanged);
    c.setColor(Qt::blue);
    EXPECT_EQ(changed.count(), 0);
    c.setColor(Qt::red);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(c.grab().toImage().pixelColor(15, 10), QColor(Qt::red));

    // with a pixmap a click opens no dialog: the click returns at once
    auto* pm = new QPixmap(4, 4);
    pm->fill(Qt::green);
    c.setPixmap(pm);
    // A modal dialog would block the click and hang the test. The timer fires inside the dialog's
    // own event loop, notes that it was open and closes it, so the test fails instead of waiting.
    bool opened = false;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    closer.start(0);
    QTest::mouseClick(&c, Qt::LeftButton);
    closer.stop();
    EXPECT_FALSE(opened);
    EXPECT_EQ(c.grab().toImage().pixelColor(15, 10), QColor(Qt::green));
    EXPECT_EQ(changed.count(), 1);
}

TEST(RirLabels, DenominatorsArePowersOfTwo)
{
    Rir::DenominatorSpinBox d;
    EXPECT_EQ(d.value(), 4);
    d.setValue(256);
    d.stepBy(1);
    EXPECT_EQ(d.value(), 256);
    d.setValue(1);
    d.stepBy(-3);
    EXPECT_EQ(d.value(), 1);
    // A step of zero counts as a step up: 1 becomes 2. The steps before it show the ends of the
    // range, 256 and 1, where stepping stops.
    d.stepBy(0);
    EXPECT_EQ(d.value(), 2);

    struct Case {
        QString typed;
        QString fixed;
    };
    // Rounding goes by the exponent, not the distance: the border between 128 and 256 is 128 *
    // sqrt(2), about 181.02, so 181 goes down and 182 up. Likewise 3 has the exponent 1.58 and
    // becomes 4. Zero, negative numbers, text and 300, which is past the range, fall back to 4.
    const Case cases[] = {{"3", "4"},   {"1", "1"},     {"6", "8"},   {"12", "16"}, {"100", "128"},
                          {"181", "128"}, {"182", "256"}, {"0", "4"}, {"-8", "4"},  {"300", "4"}, {"x", "4"}};
    for (const Case& c : cases) {
        // fixup rewrites its argument, so it gets a copy and the typed text remains for the
        // failure message.
        QString s = c.typed;
        d.fixup(s);
        EXPECT_EQ(s, c.fixed) << c.typed.toStdString();
    }
    int pos = 0;
    QString empty;
    // Intermediate lets the user empty the field while typing; letters are refused at once.
    EXPECT_EQ(d.validate(empty, pos), QValidator::Intermediate);
    QString word = "ab";
    EXPECT_EQ(d.validate(word, pos), QValidator::Invalid);

    // typed 3 becomes 4 when editing ends
    d.show();
    QLineEdit* line = d.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(&d, "3");
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(d.value(), 4);
    EXPECT_EQ(line->text(), "4");
}

}  // namespace tst_rirlabels
