// The key signature editor beside the window's long score: accidentals
// dragged from its own accidentals palette onto the staff (synthetic drag
// events with the palette's drag data: no drag loop runs here), placed with
// the mouse at pixels computed from the staff's scale, added as custom key
// signatures and kept in the user's palette file.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTimer>

#include "notes/accidental.h"
#include "appglobals.h"
#include "dialogs/keycanvas.h"
#include "dialogs/keyeditor.h"
#include "signatures/keysig.h"
#include "palette/masterpalette.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "palette/palettetreemodel.h"
#include "palette/paletteworkspace.h"
#include "shortcut.h"
#include "symbols/sym.h"
#include "undo/undo.h"
#include "../../palette/window/palettedock.h"
#include "modalscript.h"
#include "testutil.h"

namespace tst_keyeditor {

using namespace Cv;
using namespace CvTest;

// the palette's staff space in pixels at GUI scaling 1
constexpr double paletteSp = 6.667086614173229;

class KeyEditorWindow : public PaletteDock
{
protected:
    void SetUp() override
    {
        PaletteDock::SetUp();
        Cantovia::makePaletteScore();
        savedScaling = guiScaling;
        // the canvas follows the GUI scaling
        guiScaling = 2.0;
    }
    void TearDown() override
    {
        guiScaling = savedScaling;
        useFactorySettings = false;
        PaletteDock::TearDown();
    }
    QString paletteFile() const { return Cv::dataPath + "/keysigs.cpal"; }
    std::unique_ptr<KeyEditor> shownEditor()
    {
        auto k = std::make_unique<KeyEditor>();
        k->resize(700, 420);
        k->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(k.get()));
        // the canvas takes its scale and place when painted
        k->canvas->repaint();
        return k;
    }
    static double sp() { return gscore->spatium(); }
    // Widget pixels of a point given in staff spaces, as the canvas places
    // its staff: scaled by the palette staff space times the GUI scaling,
    // the staff's middle line at half the height.
    static QPoint px(const KeyCanvas* c, double xsp, double ysp)
    {
        const double s = paletteSp * guiScaling;
        return QPoint(int(std::lround(xsp * s)), int(std::lround(ysp * s + c->height() * 0.5 - 2.0 * s)));
    }
    // The drag data of the accidentals palette's cell of that symbol.
    static QMimeData* dragData(const Palette* p, SymId sym)
    {
        for (const PaletteCell* cell : p->cells()) {
            if (cell && cell->element && cell->element->type() == ElementType::ACCIDENTAL
                && static_cast<const Accidental*>(cell->element)->symbol() == sym) {
                auto data = new QMimeData;
                data->setData("application/cantovia/symbol", cell->element->mimeData(QPointF()));
                return data;
            }
        }
        ADD_FAILURE() << "no accidental " << Sym::id2name(sym);
        return new QMimeData;
    }
    // Drags the data over the canvas to the point; dropped unless told not.
    // Whether the canvas took the drag.
    static bool drag(KeyCanvas* c, QMimeData* data, QPoint at, bool drop = true)
    {
        std::unique_ptr<QMimeData> owned(data);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &move);
        if (drop) {
            QDropEvent ev(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(c, &ev);
        }
        return true;
    }
    bool dropAccidental(KeyEditor* k, SymId sym, double xsp, double ysp)
    {
        return drag(k->canvas, dragData(k->accidentalsPalette(), sym), px(k->canvas, xsp, ysp));
    }
    static void mouse(KeyCanvas* c, QEvent::Type type, QPoint at)
    {
        QMouseEvent ev(type, at, c->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &ev);
    }
    // Positions of the placed accidentals in staff spaces.
    static std::vector<QPointF> placed(const KeyCanvas* c)
    {
        std::vector<QPointF> p;
        for (const Accidental* a : c->getAccidentals()) {
            p.push_back(a->pos() / sp());
        }
        return p;
    }
    static QStringList names(const Palette* p)
    {
        QStringList n;
        for (const PaletteCell* c : p->cells()) {
            n << (c ? c->name : "-");
        }
        return n;
    }
    static const KeySig* keySigAt(const Palette* p, int i) { return static_cast<const KeySig*>(p->element(i)); }
    // Answers the context menu that opens next with the entry; its
    // entries, "-" before a disabled one.
    static QStringList contextMenu(Palette* p, int cell, const QString& choose)
    {
        QStringList entries;
        QTimer::singleShot(0, [&]() {
            QMenu* menu = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&]() { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 3000));
            QAction* chosen = nullptr;
            for (QAction* a : menu->actions()) {
                entries << (a->isEnabled() ? "" : "-") + a->text();
                if (a->text() == choose && a->isEnabled()) {
                    chosen = a;
                }
            }
            if (!chosen) {
                menu->close();
                return;
            }
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint at = p->idxRect(cell).center();
        QContextMenuEvent ev(QContextMenuEvent::Mouse, at, p->mapToGlobal(at));
        QApplication::sendEvent(p, &ev);
        return entries;
    }
    // A palette file of the built-in key signatures and one custom one.
    void writeUserFile(const QString& name)
    {
        std::unique_ptr<Palette> p(Cantovia::newKeySigPalette());
        KeySigEvent e;
        e.setKey(Key::C);
        e.setCustom(true);
        e.keySymbols().append({ SymId::accidentalFlat, QPointF(0.0, 2.0), QPointF() });
        auto ks = new KeySig(gscore);
        ks->setKeySigEvent(e);
        p->append(ks, name);
        QDir().mkpath(Cv::dataPath);
        p->write(Cv::dataPath + "/keysigs");
        ASSERT_TRUE(QFileInfo::exists(paletteFile()));
    }

    double savedScaling = 1.0;
};

TEST_F(KeyEditorWindow, BuildsOnBuiltInsOrTheUsersFileAndCentresTheStaff)
{
    std::unique_ptr<KeyEditor> k = shownEditor();
    EXPECT_EQ(k->objectName(), "KeyEdit");
    EXPECT_EQ(k->windowTitle(), "Key Signatures");
    EXPECT_FALSE(k->dirty());
    Palette* keys = k->keyPalette();
    const int builtIn = keys->size();
    ASSERT_GE(builtIn, 15);
    // built-in cells are not deleted: the entry is disabled and nothing changes
    EXPECT_TRUE(contextMenu(keys, 3, "Delete").contains("-Delete"));
    EXPECT_EQ(keys->size(), builtIn);
    EXPECT_FALSE(k->dirty());

    // the staff painted: five lines one palette staff space apart (times the
    // GUI scaling), the middle one at half the height
    const QImage img = k->canvas->grab().toImage();
    const int x = img.width() - 20;
    std::vector<double> lines;
    for (int y = 0; y < img.height();) {
        if (qGray(img.pixel(x, y)) > 160) {
            ++y;
            continue;
        }
        double sum = 0.0;
        int n = 0;
        for (; y < img.height() && qGray(img.pixel(x, y)) <= 160; ++y) {
            sum += y;
            ++n;
        }
        lines.push_back(sum / n);
    }
    // the frame's edges are dark too
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&img](double y) { return y < 3 || y > img.height() - 4; }),
                lines.end());
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i] - lines[i - 1], paletteSp * 2.0, 1.0) << i;
    }
    EXPECT_NEAR(lines[2], img.height() * 0.5, 1.5);

    // the user's file replaces the built-ins; all its cells can be deleted
    writeUserFile("flat only");
    std::unique_ptr<KeyEditor> fromFile = shownEditor();
    Palette* mine = fromFile->keyPalette();
    ASSERT_EQ(mine->size(), builtIn + 1);
    EXPECT_EQ(names(mine).last(), "flat only");
    EXPECT_TRUE(keySigAt(mine, builtIn)->keySigEvent().custom());
    {
        ModalScript script({ [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); } });
        EXPECT_FALSE(contextMenu(mine, 0, "Delete").contains("-Delete"));
        EXPECT_EQ(script.answered(), 1);
    }
    ASSERT_EQ(mine->size(), builtIn);
    EXPECT_NE(names(mine).first(), names(k->keyPalette()).first());
    EXPECT_TRUE(fromFile->dirty());

    // with factory settings the file is not read
    useFactorySettings = true;
    std::unique_ptr<KeyEditor> factory = shownEditor();
    EXPECT_EQ(factory->keyPalette()->size(), builtIn);
    EXPECT_FALSE(names(factory->keyPalette()).contains("flat only"));
}

TEST_F(KeyEditorWindow, DropsPlaceAccidentalsSnappedToLinesAndSpaces)
{
    std::unique_ptr<KeyEditor> k = shownEditor();
    KeyCanvas* c = k->canvas;
    const Palette* acc = k->accidentalsPalette();

    // only accidentals are taken
    {
        auto keyData = new QMimeData;
        keyData->setData("application/cantovia/symbol", k->keyPalette()->element(0)->mimeData(QPointF()));
        EXPECT_FALSE(drag(c, keyData, px(c, 3, 1)));
        auto text = new QMimeData;
        text->setText("accidentalSharp");
        EXPECT_FALSE(drag(c, text, px(c, 3, 1)));
    }
    EXPECT_TRUE(c->getAccidentals().isEmpty());
    EXPECT_EQ(c->dragElement(), nullptr);

    // dropped at a height: snapped to the line or space the table gives, x kept
    const struct {
        double y;
        double snapped;
    } heights[] = { { 1.3, 1.5 }, { 1.2, 1.0 }, { -0.6, 0.0 }, { -0.8, -0.5 }, { 3.8, 4.0 }, { 2.0, 2.0 } };
    for (const auto& h : heights) {
        c->clear();
        ASSERT_TRUE(drag(c, dragData(acc, SymId::accidentalSharp), px(c, 4.0, h.y)));
        ASSERT_EQ(c->getAccidentals().size(), 1);
        EXPECT_DOUBLE_EQ(placed(c)[0].y(), h.snapped) << h.y;
        EXPECT_NEAR(placed(c)[0].x(), 4.0, 0.05) << h.y;
        EXPECT_TRUE(c->getAccidentals()[0]->selected());
        EXPECT_EQ(c->dragElement(), nullptr);
    }
    // released by the mouse at a height: the same snapping
    for (const auto& h : heights) {
        const QPointF at = placed(c)[0];
        mouse(c, QEvent::MouseButtonPress, px(c, at.x() + 0.2, at.y() + 0.1));
        mouse(c, QEvent::MouseMove, px(c, at.x() + 1.2, h.y + 0.1));
        mouse(c, QEvent::MouseButtonRelease, px(c, at.x() + 1.2, h.y + 0.1));
        EXPECT_DOUBLE_EQ(placed(c)[0].y(), h.snapped) << h.y;
        EXPECT_NEAR(placed(c)[0].x(), at.x() + 1.0, 0.05) << h.y;
    }

    // a drag that leaves undropped takes its preview along
    ASSERT_TRUE(drag(c, dragData(acc, SymId::accidentalFlat), px(c, 6, 2), false));
    ASSERT_NE(c->dragElement(), nullptr);
    EXPECT_NEAR(c->dragElement()->pos().x() / sp(), 6.0, 0.05);
    QDragLeaveEvent leave;
    QApplication::sendEvent(c, &leave);
    EXPECT_EQ(c->dragElement(), nullptr);
    EXPECT_EQ(c->getAccidentals().size(), 1);

    // "Clear" removes all
    ASSERT_TRUE(dropAccidental(k.get(), SymId::accidentalFlat, 2, 2));
    ASSERT_EQ(c->getAccidentals().size(), 2);
    k->clearButton->click();
    EXPECT_TRUE(c->getAccidentals().isEmpty());
}

TEST_F(KeyEditorWindow, OverlappingAccidentalsTheLaterMovesDeleteTakesTheEarlier)
{
    std::unique_ptr<KeyEditor> k = shownEditor();
    KeyCanvas* c = k->canvas;
    ASSERT_TRUE(dropAccidental(k.get(), SymId::accidentalSharp, 4, 2));
    ASSERT_TRUE(dropAccidental(k.get(), SymId::accidentalFlat, 4, 2));
    const Accidental* earlier = c->getAccidentals()[0];
    const Accidental* later = c->getAccidentals()[1];
    EXPECT_FALSE(earlier->selected());

    mouse(c, QEvent::MouseButtonPress, px(c, 4.3, 1.9));
    EXPECT_TRUE(earlier->selected());
    EXPECT_TRUE(later->selected());
    mouse(c, QEvent::MouseMove, px(c, 7.3, 0.9));
    mouse(c, QEvent::MouseButtonRelease, px(c, 7.3, 0.9));
    EXPECT_NEAR(placed(c)[0].x(), 4.0, 0.05);
    EXPECT_DOUBLE_EQ(placed(c)[0].y(), 2.0);
    EXPECT_NEAR(placed(c)[1].x(), 7.0, 0.05);
    EXPECT_DOUBLE_EQ(placed(c)[1].y(), 1.0);

    // Delete, as a user presses it on the staff, removes only the earlier one
    k->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(k.get(), 10000));
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Delete);
    ASSERT_EQ(c->getAccidentals().size(), 1);
    EXPECT_EQ(c->getAccidentals()[0], later);
    EXPECT_EQ(c->getAccidentals()[0]->symbol(), SymId::accidentalFlat);
    // the one left is still selected: the next Delete takes it
    QTest::keyClick(c, Qt::Key_Delete);
    EXPECT_TRUE(c->getAccidentals().isEmpty());
    // a release after the deletion snaps nothing and does not crash
    mouse(c, QEvent::MouseButtonRelease, px(c, 7.3, 0.9));
}

TEST_F(KeyEditorWindow, AddBuildsCustomKeySignaturesFromThePlacedAccidentals)
{
    std::unique_ptr<KeyEditor> k = shownEditor();
    Palette* keys = k->keyPalette();
    const int before = keys->size();
    std::vector<const KeySig*> added;
    QObject::connect(k.get(), &KeyEditor::keySigAdded, [&added](const KeySig* ks) { added.push_back(ks); });

    // on an empty staff: a custom cell without symbols
    k->addButton->click();
    ASSERT_EQ(keys->size(), before + 1);
    EXPECT_EQ(names(keys).last(), "custom");
    EXPECT_TRUE(keySigAt(keys, before)->keySigEvent().custom());
    EXPECT_TRUE(keySigAt(keys, before)->keySigEvent().keySymbols().isEmpty());
    EXPECT_TRUE(k->dirty());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], keySigAt(keys, before));

    // three accidentals dropped at x = 5, 2 and 8: symbols at 3, 0 and 6 in that order
    ASSERT_TRUE(dropAccidental(k.get(), SymId::accidentalSharp, 5, 0));
    ASSERT_TRUE(dropAccidental(k.get(), SymId::accidentalFlat, 2, 1.5));
    ASSERT_TRUE(dropAccidental(k.get(), SymId::accidentalNatural, 8, 3));
    k->addButton->click();
    ASSERT_EQ(keys->size(), before + 2);
    const KeySigEvent& e = keySigAt(keys, before + 1)->keySigEvent();
    EXPECT_EQ(e.key(), Key::C);
    EXPECT_EQ(e.mode(), KeyMode::UNKNOWN);
    EXPECT_TRUE(e.custom());
    EXPECT_FALSE(e.forInstrumentChange());
    const struct {
        SymId sym;
        double x;
        double y;
    } expected[] = { { SymId::accidentalSharp, 3, 0 }, { SymId::accidentalFlat, 0, 1.5 }, { SymId::accidentalNatural, 6, 3 } };
    ASSERT_EQ(e.keySymbols().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.keySymbols()[i].sym, expected[i].sym) << i;
        EXPECT_NEAR(e.keySymbols()[i].spos.x(), expected[i].x, 0.05) << i;
        EXPECT_DOUBLE_EQ(e.keySymbols()[i].spos.y(), expected[i].y) << i;
    }
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[1], keySigAt(keys, before + 1));
    // the canvas keeps its accidentals for further variants
    EXPECT_EQ(k->canvas->getAccidentals().size(), 3);
}

TEST_F(KeyEditorWindow, KeysCommandKeepsOneEditorThatSavesAtExitAndTheNextStartShowsIt)
{
    QAction* keys = getAction("keys");
    ASSERT_NE(keys, nullptr);
    keys->trigger();
    KeyEditor* k = window->keyEditor();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(k));
    EXPECT_EQ(k->parentWidget(), nullptr);
    k->close();
    keys->trigger();
    EXPECT_EQ(window->keyEditor(), k);
    EXPECT_TRUE(k->isVisible());

    // not dirty: nothing written
    QDir(Cv::dataPath).removeRecursively();
    window->writeSettings();
    EXPECT_FALSE(QFileInfo::exists(paletteFile()));

    k->canvas->repaint();
    ASSERT_TRUE(dropAccidental(k, SymId::accidentalSharp, 3, 0));
    ASSERT_TRUE(dropAccidental(k, SymId::accidentalSharp, 4, 1.5));
    k->addButton->click();
    const int cells = k->keyPalette()->size();
    // the data folder made anew
    QDir(Cv::dataPath).removeRecursively();
    window->writeSettings();
    ASSERT_TRUE(QFileInfo::exists(paletteFile()));

    std::unique_ptr<KeyEditor> next = shownEditor();
    ASSERT_EQ(next->keyPalette()->size(), cells);
    const KeySigEvent& e = keySigAt(next->keyPalette(), cells - 1)->keySigEvent();
    EXPECT_TRUE(e.custom());
    ASSERT_EQ(e.keySymbols().size(), 2);
    EXPECT_EQ(e.keySymbols()[1].sym, SymId::accidentalSharp);
    EXPECT_NEAR(e.keySymbols()[1].spos.x(), 1.0, 0.05);
    EXPECT_DOUBLE_EQ(e.keySymbols()[1].spos.y(), 1.5);
}

TEST_F(KeyEditorWindow, MasterPaletteSavesOnCloseAndFactorySettingsKeepTheUsersFile)
{
    window->showMasterPalette("Key Signatures");
    MasterPalette* mp = window->masterPalette();
    ASSERT_NE(mp, nullptr);
    KeyEditor* k = mp->keyEditor();
    k->addButton->click();
    ASSERT_TRUE(k->dirty());
    mp->close();
    ASSERT_TRUE(QFileInfo::exists(paletteFile()));
    {
        Palette p;
        ASSERT_TRUE(p.read(Cv::dataPath + "/keysigs"));
        EXPECT_EQ(names(&p).last(), "custom");
    }

    // a run with factory settings neither reads nor overwrites the user's file
    writeUserFile("the user's own");
    const QByteArray kept = readBytes(paletteFile());
    useFactorySettings = true;
    std::unique_ptr<KeyEditor> factory = shownEditor();
    factory->addButton->click();
    ASSERT_TRUE(factory->dirty());
    factory->save();
    EXPECT_EQ(readBytes(paletteFile()), kept);
    // without a file, such a run writes one
    QFile::remove(paletteFile());
    std::unique_ptr<KeyEditor> fresh = shownEditor();
    fresh->addButton->click();
    fresh->save();
    EXPECT_TRUE(QFileInfo::exists(paletteFile()));
}

TEST_F(KeyEditorWindow, KeyRoadFromTheDockToMeasureTenSavedAndReopened)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    const QModelIndex palette = paletteNamed("Key Signatures");
    ASSERT_TRUE(palette.isValid());
    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    const QModelIndex userKeys = user->index(palette.row(), 0);
    const int cellsBefore = user->rowCount(userKeys);

    shown()->setData(palette, true, PaletteTreeModel::PaletteExpandedRole);
    // the list brings the expanded palette into view first
    EXPECT_TRUE(QTest::qWaitFor([&]() { return palettesStill(); }, 5000));
    QTest::qWait(300);
    QMetaObject::invokeMethod(tree, "positionViewAtIndex", Q_ARG(int, palette.row()), Q_ARG(int, 2));
    QTest::qWait(50);
    ASSERT_NE(click("paletteMoreButton:Key Signatures"), nullptr);
    QQuickItem* button = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (button = anywhere("elementEditorButton")) && button->isVisible(); }, 5000));
    EXPECT_EQ(button->property("text").toString(), "Create Key Signature");
    ASSERT_NE(clickAnywhere("elementEditorButton"), nullptr);
    KeyEditor* k = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() {
        const QList<KeyEditor*> all = window->findChildren<KeyEditor*>();
        k = all.isEmpty() ? nullptr : all.first();
        return k && k->isVisible();
    }, 5000));
    EXPECT_FALSE(k->keyPaletteShown());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
    k->canvas->repaint();

    // two sharps on F and C
    ASSERT_TRUE(dropAccidental(k, SymId::accidentalSharp, 3, 0));
    ASSERT_TRUE(dropAccidental(k, SymId::accidentalSharp, 4.2, 1.5));
    k->addButton->click();
    ASSERT_EQ(user->rowCount(userKeys), cellsBefore + 1);
    const QModelIndex cell = user->index(cellsBefore, 0, userKeys);
    const QVariantMap data = cell.data(PaletteTreeModel::MimeDataRole).toMap();
    const std::shared_ptr<PaletteCell> added =
        PaletteCell::readElementMimeData(data.value(PaletteTreeModel::symbolMimeType).toByteArray());
    ASSERT_TRUE(added && added->element && added->element->type() == ElementType::KEY_SIG);
    // the element editor's own instance never saves
    QPointer<KeyEditor> gone(k);
    k->close();
    EXPECT_TRUE(QTest::qWaitFor([&]() { return gone.isNull(); }, 2000));
    EXPECT_FALSE(QFileInfo::exists(paletteFile()));

    // applied to measure 10 of the laid-out score: one undo step
    selectRange(10, 10, 0, 1);
    const int undoBefore = score->undoStack()->doneCount();
    ASSERT_TRUE(Palette::applyPaletteElement(added->element, Qt::NoModifier));
    EXPECT_EQ(score->undoStack()->doneCount(), undoBefore + 1);
    const auto customAt10 = [this](Score* s, int staff) -> const KeySig* {
        Segment* seg = measure(10, s)->findSegment(SegmentType::KeySig, measure(10, s)->tick());
        auto ks = seg ? static_cast<const KeySig*>(seg->element(staff * 4)) : nullptr;
        return ks && ks->keySigEvent().custom() ? ks : nullptr;
    };
    for (int staff : { 0, 1 }) {
        const KeySig* ks = customAt10(score, staff);
        ASSERT_NE(ks, nullptr) << staff;
        const QList<KeySym>& syms = ks->keySigEvent().keySymbols();
        ASSERT_EQ(syms.size(), 2);
        // drawn: each sharp where its staff position puts it on the page
        const double ssp = ks->spatium();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(syms[i].sym, SymId::accidentalSharp);
            EXPECT_NEAR(syms[i].pos.x(), syms[i].spos.x() * ssp, 1e-6);
            EXPECT_NEAR(syms[i].pos.y(), syms[i].spos.y() * ssp, 1e-6);
        }
        EXPECT_NEAR(syms[1].spos.x() - syms[0].spos.x(), 1.2, 0.05);
        EXPECT_DOUBLE_EQ(syms[1].spos.y(), 1.5);
        EXPECT_GT(ks->bbox().width(), ssp);
        // the measure's first chord stands right of the key signature
        const double keyRight = ks->canvasBoundingRect().right();
        EXPECT_GT(cr(10, 0, staff)->canvasPos().x(), keyRight);
    }
    EXPECT_EQ(customAt10(score, 0)->keySigEvent().keySymbols()[1].pos.y() / customAt10(score, 0)->spatium(), 1.5);

    getAction("undo")->trigger();
    EXPECT_EQ(customAt10(score, 0), nullptr);
    getAction("redo")->trigger();
    ASSERT_NE(customAt10(score, 0), nullptr);

    MasterScore* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    reopened->doLayout();
    for (int staff : { 0, 1 }) {
        const KeySig* ks = customAt10(reopened, staff);
        ASSERT_NE(ks, nullptr) << staff;
        ASSERT_EQ(ks->keySigEvent().keySymbols().size(), 2);
        EXPECT_DOUBLE_EQ(ks->keySigEvent().keySymbols()[1].spos.y(), 1.5);
    }
}

}  // namespace tst_keyeditor
