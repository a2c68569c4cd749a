#ifndef CV_TEST_DEBUGGERVIEWTEST_H
#define CV_TEST_DEBUGGERVIEWTEST_H

// The fixture of the debugger's view tests: small score files read and laid
// out, elements kept outside a score, and the fields of a view read by
// object name.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QBuffer>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>

#include "core/canzo.h"
#include "debugger/showelementbase.h"
#include "file/fileerror.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/segment.h"
#include "debuggerscores.h"
#include "canzo/scorefiles.h"

namespace CvTest {

inline QByteArray savedText(Cv::Score* s)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(s->saveFile(&buffer, false));
    return buffer.data();
}

inline Cv::Element* spyTarget(const QSignalSpy& spy, int i = 0)
{
    return spy.at(i).at(0).value<Cv::Element*>();
}

class DebuggerViews : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // the signal names the type as its namespace sees it
        qRegisterMetaType<Cv::Element*>("Element*");
        Cv::Canzo::init();
    }
    void TearDown() override
    {
        for (Cv::Element* e : detached) {
            delete e;
        }
    }

    // Reads and lays out a score file written from xml; the test keeps it.
    Cv::MasterScore* load(const QString& xml, const QString& name = "views.cvcx")
    {
        const QString p = dir.filePath(name);
        EXPECT_TRUE(writeText(p, xml));
        auto s = new Cv::MasterScore(Cv::Canzo::_baseStyle);
        held.emplace_back(s);
        EXPECT_EQ(readScore(s, p, false), Cv::ScoreFileError::NoError) << qPrintable(Cv::Canzo::lastError);
        return s;
    }
    Cv::MasterScore* main()
    {
        if (!_main) {
            _main = load(debugScoreXml());
        }
        return _main;
    }
    // Measure n (from 1) of a score.
    static Cv::Measure* measure(Cv::Score* s, int n)
    {
        Cv::Measure* m = s->firstMeasure();
        for (int i = 1; i < n && m; ++i) {
            m = m->nextMeasure();
        }
        return m;
    }
    // The element of a type in measure n's segments of that type, on a track.
    static Cv::Element* segmentElement(Cv::Score* s, int n, Cv::SegmentType st, int track = 0)
    {
        Cv::Segment* seg = measure(s, n)->findSegment(st, measure(s, n)->tick());
        return seg ? seg->element(track) : nullptr;
    }
    Cv::Element* annotation(Cv::ElementType t)
    {
        for (Cv::Segment* seg = main()->firstMeasure()->first(); seg; seg = seg->next1()) {
            for (Cv::Element* a : seg->annotations()) {
                if (a->type() == t) {
                    return a;
                }
            }
        }
        return nullptr;
    }
    // An element of the score's first chord segment kept outside the score.
    template<class T>
    T* keep(T* e)
    {
        detached.push_back(e);
        return e;
    }

    template<class W>
    static W* field(QWidget* view, const char* name)
    {
        W* w = view->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static int spin(QWidget* v, const char* name) { return field<QSpinBox>(v, name)->value(); }
    static double dspin(QWidget* v, const char* name) { return field<QDoubleSpinBox>(v, name)->value(); }
    static bool checked(QWidget* v, const char* name) { return field<QCheckBox>(v, name)->isChecked(); }
    static bool enabled(QWidget* v, const char* name) { return field<QWidget>(v, name)->isEnabled(); }
    static QString text(QWidget* v, const char* name)
    {
        if (auto l = v->findChild<QLabel*>(name)) {
            return l->text();
        }
        if (auto e = v->findChild<QLineEdit*>(name)) {
            return e->text();
        }
        return field<QAbstractSpinBox>(v, name)->text();
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<Cv::MasterScore>> held;
    std::vector<Cv::Element*> detached;
    Cv::MasterScore* _main = nullptr;
};

}  // namespace CvTest

#endif
