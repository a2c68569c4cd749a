#ifndef CV_TEST_PAGELAYOUTFIXTURE_H
#define CV_TEST_PAGELAYOUTFIXTURE_H

// Scores of quarter-note measures laid out on pages by the layout driver,
// with exact page sizes: spatium 25 and margins of half an inch.

#include <string>
#include <vector>

#include "marks/layoutbreak.h"
#include "libcanzo/layoutfixture.h"
#include "model/page.h"
#include "marks/spacer.h"
#include "frames/vbox.h"

namespace CvTest {

class PageLayoutFixture : public LayoutFixture
{
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        score->style().set(Sid::spatium, 25.0);
        for (Cv::Sid id : { Cv::Sid::pageOddTopMargin, Cv::Sid::pageOddBottomMargin, Cv::Sid::pageEvenTopMargin,
                            Cv::Sid::pageEvenBottomMargin, Cv::Sid::pageOddLeftMargin, Cv::Sid::pageEvenLeftMargin }) {
            score->style().set(id, 0.5);
        }
        sp = 25.0;
        score->spatiumChanged(sp, sp);
    }
    void TearDown() override
    {
        for (Cv::Page* p : score->pages()) {
            for (Cv::System* s : p->systems()) {
                s->setParent(nullptr);
            }
        }
        qDeleteAll(score->pages());
        score->pages().clear();
        LayoutFixture::TearDown();
    }

    // n measures of four middle-line quarters, the first one at firstPitch;
    // every measure ends its line when oneALine is set.
    void quarters(int n, bool oneALine = true, int firstPitch = 71)
    {
        for (int i = 0; i < 4 * n; ++i) {
            chord(Cv::TDuration::DurationType::V_QUARTER, Cv::Beam::Mode::AUTO, i ? 71 : firstPitch);
        }
        if (oneALine) {
            for (Cv::Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
                m->setLineBreak(true);
            }
        }
    }

    Cv::Measure* measure(int idx) const { return score->crMeasure(idx); }

    Cv::Spacer* spacer(Cv::Measure* m, Cv::Spacer::Type t, double gapSp, int staffIdx = 0)
    {
        Cv::Spacer* s = new Cv::Spacer(score.get());
        s->setSpacerType(t);
        s->setTrack(staffIdx * Cv::VOICES);
        s->setParent(m);
        s->setGap(gapSp * sp);
        m->add(s);
        return s;
    }

    // A vertical frame of the given height (sp) before mb (null: at the end).
    Cv::VBox* frame(Cv::MeasureBase* before, double heightSp = 10.0)
    {
        Cv::VBox* f = new Cv::VBox(score.get());
        f->setBoxHeight(Cv::Spatium(heightSp));
        score->addMeasure(f, before);
        return f;
    }

    void setPageHeight(double units) { score->style().set(Cv::Sid::pageHeight, units / Cv::DPI); }

    // The systems of each page as their measures: "1 2|3/4|5".
    std::string pages() const
    {
        std::string out;
        for (const Cv::Page* p : score->pages()) {
            if (!out.empty()) {
                out += '/';
            }
            std::string page;
            for (const Cv::System* s : p->systems()) {
                if (!page.empty()) {
                    page += '|';
                }
                std::string line;
                for (const Cv::MeasureBase* mb : s->measures()) {
                    if (!line.empty()) {
                        line += ' ';
                    }
                    line += mb->isMeasure()
                            ? std::to_string(static_cast<const Cv::Measure*>(mb)->measureIndex() + 1)
                            : std::string("F");
                }
                page += line;
            }
            out += page;
        }
        return out;
    }

    // Every system set aside at an x no layout gives, to see which ones a
    // later pass places again.
    static constexpr double kUntouched = -12345.0;
    void markSystems()
    {
        for (Cv::System* s : score->systems()) {
            s->setPos(kUntouched, s->y());
        }
    }
    int placedAgain() const
    {
        int n = 0;
        for (const Cv::System* s : score->systems()) {
            n += s->x() != kUntouched;
        }
        return n;
    }
};

}  // namespace CvTest

#endif
