// A new score made with the wizard from the keyboard, with the program
// started as its own main starts it: Return on the wizard's last page,
// typed through the X server, makes the score and opens nothing else. Run
// by the application tests (AppInstanceSessionNewScore).

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "cantovia.h"
#include "frames/box.h"
#include "model/masterscore.h"
#include "scoreview/scoreview.h"
#include "text/textbase.h"
#include "session.h"
#include "sessionsteps.h"

namespace tst_newscoresession {

using namespace CvTest;

TEST(NewScoreSession, ReturnOnTheWizardsLastPage)
{
    Session session([](Session& s) {
        s.step("a score from the wizard, Return on its last page");
        const int before = int(window()->scores().size());
        NewScore spec { "Keys Only", { "flute" }, "C major", 3, 4, 12 };
        spec.finishWithReturn = true;
        ASSERT_TRUE(newScoreFromWizard(s, spec));
        ASSERT_TRUE(waitFor([before]() { return int(window()->scores().size()) == before + 1; }))
            << "Return made no score";
        ASSERT_NE(score(), nullptr);
        EXPECT_EQ(score()->metaTag("workTitle"), "Keys Only");
        EXPECT_EQ(score()->nmeasures(), 12);

        s.step("nothing else opens");
        // what the key could still open comes up within this time
        QTest::qWait(1500);
        QWidget* modal = QApplication::activeModalWidget();
        EXPECT_EQ(modal, nullptr) << (modal ? qPrintable(modal->windowTitle()) : "");
        EXPECT_TRUE(s.unexpected().isEmpty()) << qPrintable(s.unexpected().join('\n'));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The lowest row of the image, within the columns, with a pixel much darker
// than the paper; -1 when none.
int lowestInkRow(const QImage& img, int left, int right, int top, int bottom)
{
    for (int y = std::min(bottom, img.height() - 1); y >= std::max(top, 0); --y) {
        for (int x = std::max(left, 0); x <= std::min(right, img.width() - 1); ++x) {
            if (qGray(img.pixel(x, y)) < 110) {
                return y;
            }
        }
    }
    return -1;
}

// A new score with a title and a composer from the wizard: on the screen,
// at 100 % and 200 %, the composer's letters end above the title frame's
// dashed bottom edge, not on it.
TEST(NewScoreSession, ComposerInsideTheTitleFrame)
{
    Session session([](Session& s) {
        s.step("a score with a title and a composer from the wizard");
        NewScore spec { "Sonatina", { "flute" }, "C major", 4, 4, 8 };
        spec.composer = "Georg Philipp Telemann";
        ASSERT_TRUE(newScoreFromWizard(s, spec));
        ASSERT_NE(score(), nullptr);
        Cv::MeasureBase* first = score()->first();
        ASSERT_TRUE(first && first->type() == Cv::ElementType::VBOX);
        Cv::Element* composer = nullptr;
        for (Cv::Element* e : first->el()) {
            if (e->isTextBase() && static_cast<Cv::TextBase*>(e)->tid() == Cv::Tid::COMPOSER) {
                composer = e;
            }
        }
        ASSERT_NE(composer, nullptr) << "no composer text in the title frame";
        for (double zoom : { 1.0, 2.0 }) {
            s.step(QString("the title frame at %1 %").arg(zoom * 100));
            view()->setLogicalZoom(Cv::ZoomIndex::ZOOM_FREE, zoom, QPointF());
            view()->adjustCanvasPosition(composer, false);
            QCoreApplication::processEvents();
            const auto onView = [](const QRectF& r) {
                return QRectF(view()->toPhysical(r.topLeft()), view()->toPhysical(r.bottomRight()));
            };
            const QRectF text = onView(composer->canvasBoundingRect());
            const QRectF frame = onView(first->canvasBoundingRect());
            QImage img;
            int ink = -1;
            // the pixels once the view has drawn the text where it lies
            EXPECT_TRUE(waitFor([&]() {
                img = onScreen(view()).convertToFormat(QImage::Format_RGB32);
                ink = lowestInkRow(img, int(text.left()), int(text.right()), int(text.top()), int(frame.bottom()) + 2);
                return ink >= int(text.top());
            })) << "the composer's letters do not show";
            // the frame's dashed edge: the first row under the letters where
            // the frame's grey covers a quarter of the frame's width
            int edgeRow = -1;
            const int lastRow = std::min(img.height(), int(frame.bottom()) + 8);
            for (int y = std::max(ink + 1, 0); edgeRow < 0 && y < lastRow; ++y) {
                int grey = 0;
                for (int x = std::max(int(frame.left()), 0); x < std::min(int(frame.right()), img.width()); ++x) {
                    const int g = qGray(img.pixel(x, y));
                    grey += g > 130 && g < 200 ? 1 : 0;
                }
                if (grey > frame.width() / 4) {
                    edgeRow = y;
                }
            }
            ASSERT_GE(edgeRow, 0) << "no dashed edge under the composer";
            const double edge = edgeRow;
            std::printf("[title frame] at %.0f %%: composer letters end at row %d, frame's edge from row %.0f (text "
                        "box to %.1f, frame to %.1f), %.0f px between\n",
                        zoom * 100, ink, edge, text.bottom(), frame.bottom(), edge - ink - 1);
            std::fflush(stdout);
            s.shot(QString("title frame %1").arg(zoom * 100), img.copy(frame.toAlignedRect().adjusted(-4, -4, 4, 4)));
            // a row of paper at least between the letters and the edge
            EXPECT_LT(ink + 1, edgeRow) << "the composer stands on the frame's bottom edge";
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_newscoresession
