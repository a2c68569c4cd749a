#ifndef CV_TEST_LINEPANELS_H
#define CV_TEST_LINEPANELS_H

// The line panels in the real window: a 40-measure score whose first staff
// carries lines written into the file, one kind per measure, and the
// panels' rows and sections read back.

#include <functional>
#include <map>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "inspector/spanners/inspectortextlinebase.h"
#include "inspectorwindow.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "spanners/textlinebase.h"

namespace CvTest {

// A line of the given type over `measures` measures, starting at the
// beginning of the measure it is written into.
inline QString lpStart(const QString& type, const QString& body, int measures = 1)
{
    return QString("<Spanner type=\"%1\"><%1>%2</%1><next><location><measures>%3</measures></location></next>"
                   "</Spanner>")
        .arg(type, body)
        .arg(measures);
}

inline QString lpEnd(const QString& type, int measures = 1)
{
    return QString("<Spanner type=\"%1\"><prev><location><measures>%2</measures></location></prev></Spanner>")
        .arg(type)
        .arg(-measures);
}

// The long score with text put at the start of measures of the first staff:
// `voice` inside the voice (lines), `tags` before it (layout breaks).
inline QString lpScoreXml(const LongScore& spec, const std::map<int, QString>& voice,
                          const std::map<int, QString>& tags = {})
{
    QString x = longScoreXml(spec);
    int from = x.indexOf("<Staff id=\"1\">", x.indexOf("</Part>"));
    const int staffEnd = x.indexOf("</Staff>", from);
    int m = 0;
    QString out = x.left(from);
    QString staff = x.mid(from, staffEnd - from);
    QString result;
    int pos = 0;
    while (true) {
        const int at = staff.indexOf("<Measure><voice>", pos);
        if (at < 0) {
            break;
        }
        ++m;
        result += staff.mid(pos, at - pos);
        result += "<Measure>" + (tags.count(m) ? tags.at(m) : QString()) + "<voice>"
                  + (voice.count(m) ? voice.at(m) : QString());
        pos = at + int(QString("<Measure><voice>").size());
    }
    result += staff.mid(pos);
    return out + result + x.mid(staffEnd);
}

class LinePanels : public InspectorWindow
{
protected:
    Cv::MasterScore* openLines(const LongScore& spec, const std::map<int, QString>& voice,
                               const std::map<int, QString>& tags = {}, const QString& name = "lines.cvcx")
    {
        score = openWritten(name, lpScoreXml(spec, voice, tags));
        if (!score) {
            return nullptr;
        }
        view = window->currentScoreView();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return score;
    }
    // The spanners of a type, by their start.
    static std::vector<Cv::Spanner*> spanners(Cv::Score* s, Cv::ElementType type)
    {
        std::vector<Cv::Spanner*> l;
        for (const auto& i : s->spannerMap().map()) {
            if (i.second->type() == type) {
                l.push_back(i.second);
            }
        }
        return l;
    }
    Cv::Spanner* first(Cv::ElementType type, Cv::Score* s = nullptr) const
    {
        const std::vector<Cv::Spanner*> l = spanners(s ? s : score, type);
        return l.empty() ? nullptr : l.front();
    }
    // A click on the middle of the segment's line.
    void clickLine(const Cv::SpannerSegment* s, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint p = px(s->canvasPos() + s->pos2() * 0.5);
        QTest::mousePress(view, Qt::LeftButton, mods, p);
        QTest::mouseRelease(view, Qt::LeftButton, mods, p);
        QApplication::processEvents();
    }
    Cv::InspectorTextLineBase* linePanel() const { return qobject_cast<Cv::InspectorTextLineBase*>(panel()); }
    // Chooses an item of a combo box by its text, as a pick from its list does.
    static void choose(QComboBox* cb, const QString& text)
    {
        const int i = cb->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        cb->setCurrentIndex(i);
        QApplication::processEvents();
    }
    static void clickBox(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QApplication::processEvents();
    }
    // The titles of the panel's sections, top to bottom.
    QStringList sectionTitles() const
    {
        QStringList l;
        for (const Cv::InspectorPanel& p : panel()->panels()) {
            l << p.titleButton->text();
        }
        return l;
    }
    // Whether the widget would be shown with its section open.
    static bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }
    // Commands done, not counting undone ones.
    int undoCount() const { return score->undoStack()->doneCount(); }
    QByteArray written() const { return writtenScore(score); }
    void undo()
    {
        Cv::getAction("undo")->trigger();
        QApplication::processEvents();
    }
};

}  // namespace CvTest

#endif
