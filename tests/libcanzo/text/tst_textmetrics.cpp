// Text measures kept by the main thread: they are Qt's own, on every thread
// and after the font database changed.

#include <thread>

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

#include "core/canzo.h"
#include "core/cvpaintdevice.h"

namespace tst_textmetrics {

using namespace Cv;

struct Measures {
    double width;
    QRectF tight;
    double ascent;
};

Measures kept(const QFont& f, const QString& text)
{
    return { Canzo::textWidth(f, text), Canzo::textTightRect(f, text), Canzo::fontMetrics(f).ascent() };
}

Measures fresh(const QFont& f, const QString& text)
{
    const QFontMetricsF fm(f, Canzo::paintDevice());
    return { fm.horizontalAdvance(text), fm.tightBoundingRect(text), fm.ascent() };
}

void expectSame(const Measures& a, const Measures& b)
{
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.tight, b.tight);
    EXPECT_EQ(a.ascent, b.ascent);
}

QFont font(const QString& family, double size, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

TEST(TextMetrics, KeptMeasuresAreQtsOnEveryThread)
{
    const struct {
        QFont font;
        QString text;
    } cases[] = {
        { font("FreeSerif", 10.0), "Cmaj7" },
        { font("FreeSerif", 10.0, true), "Cmaj7" },
        { font("FreeSerif", 12.5), "Cmaj7" },
        { font("FreeSans", 10.0), "la-" },
        { font("FreeSans", 10.0), "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.font.toString() + " " + c.text));
        // the second time from what was kept
        expectSame(kept(c.font, c.text), fresh(c.font, c.text));
        expectSame(kept(c.font, c.text), fresh(c.font, c.text));
        Measures other {};
        std::thread([&] { other = kept(c.font, c.text); }).join();
        expectSame(other, fresh(c.font, c.text));
    }
    // fonts alike but for their size or weight are kept apart
    EXPECT_LT(Canzo::textWidth(font("FreeSerif", 10.0), "Cmaj7"), Canzo::textWidth(font("FreeSerif", 12.5), "Cmaj7"));
    EXPECT_NE(Canzo::textWidth(font("FreeSerif", 10.0), "Cmaj7"),
              Canzo::textWidth(font("FreeSerif", 10.0, true), "Cmaj7"));
}

// Qt measures a family anew once its file leaves the database; what was kept
// for it goes with the change.
TEST(TextMetrics, AFontDatabaseChangeIsMeasuredAsQtMeasuresIt)
{
    ASSERT_FALSE(QFontDatabase().families().contains("Petaluma")) << "the test needs a font not registered yet";
    const int id = QFontDatabase::addApplicationFont(":/fonts/petaluma/Petaluma.otf");
    ASSERT_GE(id, 0);
    const QFont f = font("Petaluma", 20.0);
    // a G and an F clef
    const QString text = QString(QChar(0xE050)) + QChar(0xE062);
    const Measures inPetaluma = kept(f, text);
    expectSame(inPetaluma, fresh(f, text));

    ASSERT_TRUE(QFontDatabase::removeApplicationFont(id));
    const Measures standIn = fresh(f, text);
    ASSERT_NE(standIn.tight, inPetaluma.tight) << "Qt measures the stand-in";
    expectSame(kept(f, text), standIn);
}

}  // namespace tst_textmetrics
