#ifndef CV_TEST_COMPARISONDOCK_H
#define CV_TEST_COMPARISONDOCK_H

// The comparison dock of the real window, with what its tests drive and
// read: the score and version boxes chosen with the keys, the buttons
// clicked, the result rows, and the long score's file with single
// measures changed.

#include <functional>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "comparison/scorecomparisontool.h"
#include "cvtabbar.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "scoreview/viewroad.h"
#include "shortcut.h"
#include "testutil.h"

namespace CvTest {

// A long score's file with measure n (from 1) of the first staff passed
// through edit; every measure of a staff is one line of the file.
inline QString withMeasure(const QString& xml, int n, const std::function<QString(const QString&)>& edit)
{
    QStringList lines = xml.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith("<Staff id=\"1\"><Measure>")) {
            lines[i + n - 1] = edit(lines[i + n - 1]);
            break;
        }
    }
    return lines.join('\n');
}

// Edits of one measure line: a staff text on its first beat, its first
// chord an octave higher, its first chord a rest.
inline QString addStaffText(const QString& line, const QString& text)
{
    QString l = line;
    return l.replace("<voice>", "<voice><StaffText><text>" + text + "</text></StaffText>");
}

inline QString raiseFirstChord(const QString& line)
{
    const QRegularExpression pitch("<pitch>(\\d+)</pitch>");
    const QRegularExpressionMatch m = pitch.match(line);
    QString l = line;
    return l.replace(m.capturedStart(), m.capturedLength(),
                     QString("<pitch>%1</pitch>").arg(m.captured(1).toInt() + 12));
}

inline QString firstChordToRest(const QString& line)
{
    const QRegularExpression chord("<Chord><durationType>(\\w+)</durationType>.*?</Chord>");
    const QRegularExpressionMatch m = chord.match(line);
    QString l = line;
    return l.replace(m.capturedStart(), m.capturedLength(),
                     "<Rest><durationType>" + m.captured(1) + "</durationType></Rest>");
}

class ComparisonDock : public ViewRoad
{
protected:
    void SetUp() override
    {
        Cv::Shortcut::resetToDefault();
        Cv::Shortcut::dirty = false;
        ViewRoad::SetUp();
        Cv::preferences.setPreference("application/backup/generateBackup", true);
        Cv::preferences.setPreference("application/backup/subfolder", ".backup");
        pan = Cv::getAction("pan");
        ASSERT_NE(pan, nullptr);
        pan->setCheckable(true);
        pan->setChecked(true);
        dock = window->findChild<Cv::ScoreComparisonTool*>("ScoreComparisonTool");
        ASSERT_NE(dock, nullptr);
        score1 = widget<QComboBox>("score1ComboBox");
        score2 = widget<QComboBox>("score2ComboBox");
        version1 = widget<QComboBox>("version1ComboBox");
        version2 = widget<QComboBox>("version2ComboBox");
        compareButton = widget<QPushButton>("compareButton");
        browseButton = widget<QPushButton>("browseFileButton");
        rawButton = widget<QRadioButton>("rawModeRadioButton");
        intelligentButton = widget<QRadioButton>("intelligentModeRadioButton");
        rawView = widget<QListView>("rawDiffView");
        intelligentView = widget<QListView>("intelligentDiffView");
        title = widget<QGroupBox>("diffWidgetBox");
    }

    template<class W>
    W* widget(const char* name) const
    {
        W* w = dock->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // View > Score Comparison Tool, as the menu entry does it.
    void toggleDock()
    {
        QAction* entry = menuEntry("Score Comparison Tool");
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        QApplication::processEvents();
    }
    void showDock()
    {
        ASSERT_FALSE(dock->isVisible());
        toggleDock();
        ASSERT_TRUE(dock->isVisible());
    }
    // Chooses the row of a box with that text with the keys.
    static void choose(QComboBox* box, const QString& text)
    {
        const int row = box->findText(text);
        ASSERT_GE(row, 0) << qPrintable(text) << " in " << qPrintable(rows(box).join('|'));
        // keys reach the box only while it has the focus: else they are the score's
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        for (int i = 0; i < box->count() && box->currentIndex() > row; ++i) {
            QTest::keyClick(box, Qt::Key_Up);
        }
        for (int i = 0; i < box->count() && box->currentIndex() < row; ++i) {
            QTest::keyClick(box, Qt::Key_Down);
        }
        ASSERT_EQ(box->currentIndex(), row);
    }
    static QStringList rows(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) {
            texts.append(box->itemText(i));
        }
        return texts;
    }
    static QStringList rows(const QListView* view)
    {
        QStringList texts;
        const QAbstractItemModel* m = view->model();
        for (int i = 0; m && i < m->rowCount(); ++i) {
            texts.append(m->index(i, 0).data().toString());
        }
        return texts;
    }
    static void click(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isEnabled()) << qPrintable(b->objectName());
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Enter on a row of the intelligent list.
    void activateRow(int row)
    {
        ASSERT_NE(intelligentView->model(), nullptr);
        ASSERT_LT(row, intelligentView->model()->rowCount());
        intelligentView->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        intelligentView->setCurrentIndex(intelligentView->model()->index(row, 0));
        QTest::keyClick(intelligentView, Qt::Key_Return);
        QApplication::processEvents();
    }
    // One click on a row of the intelligent list.
    void clickRow(int row)
    {
        ASSERT_NE(intelligentView->model(), nullptr);
        ASSERT_LT(row, intelligentView->model()->rowCount());
        const QModelIndex index = intelligentView->model()->index(row, 0);
        intelligentView->scrollTo(index);
        QApplication::processEvents();
        QTest::mouseClick(intelligentView->viewport(), Qt::LeftButton, Qt::NoModifier,
                          intelligentView->visualRect(index).center());
        QApplication::processEvents();
    }
    // A tab of a tab bar clicked.
    static void clickTab(Cv::ScoreTab* tab, int idx)
    {
        QTabBar* bar = tab->getTab();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(idx).center());
        QApplication::processEvents();
        ASSERT_EQ(bar->currentIndex(), idx);
    }
    // The part of the canvas a view shows.
    static QRectF visible(const Cv::ScoreView* v)
    {
        return v->canvasMatrix().inverted().mapRect(QRectF(QPointF(), QSizeF(v->size())));
    }
    // "Session start" against "Current version" compared: the copy of the
    // backup that the dock opened, read-only in a tab of its own.
    Cv::MasterScore* compareSessionStart()
    {
        choose(version1, "Session start");
        choose(version2, "Current version");
        click(compareButton);
        EXPECT_EQ(window->scores().size(), 2);
        Cv::MasterScore* copy = window->scores().value(1);
        EXPECT_TRUE(copy && copy->readOnly());
        return copy;
    }
    // The view made current with the focus, as a click into it does.
    void focus(Cv::ScoreView* v)
    {
        if (!v->hasFocus()) {
            v->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
        }
        ASSERT_EQ(window->currentScoreView(), v);
    }
    // A key typed into a view that is made current first.
    void type(Cv::ScoreView* v, Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        focus(v);
        QTest::keyClick(v, key, mod);
        QApplication::processEvents();
    }
    // The first note of measure n of a score, first staff.
    Cv::Note* firstNote(Cv::Score* s, int n) const
    {
        Cv::Chord* c = chord(n, 0, 0, s);
        return c ? c->upNote() : nullptr;
    }
    Cv::ScoreView* view1() const { return window->scoreTab1()->view(); }
    Cv::ScoreView* view2() const { return window->scoreTab2() ? window->scoreTab2()->view() : nullptr; }

    QAction* pan = nullptr;
    Cv::ScoreComparisonTool* dock = nullptr;
    QComboBox* score1 = nullptr;
    QComboBox* score2 = nullptr;
    QComboBox* version1 = nullptr;
    QComboBox* version2 = nullptr;
    QPushButton* compareButton = nullptr;
    QPushButton* browseButton = nullptr;
    QRadioButton* rawButton = nullptr;
    QRadioButton* intelligentButton = nullptr;
    QListView* rawView = nullptr;
    QListView* intelligentView = nullptr;
    QGroupBox* title = nullptr;
};

}  // namespace CvTest

#endif
