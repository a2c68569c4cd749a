// The tracks table as the user meets it: frozen rows and columns over the
// scrolling table, the separator lines, section sizes and moves, wheel and
// keyboard scrolling.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "tablewindow.h"

using namespace Cv;
using Cv::MidiOperations::Opers;
using CvTest::TableWindow;

namespace {

// The pixels of one cell painted by the view's delegate on white, lines in red.
QImage paintCell(TableWindow& w, const QModelIndex& index, QSize size = QSize(100, 24))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(w.view);
    option.rect = QRect(QPoint(0, 0), size);
    option.palette.setColor(QPalette::WindowText, Qt::red);
    QPainter painter(&image);
    w.delegate->paint(&painter, option, index);
    return image;
}

bool isRed(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::red);
}

TEST(MidiTracksView, SeparatorsFollowTheFrozenRowsAndColumns)
{
    struct Case {
        int tracks;
        bool staffName;
    };
    for (const Case& c : { Case { 1, false }, Case { 1, true }, Case { 3, false }, Case { 3, true } }) {
        TableWindow w;
        Opers o;
        if (c.staffName) {
            o.staffName.setValue(0, "Flute");
        }
        w.fill(o, c.tracks);
        ASSERT_TRUE(w.show());
        const int sound = w.table.column("Sound");
        const int lastRow = w.table.model.frozenRowCount() - 1;

        // the frozen rows' table is as high as the frozen rows: nothing with one track
        EXPECT_EQ(w.view->frozenHTable()->height(), c.tracks == 1 ? 0 : w.view->rowHeight(0));

        // the column line runs down the right of "Sound" in every row, and nowhere else
        for (int row = 0; row < w.table.model.rowCount(); ++row) {
            const QImage soundCell = paintCell(w, w.table.model.index(row, sound));
            EXPECT_TRUE(isRed(soundCell, 98, 12)) << c.tracks << c.staffName << row;
            const QImage importCell = paintCell(w, w.table.model.index(row, 0));
            EXPECT_FALSE(isRed(importCell, 98, 12));
            // the row line runs below the "All" row only
            const QImage quantCell = paintCell(w, w.table.cell(row, "Max. quantization"));
            EXPECT_EQ(isRed(quantCell, 50, 23), row == lastRow) << c.tracks << row;
        }
    }
}

TEST(MidiTracksView, FrozenPartsScrollWithTheTableAndTheCornerNever)
{
    TableWindow w(QSize(300, 90));
    Opers o;
    o.staffName.setValue(0, "Flute");
    w.fill(o, 4);
    ASSERT_TRUE(w.show());
    QScrollBar* h = w.view->horizontalScrollBar();
    QScrollBar* v = w.view->verticalScrollBar();
    ASSERT_GT(h->maximum(), 100);
    ASSERT_GT(v->maximum(), 20);

    h->setValue(100);
    v->setValue(20);
    EXPECT_EQ(w.view->frozenHTable()->horizontalScrollBar()->value(), 100);
    EXPECT_EQ(w.view->frozenVTable()->verticalScrollBar()->value(), 20);
    EXPECT_EQ(w.view->frozenHTable()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(w.view->frozenVTable()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(w.view->frozenCornerTable()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(w.view->frozenCornerTable()->verticalScrollBar()->value(), 0);
    // the frozen row's cells line up with the cells below them
    const QModelIndex cell = w.table.cell(0, "Tuplets");
    EXPECT_EQ(w.view->frozenHTable()->verticalHeader()->width(), w.view->verticalHeader()->width());
    EXPECT_EQ(w.view->frozenHTable()->visualRect(cell).x(), w.view->visualRect(cell).x());

    // and the frozen tables scroll the main one back
    w.view->frozenHTable()->horizontalScrollBar()->setValue(30);
    EXPECT_EQ(h->value(), 30);
}

TEST(MidiTracksView, WideningAFrozenColumnWidensItEverywhere)
{
    TableWindow w;
    w.fill(Opers(), 3);
    ASSERT_TRUE(w.show());
    QHeaderView* header = w.view->frozenVTable()->horizontalHeader();
    header->resizeSection(1, 150);
    for (QTableView* t : { static_cast<QTableView*>(w.view), w.view->frozenHTable(), w.view->frozenCornerTable() }) {
        EXPECT_EQ(t->columnWidth(1), 150);
    }
    // the frozen column table grew with it
    EXPECT_EQ(w.view->frozenVTable()->width(), 90 + 150 + 90);

    const int quant = w.table.column("Max. quantization");
    header->resizeSection(quant, 200);
    EXPECT_EQ(w.view->columnWidth(quant), 90);
    EXPECT_EQ(w.view->frozenHTable()->columnWidth(quant), 90);
}

TEST(MidiTracksView, ARowDraggedOntoTheAllRowGoesBack)
{
    TableWindow w;
    w.fill(Opers(), 3);
    ASSERT_TRUE(w.show());
    QHeaderView* header = w.view->verticalHeader();
    // pressed in the middle of a section, dropped just below the top of another
    const auto at = [&](int logical, int dy) {
        return QPoint(header->width() / 2, header->sectionViewportPosition(logical) + dy);
    };
    const auto drag = [&](int from, int to) {
        const QPoint a = at(from, header->sectionSize(from) / 2);
        const QPoint b = at(to, 5);
        QMouseEvent press(QEvent::MouseButtonPress, a, header->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &press);
        for (int step = 1; step <= 4; ++step) {
            const QPoint p = a + (b - a) * step / 4;
            QMouseEvent move(QEvent::MouseMove, p, header->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, b, header->mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &release);
    };

    // a move among the tracks is made, and mirrored in the frozen column table
    drag(3, 1);
    EXPECT_EQ(header->visualIndex(3), 1);
    EXPECT_EQ(w.view->frozenVTable()->verticalHeader()->visualIndex(3), 1);
    // a move onto the "All" row is undone
    drag(2, 0);
    EXPECT_EQ(header->logicalIndex(0), 0);
    EXPECT_EQ(header->visualIndex(2), 3);
    EXPECT_EQ(w.view->frozenVTable()->verticalHeader()->logicalIndex(0), 0);
}

TEST(MidiTracksView, WheelNotchesScrollByFixedSteps)
{
    TableWindow w(QSize(300, 90));
    w.fill(Opers(), 6);
    ASSERT_TRUE(w.show());
    QScrollBar* h = w.view->horizontalScrollBar();
    QScrollBar* v = w.view->verticalScrollBar();
    struct Case {
        int delta;
        Qt::KeyboardModifiers modifiers;
        int dh;
        int dv;
    };
    const Case cases[] = {
        { -120, Qt::NoModifier, 0, 15 },     { -240, Qt::NoModifier, 0, 30 }, { 120, Qt::NoModifier, 0, -15 },
        { -120, Qt::ControlModifier, 30, 0 }, { -120, Qt::ShiftModifier, 30, 0 }, { 120, Qt::ShiftModifier, -30, 0 },
        { -60, Qt::NoModifier, 0, 0 },
    };
    for (const Case& c : cases) {
        h->setValue(40);
        v->setValue(20);
        w.wheel(c.delta, c.modifiers);
        EXPECT_EQ(h->value(), 40 + c.dh) << c.delta << int(c.modifiers);
        EXPECT_EQ(v->value(), 20 + c.dv) << c.delta << int(c.modifiers);
    }
}

TEST(MidiTracksView, KeyboardMovesScrollJustEnough)
{
    TableWindow w(QSize(420, 150));
    w.fill(Opers(), 2);
    ASSERT_TRUE(w.show());
    const int frozenWidth = 3 * 90;
    const int first = w.table.model.frozenColCount();
    w.view->setCurrentIndex(w.table.model.index(1, first));
    ASSERT_EQ(w.view->horizontalScrollBar()->value(), 0);

    // to the right until a column leaves the visible part: its right edge comes to the edge
    QWidget* focus = nullptr;
    int column = first;
    while (w.view->visualRect(w.table.model.index(1, column + 1)).right() < w.view->viewport()->width()) {
        focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Right);
        ++column;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ++column;
    ASSERT_EQ(w.view->currentIndex().column(), column);
    const QRect r = w.view->visualRect(w.view->currentIndex());
    const int available = w.view->width() - w.view->verticalHeader()->width() - 4 * w.view->frameWidth()
                          - (w.view->verticalScrollBar()->isVisible() ? w.view->verticalScrollBar()->width() : 0);
    EXPECT_GT(w.view->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(r.right(), available);

    // back to the left: a column under the frozen columns comes out right of them
    for (int c = column; c > first; --c) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    }
    ASSERT_EQ(w.view->currentIndex().column(), first);
    EXPECT_EQ(w.view->visualRect(w.view->currentIndex()).left(), frozenWidth);
    // a frozen column takes the focus to the frozen column table
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), w.view->frozenVTable());
}

QStringList* seenWarnings = nullptr;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && seenWarnings) {
        seenWarnings->append(text);
    }
}

// A click on every cell of a track's row and of the "All" row: cells with
// an editor open it at once, the others open nothing and warn of nothing.
TEST(MidiTracksView, AClickOpensAnEditorOrNothingAndWarnsNothing)
{
    TableWindow w(QSize(900, 150));
    w.fill(Opers(), 2);
    ASSERT_TRUE(w.show());
    QStringList warnings;
    seenWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    int editable = 0;
    int plain = 0;
    for (int row : { 0, w.table.model.rowCount() - 1 }) {
        for (int column = 0; column < w.table.model.columnCount(); ++column) {
            const QModelIndex index = w.table.model.index(row, column);
            w.click(index);
            // an editor has the keyboard: none of the four tables has it
            const QWidget* f = QApplication::focusWidget();
            bool opened = f != nullptr;
            const QTableView* tables[] = { w.view, w.view->frozenHTable(), w.view->frozenVTable(),
                                           w.view->frozenCornerTable() };
            for (const QTableView* table : tables) {
                opened = opened && f != table && f != table->viewport();
            }
            if (index.flags() & Qt::ItemIsEditable) {
                editable += opened ? 1 : 0;
            } else {
                ++plain;
                EXPECT_FALSE(opened) << "an editor in row " << row << ", column " << column;
            }
            if (QWidget* f = QApplication::focusWidget()) {
                QTest::keyClick(f, Qt::Key_Escape);
            }
            QApplication::processEvents();
        }
    }
    qInstallMessageHandler(previous);
    seenWarnings = nullptr;
    EXPECT_GT(editable, 0);
    EXPECT_GT(plain, 0);
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
}

}  // namespace
