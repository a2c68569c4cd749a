// The chord symbols style editor beside the window's long score of C7
// chord symbols: opened from the Format menu on the score's chord list,
// descriptions edited on the canvas with mouse events at pixels computed
// from the canvas scale, files written and read back, and OK read back on
// the laid-out page, one undo step.

#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "appglobals.h"
#include "core/canzo.h"
#include "text/chordlist.h"
#include "dialogs/chordstyleeditor.h"
#include "dialogs/harmonycanvas.h"
#include "symbols/fsymbol.h"
#include "text/harmony.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "palette/palettescrollarea.h"
#include "shortcut.h"
#include "undo/undo.h"
#include "../../scoreview/viewroad.h"
#include "testutil.h"

namespace tst_chordstyleeditor {

using namespace Cv;
using namespace CvTest;

// the palette's staff space in pixels, times the canvas's magnification
constexpr double canvasPixelsPerSp = 6.667086614173229 * 3.0;

class ChordStyleEditorWindow : public ViewRoad
{
protected:
    void SetUp() override
    {
        // the menu entry is made with the window
        enableExperimental = true;
        ViewRoad::SetUp();
        Cantovia::makePaletteScore();
        LongScore spec;
        spec.harmony = true;
        QString xml = longScoreXml(spec);
        xml.replace("<name></name>", "<name>7</name>");
        score = openWritten("long.cvcx", xml);
        ASSERT_NE(score, nullptr);
        view = window->currentScoreView();
        ASSERT_EQ(harmonies().size(), 40u);
    }
    void TearDown() override
    {
        ViewRoad::TearDown();
        enableExperimental = false;
    }
    std::vector<Harmony*> harmonies() const
    {
        std::vector<Harmony*> h;
        score->scanElements(&h, [](void* d, Element* e) {
            if (e->type() == ElementType::HARMONY) {
                static_cast<std::vector<Harmony*>*>(d)->push_back(static_cast<Harmony*>(e));
            }
        });
        return h;
    }
    // Opens the editor through the Format menu.
    ChordStyleEditor* openEditor()
    {
        QAction* entry = menuEntry("Chord Symbols…");
        EXPECT_NE(entry, nullptr);
        if (!entry) {
            return nullptr;
        }
        entry->trigger();
        ChordStyleEditor* e = window->chordStyleEditor();
        EXPECT_NE(e, nullptr);
        if (e) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
            e->canvas->setTransform();
        }
        return e;
    }
    // The list item of the description with that first name.
    static QTreeWidgetItem* itemNamed(ChordStyleEditor* e, const QString& name)
    {
        for (int i = 0; i < e->harmonyList->topLevelItemCount(); ++i) {
            if (e->harmonyList->topLevelItem(i)->text(1) == name) {
                return e->harmonyList->topLevelItem(i);
            }
        }
        ADD_FAILURE() << "no description " << qPrintable(name);
        return nullptr;
    }
    // Widget pixels of a canvas point, as the canvas places them: scaled by
    // the palette staff space times three per staff space, the origin at a
    // tenth of the width and four fifths of the height.
    static QPointF px(const HarmonyCanvas* c, QPointF canvasPoint)
    {
        const double m = canvasPixelsPerSp / gscore->spatium();
        return QPointF(canvasPoint.x() * m + c->width() * 0.1, canvasPoint.y() * m + c->height() * 0.8);
    }
    static void mouse(HarmonyCanvas* c, QEvent::Type type, QPointF at)
    {
        QMouseEvent ev(type, at, c->mapToGlobal(at.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &ev);
    }
    // Drags segment i of the canvas by (dx, dy) canvas units.
    static void dragSegment(HarmonyCanvas* c, int i, double dx, double dy)
    {
        const TextSegment* ts = c->textSegments().at(i);
        const QPointF from = ts->boundingRect().translated(ts->x, ts->y).center();
        mouse(c, QEvent::MouseButtonPress, px(c, from));
        mouse(c, QEvent::MouseMove, px(c, from + QPointF(dx, dy)));
        mouse(c, QEvent::MouseButtonRelease, px(c, from + QPointF(dx, dy)));
    }
    static QString listText(const QList<RenderAction>& rl) { return ChordList::renderListText(rl); }
    // The render list of every description, by id.
    static QMap<int, QString> renderLists(const ChordList* cl)
    {
        QMap<int, QString> m;
        for (const ChordDescription& d : *cl) {
            m.insert(d.id, listText(d.renderList));
        }
        return m;
    }
    // The texts of a chord symbol's runs and the height of each run over
    // the first one's baseline.
    static std::vector<std::pair<QString, double>> runs(const Harmony* h)
    {
        std::vector<std::pair<QString, double>> r;
        for (const TextSegment* ts : h->textList()) {
            r.emplace_back(ts->text, ts->pos().y() - h->textList().first()->pos().y());
        }
        return r;
    }
};

// The menu entry opens one editor without parent on a fresh copy of the
// score's chord list: descriptions by ascending id with their first name,
// one palette tab per font with its characters named "??".
TEST_F(ChordStyleEditorWindow, MenuOpensOneEditorOnTheScoresChordList)
{
    ChordStyleEditor* e = openEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->parentWidget(), nullptr);
    EXPECT_EQ(e->objectName(), "ChordStyleEditor");
    EXPECT_EQ(e->windowTitle(), "Chord Symbols Style Editor");
    EXPECT_FALSE(e->isModal());
    EXPECT_EQ(e->harmonyList->columnWidth(0), 30);
    const ChordList* own = score->style().chordList();
    ASSERT_NE(e->chordList(), own);
    ASSERT_EQ(e->harmonyList->topLevelItemCount(), own->size());
    int i = 0;
    for (const ChordDescription& d : *own) {
        const QTreeWidgetItem* item = e->harmonyList->topLevelItem(i++);
        EXPECT_EQ(item->text(0), QString::number(d.id));
        EXPECT_EQ(item->text(1), d.names.value(0));
    }
    ASSERT_EQ(e->paletteTab->count(), own->fonts.size());
    ASSERT_GT(e->paletteTab->count(), 0);
    for (int t = 0; t < e->paletteTab->count(); ++t) {
        EXPECT_EQ(e->paletteTab->tabText(t), own->fonts[t].family);
        auto area = qobject_cast<PaletteScrollArea*>(e->paletteTab->widget(t));
        ASSERT_NE(area, nullptr);
        auto p = area->findChild<Palette*>();
        ASSERT_NE(p, nullptr);
        int last = -1;
        for (const PaletteCell* c : p->cells()) {
            ASSERT_EQ(c->element->type(), ElementType::FSYMBOL);
            const int code = static_cast<const FSymbol*>(c->element)->code();
            EXPECT_GT(code, last);
            EXPECT_LT(code, 255);
            last = code;
            EXPECT_EQ(c->name, "??");
        }
    }

    // unconfirmed edits are gone at the next opening
    QTreeWidgetItem* seventh = itemNamed(e, "7");
    ASSERT_NE(seventh, nullptr);
    const QString before = listText(seventh->data(0, Qt::UserRole).value<ChordDescription*>()->renderList);
    e->harmonyList->setCurrentItem(seventh);
    dragSegment(e->canvas, e->canvas->rootSegments(), 0.0, 12.0);
    e->harmonyList->setCurrentItem(e->harmonyList->topLevelItem(0));
    EXPECT_NE(listText(seventh->data(0, Qt::UserRole).value<ChordDescription*>()->renderList), before);
    ChordStyleEditor* again = openEditor();
    EXPECT_EQ(again, e);
    EXPECT_EQ(listText(itemNamed(e, "7")->data(0, Qt::UserRole).value<ChordDescription*>()->renderList), before);
    EXPECT_EQ(renderLists(e->chordList()), renderLists(own));
}

// What the canvas writes back: SET for runs that follow on, MOVE for a
// run moved away, nothing written when no item was shown before, and no
// change at all without edits; a deleted run is gone.
TEST_F(ChordStyleEditorWindow, CanvasWritesSetAndMoveSteps)
{
    ChordStyleEditor* e = openEditor();
    ASSERT_NE(e, nullptr);
    ChordList* cl = e->chordList();
    ChordDescription& d = cl->begin().value();
    struct Case {
        const char* name;
        QString list;
        double dx, dy;   // move of the second run, canvas units
        bool remove;     // delete the second run
        QString written;
    };
    const Case cases[] = {
        { "one baseline", "<set>a</set><set>b</set>", 0.0, 0.0, false, "<set>a</set><set>b</set>" },
        { "two units lower", "<set>a</set><set>b</set>", 0.0, 2.0, false, "<set>a</set><move>0,2</move><set>b</set>" },
        { "moved back up", "<set>a</set><move>0,2</move><set>b</set>", 0.0, -2.0, false, "<set>a</set><set>b</set>" },
        { "deleted", "<set>a</set><set>b</set>", 0.0, 0.0, true, "<set>a</set>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // nothing shown while the list is built: the canvas writes what it shows back when another is shown
        e->harmonyList->setCurrentItem(nullptr);
        d.renderList.clear();
        // built by hand: the steps of the case
        const QStringList steps = QString(c.list).remove("</set>").remove("</move>").split('<', Qt::SkipEmptyParts);
        for (const QString& s : steps) {
            if (s.startsWith("set>")) {
                RenderAction a(RenderActionType::SET);
                a.text = s.mid(4);
                d.renderList.append(a);
            } else {
                RenderAction a(RenderActionType::MOVE);
                const QStringList v = s.mid(5).split(',');
                a.movex = v[0].toDouble();
                a.movey = v[1].toDouble();
                d.renderList.append(a);
            }
        }
        e->harmonyList->setCurrentItem(e->harmonyList->topLevelItem(0));
        HarmonyCanvas* canvas = e->canvas;
        ASSERT_EQ(canvas->chordDescription(), &d);
        ASSERT_EQ(canvas->textSegments().size() - canvas->rootSegments(), 2);
        const int second = canvas->rootSegments() + 1;
        if (c.dx != 0.0 || c.dy != 0.0) {
            dragSegment(canvas, second, c.dx, c.dy);
        }
        if (c.remove) {
            mouse(canvas, QEvent::MouseButtonPress,
                  px(canvas, canvas->textSegments().at(second)->boundingRect().translated(
                                 canvas->textSegments().at(second)->x, canvas->textSegments().at(second)->y).center()));
            getAction("delete")->trigger();
        }
        // going to another description writes this one
        e->harmonyList->setCurrentItem(e->harmonyList->topLevelItem(1));
        QString written;
        for (const RenderAction& a : d.renderList) {
            written += a.type == RenderActionType::SET ? QString("<set>%1</set>").arg(a.text)
                                                       : QString("<move>%1,%2</move>").arg(a.movex).arg(a.movey);
        }
        EXPECT_EQ(written, c.written);
        EXPECT_TRUE(d.exportOk);
    }
}

// OK: the edited list becomes the score's, every chord symbol (an
// invisible one too) renders anew on the laid-out page, one undo step that
// marks the score modified; undo gives the former renderings back; saved
// and reopened, the score keeps the custom list; a part score keeps its own.
// Cancel changes nothing.
TEST_F(ChordStyleEditorWindow, OkIsOneUndoStepThePageShowsCancelNothing)
{
    std::vector<Harmony*> hs = harmonies();
    score->startCmd();
    hs[5]->undoChangeProperty(Pid::VISIBLE, false);
    score->endCmd();
    Score* part = addPartScore(score->parts().front());
    ASSERT_NE(part, nullptr);
    const int stepsBefore = score->undoStack()->count();
    const auto before = runs(hs[9]);
    ASSERT_GE(before.size(), 2u);
    const QMap<int, QString> former = renderLists(score->style().chordList());

    // Cancel after an edit
    ChordStyleEditor* e = openEditor();
    ASSERT_NE(e, nullptr);
    e->harmonyList->setCurrentItem(itemNamed(e, "7"));
    dragSegment(e->canvas, e->canvas->rootSegments(), 0.0, 10.0);
    e->buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(renderLists(score->style().chordList()), former);
    EXPECT_EQ(runs(hs[9]), before);
    EXPECT_EQ(score->undoStack()->count(), stepsBefore);

    // OK after moving the "7" ten units down
    e = openEditor();
    QTreeWidgetItem* seventh = itemNamed(e, "7");
    const int id = seventh->text(0).toInt();
    const QString seventhList = listText(e->chordList()->value(id).renderList);
    e->harmonyList->setCurrentItem(seventh);
    const int moved = e->canvas->rootSegments();
    const QString movedText = e->canvas->textSegments().at(moved)->text;
    dragSegment(e->canvas, moved, 0.0, 10.0);
    const int undoSteps = score->undoStack()->count();
    e->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->chordList(), nullptr);
    EXPECT_TRUE(score->style().customChordList());
    EXPECT_EQ(listText(score->style().chordList()->value(id).renderList), "m:0:10 " + seventhList);
    EXPECT_EQ(score->undoStack()->count(), undoSteps + 1);
    EXPECT_TRUE(score->dirty());
    // the symbol's runs as the page draws them: the 7 lower by ten moves
    const double moveUnit = hs[9]->magS() * hs[9]->spatium() * 0.2;
    for (Harmony* h : harmonies()) {
        const auto r = runs(h);
        ASSERT_EQ(r.size(), before.size());
        EXPECT_EQ(r.back().first, movedText);
        EXPECT_NEAR(r.back().second - before.back().second, 10.0 * moveUnit, 1e-6) << h->visible();
    }
    EXPECT_FALSE(hs[5]->visible());
    // the part score keeps its own list
    EXPECT_FALSE(part->style().customChordList());
    EXPECT_EQ(listText(part->style().chordList()->value(id).renderList), seventhList);

    getAction("undo")->trigger();
    EXPECT_EQ(renderLists(score->style().chordList()), former);
    EXPECT_EQ(runs(hs[9]), before);
    EXPECT_EQ(runs(hs[5]), before);
    getAction("redo")->trigger();
    EXPECT_NEAR(runs(hs[9]).back().second - before.back().second, 10.0 * moveUnit, 1e-6);

    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->style().customChordList());
    EXPECT_EQ(listText(back->style().chordList()->value(id).renderList), "m:0:10 " + seventhList);
}

// "Save As…" writes a file that reads back with the edited list, and does
// nothing after OK; a loaded file goes on top of "chords.xml"; a file that
// cannot be read keeps the editor's list.
TEST_F(ChordStyleEditorWindow, FilesSaveAndLoadBrokenFileKeepsTheList)
{
    ChordStyleEditor* e = openEditor();
    ASSERT_NE(e, nullptr);
    QTreeWidgetItem* seventh = itemNamed(e, "7");
    const int id = seventh->text(0).toInt();
    const QString movedList = "m:0:-6 " + listText(e->chordList()->value(id).renderList);
    e->harmonyList->setCurrentItem(seventh);
    dragSegment(e->canvas, e->canvas->rootSegments(), 0.0, -6.0);
    const QString file = path("mychords.xml");
    {
        ModalScript script({ chooseFiles({ file }) });
        e->saveButton->click();
        EXPECT_EQ(script.answered(), 1);
    }
    ChordList written;
    ASSERT_TRUE(written.read(file)) << qPrintable(Canzo::lastError);
    EXPECT_EQ(listText(written.value(id).renderList), movedList);

    // a fresh editor list, then the file loaded on top of the defaults
    openEditor();
    EXPECT_NE(listText(e->chordList()->value(id).renderList), movedList);
    {
        ModalScript script({ chooseFiles({ file }) });
        e->fileButton->click();
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(listText(e->chordList()->value(id).renderList), movedList);
    EXPECT_EQ(e->harmonyList->topLevelItemCount(), e->chordList()->size());

    const QMap<int, QString> kept = renderLists(e->chordList());
    const ChordList* keptList = e->chordList();
    // cut short, another kind of file, none
    ASSERT_TRUE(writeText(path("cut.xml"), "<?xml version=\"1.0\"?><cantoVia version=\"3.02\"><chord id=\"1\"><name>"));
    ASSERT_TRUE(writeText(path("other.xml"), "<?xml version=\"1.0\"?><html><body/></html>"));
    for (const QString& bad : { path("cut.xml"), path("other.xml"), path("missing.xml") }) {
        Canzo::lastError.clear();
        EXPECT_FALSE(e->loadChordDescriptionFile(bad)) << qPrintable(bad);
        EXPECT_FALSE(Canzo::lastError.isEmpty());
        EXPECT_EQ(e->chordList(), keptList);
        EXPECT_EQ(renderLists(e->chordList()), kept);
    }

    // after OK there is no list to save: no file dialog comes
    e->buttonBox->button(QDialogButtonBox::Ok)->click();
    ModalScript none;
    e->saveButton->click();
    EXPECT_EQ(none.unexpected(), 0);
}

// Drags from the font palettes: a font symbol previews, a drop changes
// nothing, leaving takes the preview away; other data is refused.
TEST_F(ChordStyleEditorWindow, FontSymbolDragsPreviewOnly)
{
    ChordStyleEditor* e = openEditor();
    ASSERT_NE(e, nullptr);
    e->harmonyList->setCurrentItem(itemNamed(e, "7"));
    HarmonyCanvas* c = e->canvas;
    const QString list = listText(c->chordDescription()->renderList);
    auto p = qobject_cast<PaletteScrollArea*>(e->paletteTab->widget(0))->findChild<Palette*>();
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->size(), 0);
    const QPoint at = px(c, QPointF(30.0, -20.0)).toPoint();
    struct Case {
        const char* name;
        QByteArray data;
        bool accepted;
    };
    Harmony other(gscore);
    const Case cases[] = {
        { "font symbol", p->element(0)->mimeData(QPointF()), true },
        { "chord symbol", other.mimeData(QPointF()), false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QMimeData data;
        data.setData("application/cantovia/symbol", k.data);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(c, &enter);
        EXPECT_EQ(enter.isAccepted(), k.accepted);
        if (!k.accepted) {
            EXPECT_EQ(c->dragElement(), nullptr);
            continue;
        }
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &move);
        ASSERT_NE(c->dragElement(), nullptr);
        EXPECT_EQ(c->dragElement()->pos(), QPointF(30.0, -20.0));
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &drop);
        EXPECT_NE(c->dragElement(), nullptr);
        e->harmonyList->setCurrentItem(e->harmonyList->topLevelItem(0));
        EXPECT_EQ(listText(itemNamed(e, "7")->data(0, Qt::UserRole).value<ChordDescription*>()->renderList), list);
        EXPECT_EQ(c->dragElement(), nullptr);
        QApplication::sendEvent(c, &enter);
        QDragLeaveEvent leave;
        QApplication::sendEvent(c, &leave);
        EXPECT_EQ(c->dragElement(), nullptr);
    }
}

// The splitters and the first column's width are stored at exit and
// restored by the next run's editor.
TEST_F(ChordStyleEditorWindow, LayoutStoredAtExit)
{
    ChordStyleEditor* e = openEditor();
    ASSERT_NE(e, nullptr);
    e->harmonyList->setColumnWidth(0, 55);
    window->writeSettings();
    QSettings s;
    EXPECT_EQ(s.value("ChordStyleEditor/col1").toInt(), 55);
    EXPECT_FALSE(s.value("ChordStyleEditor/splitter1").toByteArray().isEmpty());
    ChordStyleEditor next;
    next.restore();
    EXPECT_EQ(next.harmonyList->columnWidth(0), 55);
}

}  // namespace tst_chordstyleeditor
