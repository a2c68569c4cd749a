// The palette dock as a musician leaves it: the Tempo palette opened with
// a click, its cells read on the screen (every name inside its cell, "Allegro
// moderato" on two lines as large as "Allegro"), the
// program quit; after a restart the Tempo palette is open again and the
// others are closed. With the list longer than the dock, the grid leaves
// the scroll bar its room, also in search results, and where the list is
// no longer than the dock no scroll bar is drawn over the grids. A cell
// clicked in a palette other than the current one, after the list was
// scrolled with the wheel, stays under the pointer.
// Run by the application tests (AppInstanceSessionPaletteState).

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <functional>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <functional>

#include "cantovia.h"
#include "notes/chord.h"
#include "notes/note.h"
#include "palette/palettewidget.h"
#include "qml/cvquickview.h"
#include "model/score.h"
#include "session.h"
#include "sessionsteps.h"
#include "undo/undo.h"
#include "xtestinput.h"

namespace tst_palettestatesession {

using namespace CvTest;

void cellsOf(QQuickItem* i, std::vector<QQuickItem*>* cells)
{
    if (i->objectName().startsWith("paletteCell:") && i->isVisible() && i->width() > 0) {
        cells->push_back(i);
        return;
    }
    for (QQuickItem* c : i->childItems()) {
        cellsOf(c, cells);
    }
}

// The first descendant drawing the cell's picture.
QQuickItem* iconOf(QQuickItem* i)
{
    for (QQuickItem* c : i->childItems()) {
        if (c->inherits("Cv::QmlIconView")) {
            return c;
        }
        if (QQuickItem* f = iconOf(c)) {
            return f;
        }
    }
    return nullptr;
}

// The columns of the picture that differ from its most common colour: what
// the cell draws, from its first to its last column, leaving out lines from
// side to side (the grid's); (-1, -1) when nothing. With rows, the rows
// between which it draws.
std::pair<int, int> inkColumns(const QImage& img, std::pair<int, int>* rows = nullptr)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            ++counts[img.pixel(x, y)];
        }
    }
    QRgb bg = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            bg = it.key();
        }
    }
    auto differs = [bg](QRgb c) {
        return std::abs(qRed(c) - qRed(bg)) + std::abs(qGreen(c) - qGreen(bg)) + std::abs(qBlue(c) - qBlue(bg))
                   + std::abs(qAlpha(c) - qAlpha(bg))
               > 60;
    };
    // the grid's lines go across the whole picture, what the cell draws does not
    std::vector<int> inRow(size_t(img.height()), 0);
    std::vector<int> inColumn(size_t(img.width()), 0);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (differs(img.pixel(x, y))) {
                ++inRow[size_t(y)];
                ++inColumn[size_t(x)];
            }
        }
    }
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (inColumn[size_t(x)] == img.height()) {
            continue;
        }
        for (int y = 0; y < img.height(); ++y) {
            if (inRow[size_t(y)] < img.width() && differs(img.pixel(x, y))) {
                if (left < 0) {
                    left = x;
                }
                right = x;
                top = top < 0 ? y : std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (rows) {
        *rows = { top, bottom };
    }
    return { left, right };
}

TEST(PaletteStateSession, TempoOpenedAndReadBeforeQuitting)
{
    Session session([](Session& s) {
        s.step("the Tempo palette opened");
        ASSERT_TRUE(expandPalette("Tempo"));
        ASSERT_TRUE(waitFor([]() { return paletteItem("paletteCell:Allegro moderato") != nullptr; }));
        // the grid settles when its cells have stood still for a few frames
        QList<QRectF> last;
        QElapsedTimer still;
        ASSERT_TRUE(waitFor([&last, &still]() {
            QQuickItem* grid = paletteItem("paletteGrid:Tempo");
            if (!grid) {
                return false;
            }
            std::vector<QQuickItem*> now;
            cellsOf(grid, &now);
            QList<QRectF> boxes;
            for (QQuickItem* cell : now) {
                boxes.append(cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height())));
            }
            if (boxes != last || now.size() < 20) {
                last = boxes;
                still.start();
                return false;
            }
            return still.elapsed() >= 150;
        })) << "the Tempo palette's cells did not stand still";
        s.step("the Tempo cells read on the screen");
        std::vector<QQuickItem*> cells;
        cellsOf(paletteItem("paletteGrid:Tempo"), &cells);
        EXPECT_GE(cells.size(), 20u);
        bool sawAllegroModerato = false;
        // the height of the letters of each term in words
        QHash<QString, QRect> letters;
        for (QQuickItem* cell : cells) {
            QQuickItem* icon = iconOf(cell);
            ASSERT_NE(icon, nullptr) << qPrintable(cell->objectName());
            // the picture as the window draws it, without what lies over it
            QSharedPointer<QQuickItemGrabResult> grab = icon->grabToImage();
            ASSERT_FALSE(grab.isNull()) << qPrintable(cell->objectName());
            bool ready = false;
            QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [&ready]() { ready = true; });
            ASSERT_TRUE(waitFor([&ready]() { return ready; })) << qPrintable(cell->objectName());
            const QImage picture = grab->image().convertToFormat(QImage::Format_ARGB32);
            std::pair<int, int> rows;
            const std::pair<int, int> ink = inkColumns(picture, &rows);
            std::printf("[palette] %s: %dx%d, drawn from %d to %d, rows %d to %d\n", qPrintable(cell->objectName()),
                        picture.width(), picture.height(), ink.first, ink.second, rows.first, rows.second);
            letters[cell->objectName().mid(int(strlen("paletteCell:")))] =
                QRect(QPoint(ink.first, rows.first), QPoint(ink.second, rows.second));
            ASSERT_GE(ink.first, 0) << qPrintable(cell->objectName()) << " shows nothing";
            EXPECT_GE(ink.first, 1) << qPrintable(cell->objectName()) << " is cut at its left";
            EXPECT_LE(ink.second, picture.width() - 2) << qPrintable(cell->objectName()) << " is cut at its right";
            sawAllegroModerato = sawAllegroModerato || cell->objectName() == "paletteCell:Allegro moderato";
        }
        EXPECT_TRUE(sawAllegroModerato);
        // "Allegro moderato" is written as large as "Allegro": on two lines,
        // each as tall as "Allegro", and as wide as it
        const QRect allegro = letters.value("Allegro");
        const QRect moderato = letters.value("Allegro moderato");
        std::printf("[palette] letters: Allegro %dx%d px, Allegretto %dx%d px, Allegro moderato %dx%d px\n",
                    allegro.width(), allegro.height(), letters.value("Allegretto").width(),
                    letters.value("Allegretto").height(), moderato.width(), moderato.height());
        ASSERT_FALSE(allegro.isEmpty());
        EXPECT_GE(moderato.height(), allegro.height() * 1.6) << "\"Allegro moderato\" is written smaller";
        EXPECT_GE(moderato.width(), allegro.width() * 0.9) << "\"Allegro moderato\" is written smaller";
        s.step("quit");
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The Tempo palette open and the list longer than the dock: its grid and
// every cell end left of the list's scroll bar.
TEST(PaletteStateSession, TempoBesideTheScrollBar)
{
    Session session([](Session& s) {
        s.step("the Tempo palette opened");
        ASSERT_TRUE(expandPalette("Tempo"));
        ASSERT_TRUE(waitFor([]() { return paletteItem("paletteCell:Allegro moderato") != nullptr; }));
        QQuickItem* tree = paletteItem("paletteTree");
        QQuickItem* bar = paletteItem("paletteTreeScrollBar");
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(bar, nullptr);
        // a list longer than the dock
        auto scrolls = [bar]() { return bar->property("size").toReal() < 1.0; };
        if (!scrolls()) {
            window()->resize(window()->width(), window()->height() / 2);
        }
        ASSERT_TRUE(waitFor(scrolls)) << "the palette list has no scroll bar";
        QQuickItem* frame = paletteItem("paletteGridFrame:Tempo");
        ASSERT_NE(frame, nullptr);
        s.step("the Tempo grid beside the scroll bar");
        const double barLeft = bar->mapToItem(tree, QPointF(0, 0)).x();
        auto rightOf = [tree](QQuickItem* i) { return i->mapToItem(tree, QPointF(i->width(), 0)).x(); };
        // the grid settles at its width once the scroll bar is in
        EXPECT_TRUE(waitFor([&]() { return rightOf(frame) <= barLeft; }, 3000))
            << "the grid ends at " << rightOf(frame) << ", the scroll bar begins at " << barLeft;
        std::vector<QQuickItem*> cells;
        cellsOf(paletteItem("paletteGrid:Tempo"), &cells);
        EXPECT_GE(cells.size(), 20u);
        double right = 0.0;
        for (QQuickItem* cell : cells) {
            right = std::max(right, rightOf(cell));
            EXPECT_LE(rightOf(cell), barLeft) << qPrintable(cell->objectName()) << " runs under the scroll bar";
        }
        std::printf("[palette] list %.0f px wide, scroll bar from %.0f, grid to %.0f, cells to %.0f\n", tree->width(),
                    barLeft, rightOf(frame), right);
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

QPoint screenPoint(QQuickItem* i)
{
    return i->mapToGlobal(QPointF(i->width() / 2, i->height() / 2)).toPoint();
}

QQuickItem* searchField()
{
    return paletteItem("paletteSearchField");
}

// The grids of a search's results and the list's scroll bar, as the list
// shows them: the grids that reach under the drawn scroll bar.
QStringList gridsUnderTheScrollBar()
{
    QQuickItem* tree = paletteItem("paletteTree");
    QQuickItem* bar = paletteItem("paletteTreeScrollBar");
    if (!tree || !bar) {
        return { "no palette list" };
    }
    if (!bar->isVisible() || bar->opacity() <= 0.0) {
        return {};
    }
    const double barLeft = bar->mapToItem(tree, QPointF(0, 0)).x();
    QStringList under;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
        if (i->objectName().startsWith("paletteGridFrame:") && i->isVisible() && i->height() > 0) {
            const double right = i->mapToItem(tree, QPointF(i->width(), 0)).x();
            if (right > barLeft) {
                under << QString("%1 to %2, the scroll bar from %3").arg(i->objectName()).arg(right).arg(barLeft);
            }
        }
        for (QQuickItem* c : i->childItems()) {
            walk(c);
        }
    };
    walk(tree);
    return under;
}

// Searches for "volta" (a grid shorter than the dock) and "cle" (a list
// longer than it) typed into the search field: no grid reaches under the
// scroll bar, which shows while the list scrolls.
TEST(PaletteStateSession, SearchResultsBesideTheScrollBar)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return paletteItem("searchButton") != nullptr; }));
        // the results of "cle" longer than the list
        window()->resize(window()->width(), 500);
        ASSERT_TRUE(waitFor([]() { return window()->height() == 500; }, 10000));
        const struct {
            const char* text;
            const char* palette;
            bool scrolls;
        } searches[] = { { "volta", "Lines", false }, { "cle", "Clefs", true } };
        for (const auto& search : searches) {
            s.step(QString("search for %1").arg(search.text));
            x.click(screenPoint(paletteItem("searchButton")));
            ASSERT_TRUE(waitFor([]() { return searchField() && searchField()->isVisible(); })) << "no search field";
            x.type(search.text);
            ASSERT_TRUE(waitFor([&search]() {
                return searchField()->property("text").toString() == search.text && paletteOpen(search.palette);
            })) << search.text << ": no " << search.palette << " among the results";
            QQuickItem* bar = paletteItem("paletteTreeScrollBar");
            const auto scrolls = [bar]() { return bar->property("size").toReal() < 1.0; };
            ASSERT_TRUE(waitFor([&]() { return scrolls() == search.scrolls; }, 3000))
                << search.text << ": the list " << (search.scrolls ? "does not scroll" : "scrolls");
            QStringList under;
            EXPECT_TRUE(waitFor([&under]() { return (under = gridsUnderTheScrollBar()).isEmpty(); }, 3000))
                << search.text << ":\n" << qPrintable(under.join('\n'));
            if (search.scrolls) {
                EXPECT_TRUE(bar->isVisible()) << search.text << ": no scroll bar on a list that scrolls";
            }
            std::printf("[palette] search \"%s\": scroll bar %s, grids under it: %d\n", search.text,
                        bar->isVisible() ? "shown" : "hidden", int(under.size()));
            s.shot(QString("search %1").arg(search.text), onScreen(window()->paletteWidget()));
            x.key(Qt::Key_Escape);
            ASSERT_TRUE(waitFor([]() { return !searchField()->isVisible(); }));
        }
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// Waits until the palette's window has drawn twice more: what it shows
// then follows all that ran before.
void twoFramesDrawn()
{
    Cv::CvQuickView* v = window()->paletteWidget()->getView();
    int frames = 0;
    QMetaObject::Connection c = QObject::connect(v, &QQuickWindow::frameSwapped, [&frames]() { ++frames; });
    v->update();
    waitFor([&frames, v]() {
        if (frames == 1) {
            v->update();
        }
        return frames >= 2;
    }, 5000);
    QObject::disconnect(c);
}

// Lines and then Repeats & Jumps opened with clicks on their headers, the
// list scrolled with the wheel back to the header of Lines, and "Prima
// volta" clicked twice for a selected note: each click applies the cell,
// and Lines stays where it was, the same cell under the pointer.
TEST(PaletteStateSession, CellStaysUnderThePointerAfterTheWheel)
{
    const QString band = bandScoreFile(2, 24);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_NE(score(), nullptr);
        ASSERT_TRUE(waitFor([]() { return paletteItem("paletteHeader:Repeats & Jumps") != nullptr; }));
        s.step("Lines and Repeats & Jumps opened");
        Cv::Note* note = chord(2, 0)->upNote();
        view()->adjustCanvasPosition(note, false);
        x.click(view()->mapToGlobal(onView(note)));
        ASSERT_TRUE(waitFor([note]() { return score()->selection().element() == note; }));
        QQuickItem* tree = paletteItem("paletteTree");
        ASSERT_NE(tree, nullptr);
        // what of the list lies in its view
        const auto inView = [tree](const QString& name) -> QQuickItem* {
            QQuickItem* i = paletteItem(name);
            if (!i || !i->isVisible()) {
                return nullptr;
            }
            const QPointF top = i->mapToItem(tree, QPointF(0, 0));
            return top.y() >= 0 && top.y() + i->height() <= tree->height() ? i : nullptr;
        };
        // the wheel turned a notch at a time until the item shows
        const auto wheelTo = [&](const QString& name, int notch) {
            for (int turns = 0; turns < 40 && !inView(name); ++turns) {
                const double y = tree->property("contentY").toReal();
                x.wheel(screenPoint(tree), notch);
                waitFor([tree, y]() { return tree->property("contentY").toReal() != y && !tree->property("moving").toBool(); },
                        3000);
            }
            return inView(name);
        };
        for (const char* name : { "Lines", "Repeats & Jumps" }) {
            QQuickItem* header = wheelTo(QString("paletteHeader:") + name, -1);
            ASSERT_NE(header, nullptr) << "the wheel did not bring " << name << " into view";
            x.click(screenPoint(header), 2);
            ASSERT_TRUE(waitFor([name]() { return paletteOpen(name); })) << name << " did not open";
        }
        const auto cellInView = [&inView]() { return inView("paletteCell:Prima volta"); };
        s.step("the list scrolled back to Lines with the wheel");
        // Lines' header and voltas in view, its last cells below it: a
        // list that brings its current palette into view would move it up
        ASSERT_NE(wheelTo("paletteHeader:Lines", 1), nullptr) << "the wheel did not bring Lines into view";
        QQuickItem* lines = paletteItem("palette:Lines");
        const auto linesBottom = [lines, tree]() { return lines->mapToItem(tree, QPointF(0, lines->height())).y(); };
        for (int turns = 0; turns < 20 && linesBottom() <= tree->height(); ++turns) {
            const double y = tree->property("contentY").toReal();
            x.wheel(screenPoint(tree), 1);
            waitFor([tree, y]() { return tree->property("contentY").toReal() != y && !tree->property("moving").toBool(); },
                    3000);
        }
        ASSERT_NE(inView("paletteHeader:Lines"), nullptr) << "Lines' header left the view";
        ASSERT_GT(lines->mapToItem(tree, QPointF(0, lines->height())).y(), tree->height())
            << "Lines ends in the list's view";
        ASSERT_NE(cellInView(), nullptr) << "the wheel did not bring Prima volta into view";
        ASSERT_NE(tree->property("currentIndex").toInt(), paletteItem("palette:Lines")->property("rowIndex").toInt())
            << "Lines is the current palette before the click";
        const QPoint pointer = screenPoint(cellInView());
        for (int click = 1; click <= 2; ++click) {
            s.step(QString("Prima volta clicked, %1").arg(click));
            const QPointF header = paletteItem("paletteHeader:Lines")->mapToScene(QPointF(0, 0));
            const int done = score()->undoStack()->doneCount();
            x.click(pointer);
            ASSERT_TRUE(waitFor([done]() { return score()->undoStack()->doneCount() > done; }))
                << "click " << click << " applied nothing";
            twoFramesDrawn();
            const QPointF now = paletteItem("paletteHeader:Lines")->mapToScene(QPointF(0, 0));
            EXPECT_EQ(now.y(), header.y()) << "click " << click << ": the Lines header moved";
            QQuickItem* under = paletteItem("paletteCell:Prima volta");
            const QPoint local = under->mapFromGlobal(pointer).toPoint();
            EXPECT_TRUE(QRect(0, 0, int(under->width()), int(under->height())).contains(local))
                << "click " << click << ": the pointer is no longer over Prima volta";
            std::printf("[palette] click %d on Prima volta: Lines header at %.0f, %.0f before\n", click, now.y(), header.y());
            focusView();
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The closed Lines palette in the lower part of the list, its name double-clicked
// with a note selected: the first click opens it and the list moves it into
// view, so that the second lands on one of its cells; that click is the
// name's and applies nothing. A click on the cell after it applies it, and
// the wheel still scrolls the list.
TEST(PaletteStateSession, DoubleClickOnANameThatMovesTheList)
{
    const QString band = bandScoreFile(2, 24);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return paletteItem("paletteHeader:Lines") != nullptr; }));
        ASSERT_FALSE(paletteOpen("Lines")) << "Lines is open at the start";
        Cv::Note* note = chord(2, 0)->upNote();
        view()->adjustCanvasPosition(note, false);
        x.click(view()->mapToGlobal(onView(note)));
        ASSERT_TRUE(waitFor([note]() { return score()->selection().element() == note; }));
        QQuickItem* tree = paletteItem("paletteTree");
        ASSERT_NE(tree, nullptr);
        const auto headerTop = [tree]() {
            QQuickItem* h = paletteItem("paletteHeader:Lines");
            return h && h->isVisible() ? h->mapToItem(tree, QPointF(0, 0)).y() : -1.0;
        };
        // Lines' name in view, the palette taller than the room below it
        for (int turns = 0; turns < 40 && (headerTop() < 0 || headerTop() + 30 > tree->height()); ++turns) {
            const double y = tree->property("contentY").toReal();
            x.wheel(screenPoint(tree), -1);
            waitFor([tree, y]() { return tree->property("contentY").toReal() != y && !tree->property("moving").toBool(); },
                    3000);
        }
        ASSERT_GE(headerTop(), 0) << "Lines' name is not in the list's view";
        ASSERT_LE(headerTop() + 30, tree->height()) << "Lines' name is not in the list's view";
        // both clicks one double click however slowly the program answers
        const int interval = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(60000);
        s.step("the name Lines clicked once");
        const QPoint pointer = screenPoint(paletteItem("paletteHeader:Lines"));
        const double before = headerTop();
        const int done = score()->undoStack()->doneCount();
        x.click(pointer);
        EXPECT_TRUE(waitFor([&]() {
            return paletteOpen("Lines") && headerTop() < before && !tree->property("moving").toBool();
        })) << "opening Lines did not move it up: the second click would be on its name; its name at " << headerTop()
            << ", " << before << " before, the palette " << paletteItem("palette:Lines")->height() << " high in a list of "
            << tree->height();
        twoFramesDrawn();
        std::vector<QQuickItem*> cells;
        cellsOf(paletteItem("palette:Lines"), &cells);
        QQuickItem* cell = nullptr;
        for (QQuickItem* c : cells) {
            if (QRectF(0, 0, c->width(), c->height()).contains(c->mapFromGlobal(pointer))) {
                cell = c;
            }
        }
        ASSERT_NE(cell, nullptr) << "no cell of Lines under the pointer after it opened";
        s.step(QString("the second click, on %1").arg(cell->objectName()));
        x.click(pointer);
        ASSERT_TRUE(waitFor([tree, cell]() { return tree->property("lastPressedItem").value<QQuickItem*>() == cell; }))
            << "the second click did not reach the cell";
        twoFramesDrawn();
        QCoreApplication::processEvents();
        EXPECT_EQ(score()->undoStack()->doneCount(), done) << "the double click on the name applied "
                                                            << qPrintable(cell->objectName());
        EXPECT_TRUE(paletteOpen("Lines")) << "the double click closed Lines";
        QApplication::setDoubleClickInterval(interval);

        s.step("the cell clicked");
        x.click(pointer);
        EXPECT_TRUE(waitFor([done]() { return score()->undoStack()->doneCount() > done; }))
            << "a click on " << qPrintable(cell->objectName()) << " applied nothing";
        const double y = tree->property("contentY").toReal();
        x.wheel(screenPoint(tree), 2);
        EXPECT_TRUE(waitFor([tree, y]() { return tree->property("contentY").toReal() < y; }))
            << "the wheel no longer scrolls the list";
        focusView();
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// Five closed palettes, each opened by a single click on its name through
// the X server and closed again with its arrow; a double click on a closed
// palette's name leaves it open, on an open one it closes it.
TEST(PaletteStateSession, NameClickedOnceOpensThePalette)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        const QStringList names { "Clefs", "Key Signatures", "Time Signatures", "Accidentals", "Articulations" };
        ASSERT_TRUE(waitFor([&names]() { return paletteItem("paletteName:" + names.last()) != nullptr; }));
        // every palette closed with its arrow
        const auto closeAll = [&x]() {
            QStringList open;
            for (const QString& name : { "Clefs", "Key Signatures", "Time Signatures", "Accidentals", "Articulations",
                                         "Tempo", "Text" }) {
                if (paletteOpen(name)) {
                    x.click(screenPoint(paletteItem("paletteExpandButton:" + name)));
                    if (!waitFor([name]() { return !paletteOpen(name); })) {
                        open << name;
                    }
                }
            }
            return open;
        };
        ASSERT_EQ(closeAll().join(", ").toStdString(), "");
        int opened = 0;
        for (const QString& name : names) {
            s.step(QString("a click on the name %1").arg(name));
            x.click(screenPoint(paletteItem("paletteName:" + name)));
            const bool open = waitFor([&name]() { return paletteOpen(name); });
            EXPECT_TRUE(open) << qPrintable(name) << " did not open";
            opened += open;
            ASSERT_EQ(closeAll().join(", ").toStdString(), "");
        }
        std::printf("[palette] a single click on the name opened %d of %d palettes\n", opened, int(names.size()));
        std::fflush(stdout);

        s.step("double clicks on the name of Clefs, closed and then open");
        QQuickItem* clefs = paletteItem("palette:Clefs");
        ASSERT_NE(clefs, nullptr);
        // the palette's state once its window has drawn what the clicks did
        const auto settledOpen = [clefs]() {
            QGuiApplication::sync();
            QCoreApplication::processEvents();
            twoFramesDrawn();
            return clefs->property("expanded").toBool();
        };
        x.click(screenPoint(paletteItem("paletteName:Clefs")), 2);
        ASSERT_TRUE(waitFor([]() { return paletteOpen("Clefs"); })) << "a double click did not open Clefs";
        EXPECT_TRUE(settledOpen()) << "a double click on the closed Clefs left it closed";
        x.click(screenPoint(paletteItem("paletteName:Clefs")), 2);
        EXPECT_TRUE(waitFor([]() { return !paletteOpen("Clefs"); })) << "a double click did not close the open Clefs";
        EXPECT_FALSE(settledOpen()) << "a double click on the open Clefs left it open";
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

TEST(PaletteStateSession, TempoOpenAfterARestart)
{
    Session session([](Session& s) {
        s.step("the palettes after a restart");
        ASSERT_TRUE(waitFor([]() { return paletteItem("paletteExpandButton:Tempo") != nullptr; }));
        EXPECT_TRUE(waitFor([]() { return paletteOpen("Tempo"); })) << "the Tempo palette is closed";
        for (const char* other : { "Clefs", "Key Signatures", "Time Signatures", "Text" }) {
            EXPECT_FALSE(paletteOpen(other)) << other << " is open";
        }
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_palettestatesession
