#ifndef CV_TEST_STAFFDIALOGS_H
#define CV_TEST_STAFFDIALOGS_H

// A score of four staves for the staff dialogs: a flute, a six-string
// guitar in tablature, a seven-string guitar and a drum set; and what the
// tests of the dialogs share: clicks on table cells and a count of the
// staff lines an image shows.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QTableWidget>
#include <QTest>

#include "canzo/windowtest.h"
#include "model/measure.h"
#include "model/score.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "model/stafflines.h"

namespace CvTest {

enum StaffDialogStaff { FluteStaff, Guitar6Staff, Guitar7Staff, DrumStaff };

// tabExtra: further values of the six-string guitar's tablature type
inline QString staffDialogsXml(const QString& tabExtra = QString())
{
    auto strings = [](std::initializer_list<int> pitches) {
        QString s = "<StringData><frets>19</frets>";
        for (int p : pitches) {
            s += QString("<string>%1</string>").arg(p);
        }
        return s + "</StringData>";
    };
    auto part = [](const QString& staffType, const QString& name, const QString& extra) {
        return QString("<Part><Staff id=\"1\">%1</Staff><trackName>%2</trackName><Instrument><longName>%2</longName>"
                       "<trackName>%2</trackName>%3<Channel><program value=\"0\"/></Channel></Instrument></Part>\n")
            .arg(staffType, name, extra);
    };
    const QString standard = "<StaffType group=\"standard\"><name>stdNormal</name></StaffType>";
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n";
    x += part(standard, "Flute", QString());
    x += part("<StaffType group=\"tablature\"><name>tab6StrCommon</name><lines>6</lines><lineDistance>1.5</lineDistance>"
              "<ledgerlines>0</ledgerlines><timesig>0</timesig><keysig>0</keysig><stemsThrough>0</stemsThrough>"
              "<minimStyle>1</minimStyle><showBackTied>0</showBackTied>" + tabExtra + "</StaffType>", "Guitar",
              strings({ 40, 45, 50, 55, 59, 64 }));
    x += part(standard, "Seven-string Guitar", strings({ 35, 40, 45, 50, 55, 59, 64 }));
    x += part("<StaffType group=\"percussion\"><name>perc5Line</name><keysig>0</keysig></StaffType>", "Drumset",
              "<useDrumset>1</useDrumset>");
    for (int st = 1; st <= 4; ++st) {
        x += QString("<Staff id=\"%1\"><Measure><voice>%2<Rest><durationType>measure</durationType>"
                     "<duration>4/4</duration></Rest></voice></Measure></Staff>\n")
                 .arg(st)
                 .arg(st == 1 ? "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>" : "");
    }
    return x + "</Score>\n</cantoVia>\n";
}

// Clicks (or double-clicks) the centre of a table cell, as a user does.
inline void clickCell(QTableWidget* table, int row, int column, bool twice = false)
{
    QTableWidgetItem* item = table->item(row, column);
    ASSERT_NE(item, nullptr);
    table->scrollToItem(item);
    const QPoint p = table->visualItemRect(item).center();
    if (twice) {
        // a double click follows a click, as the window system sends it
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, p);
    } else {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, p);
    }
}

inline void clickButton(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    QAbstractButton* b = box->button(which);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The y of every inked horizontal stroke that crosses the columns x0 to x1
// of the image between y0 and y1 in at least nine of ten sampled columns;
// adjacent rows count as one stroke.
inline std::vector<int> horizontalStrokes(const QImage& img, int x0, int x1, int y0, int y1)
{
    std::vector<int> ys;
    int last = -10;
    for (int y = qMax(0, y0); y < qMin(img.height(), y1); ++y) {
        int dark = 0;
        for (int k = 0; k < 10; ++k) {
            const int x = x0 + (x1 - x0) * k / 9;
            if (x >= 0 && x < img.width() && qGray(img.pixel(x, y)) < 215) {
                ++dark;
            }
        }
        if (dark >= 9) {
            if (y != last + 1) {
                ys.push_back(y);
            }
            last = y;
        }
    }
    return ys;
}

// The dark horizontal strokes the view draws across the middle of measure m
// of the staff, once it is scrolled into sight.
inline std::vector<int> drawnStaffLines(Cv::ScoreView* view, Cv::Measure* m, int staffIdx)
{
    view->adjustCanvasPosition(m, false, staffIdx);
    QApplication::processEvents();
    const Cv::StaffLines* sl = m->staffLines(staffIdx);
    const double sp = m->score()->spatium();
    const QPointF top = sl->canvasPos();
    const QTransform& t = view->canvasMatrix();
    const QPointF a = t.map(QPointF(m->canvasPos().x() + m->width() * 0.35, top.y() - 2 * sp));
    const QPointF b = t.map(QPointF(m->canvasPos().x() + m->width() * 0.95, top.y() + 6 * sp));
    const QImage img = view->grab().toImage();
    return horizontalStrokes(img, int(a.x()), int(b.x()), int(a.y()), int(b.y()));
}

inline int selectedNoteCount(const Cv::Score* score)
{
    int n = 0;
    for (Cv::Element* e : score->selection().elements()) {
        n += e->type() == Cv::ElementType::NOTE;
    }
    return n;
}

}  // namespace CvTest

#endif
