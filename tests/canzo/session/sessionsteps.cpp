/*
 * The moves a session's script is made of: keys, clicks in the score, menus, the palette, dialogs
 * and tabs, each followed by the events it causes. They start from the program's global window and
 * ask it anew for the current score and view, so they act on whichever tab is in front. Work in
 * modal dialogs first tells the session to leave them to the script. Work in the palette waits
 * until the item rests, gives the palette the keyboard and then clicks. Many helpers record a test
 * failure themselves and return null or false, so a script can go on or stop.
 */
#include "sessionsteps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QQuickItem>
#include <QStatusBar>
#include <QGroupBox>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

#include "appglobals.h"
#include "bandscores.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "instruments/instrumentswidget.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "instruments/instrumenttemplate.h"
#include "newscore/newwizard.h"
#include "newscore/newwizardinfopage.h"
#include "newscore/newwizardinstrumentspage.h"
#include "newscore/newwizardkeysigpage.h"
#include "newscore/newwizardtemplatepage.h"
#include "newscore/newwizardtimesigpage.h"
#include "newscore/templatebrowser.h"
#include "newscore/templateitem.h"
#include "newscore/timesigwizard.h"
#include "newscore/titlewizard.h"
#include "notes/note.h"
#include "palette/palettelistview.h"
#include "palette/palettewidget.h"
#include "qml/cvquickview.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "cvtabbar.h"
#include "scoretab.h"
#include "session.h"
#include "workspace/workspace.h"
#include "xtestinput.h"
#include "shortcut.h"
#include "model/staff.h"
#include "model/page.h"
#include "model/system.h"
#include "timeline/tdockwidget.h"
#include "timeline/timeline.h"
#include "windowtest.h"

namespace CvTest {

Cv::Cantovia* window()
{
    return Cv::canzo;
}

Cv::MasterScore* score()
{
    // Null without a window or a current score; a part in front leads to the master score it
    // belongs to.
    return Cv::canzo ? Cv::canzo->currentScore() ? Cv::canzo->currentScore()->masterScore() : nullptr : nullptr;
}

Cv::ScoreView* view()
{
    return Cv::canzo ? Cv::canzo->currentScoreView() : nullptr;
}

// Sends the action's first shortcut as a user would and falls back to triggering it in two cases:
// it has no shortcut, or the window was not active. A shortcut an active window does not take is
// only printed, so the test sees the command missing.
void press(const char* action)
{
    QAction* a = Cv::getAction(action);
    if (!a) {
        ADD_FAILURE() << "no action " << action;
        return;
    }
    const QList<QKeySequence> keys = a->shortcuts();
    if (keys.isEmpty()) {
        a->trigger();
        QCoreApplication::processEvents();
        return;
    }
    // A window that has not yet got its activation back from a dialog just
    // closed (the X server tells late when loaded) takes no shortcut: the
    // user then picks the command from the menu.
    bool fired = false;
    const QMetaObject::Connection c = QObject::connect(a, &QAction::triggered, [&fired]() { fired = true; });
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    // Asked before the key and again after it: the window must have been active both times for the
    // key to count as fairly delivered.
    bool active = QApplication::activeWindow() == window();
    QTest::keySequence(target, keys.first());
    QCoreApplication::processEvents();
    active = active && QApplication::activeWindow() == window();
    if (!fired && active) {
        const QWidget* f = QApplication::focusWidget();
        std::printf("[session] \"%s\" not taken: the keys went to %s \"%s\"\n", action,
                    f ? f->metaObject()->className() : "no widget", f ? qPrintable(f->objectName()) : "");
        std::fflush(stdout);
    }
    if (!fired && !active) {
        const QWidget* w = QApplication::activeWindow();
        std::printf("[session] \"%s\" not taken (active window %s, key sent to %s), chosen from the menu\n",
                    action, w ? w->metaObject()->className() : "none", target->metaObject()->className());
        std::fflush(stdout);
        a->trigger();
        QCoreApplication::processEvents();
    }
    // The connected function refers to a local variable, so it must not outlive this call.
    QObject::disconnect(c);
}

QAction* menuEntry(const QString& menu, const char* action)
{
    QAction* a = Cv::getAction(action);
    // Looks at the direct entries of the menu bar's menus, found by object name; an action inside
    // a submenu is not found.
    for (QAction* m : window()->menuBar()->actions()) {
        if (a && m->menu() && m->menu()->objectName() == menu && m->menu()->actions().contains(a)) {
            return a;
        }
    }
    return nullptr;
}

void focusView()
{
    window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window(), 10000));
    if (view()) {
        view()->setFocus(Qt::OtherFocusReason);
    }
    QCoreApplication::processEvents();
}

void typeKeys(const QString& text)
{
    for (const QChar c : text) {
        // Sought again for each character, since a key can move the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        QTest::keyClick(target, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

void key(int k, Qt::KeyboardModifiers m)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    QTest::keyClick(target, Qt::Key(k), m);
    QCoreApplication::processEvents();
}

// Opens a modal widget and has the steps answer what appears, in turn; true when all steps were
// used.
bool withModal(Session& s, const std::function<void()>& open, std::vector<ModalScript::Step> steps,
               const std::function<bool(QWidget*)>& others)
{
    // Counted before the steps are moved away.
    const size_t n = steps.size();
    ModalScript script(std::move(steps));
    script.setIgnored([others](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        // Tours stay with the session's own watcher, which answers them even while the script
        // answers the rest.
        return (box && box->windowTitle() == "Tour") || (others && others(w));
    });
    // Set before open(), which may not return until the dialog is closed; otherwise the watcher
    // would reject the dialog as unexpected.
    s.setScriptAnswers(true);
    open();
    waitFor([&script, n]() { return size_t(script.answered()) == n; }, 60000);
    s.setScriptAnswers(false);
    EXPECT_EQ(script.unexpected(), 0) << qPrintable(script.unexpectedNames().join('\n'));
    return size_t(script.answered()) == n;
}

// Counts from 1: measure(3) goes two steps on from the first. Past the end it gives null.
Cv::Measure* measure(int n, Cv::Score* s)
{
    Cv::Measure* m = (s ? s : score())->firstMeasure();
    for (int i = 1; i < n && m; ++i) {
        m = m->nextMeasure();
    }
    return m;
}

std::vector<Cv::Element*> chordRests(int n, int staff, Cv::Score* s)
{
    std::vector<Cv::Element*> l;
    Cv::Measure* m = measure(n, s);
    for (Cv::Segment* seg = m ? m->first(Cv::SegmentType::ChordRest) : nullptr; seg;
         seg = seg->next(Cv::SegmentType::ChordRest)) {
        // The track of the staff's first voice. Segments where that voice has nothing are skipped,
        // so the list's index counts the voice's own chords and rests.
        if (Cv::Element* e = seg->element(staff * Cv::VOICES)) {
            l.push_back(e);
        }
    }
    return l;
}

Cv::Chord* chord(int n, int b, int staff, Cv::Score* s)
{
    const std::vector<Cv::Element*> l = chordRests(n, staff, s);
    // b counts from 0 and includes rests: in a measure of note, note, rest, note, b = 2 gives null
    // and b = 3 the last chord.
    if (b < 0 || size_t(b) >= l.size() || l[size_t(b)]->type() != Cv::ElementType::CHORD) {
        return nullptr;
    }
    return static_cast<Cv::Chord*>(l[size_t(b)]);
}

QPoint onView(const Cv::Element* e)
{
    const QRectF r = e->canvasBoundingRect();
    return view()->toPhysical(r.center()).toPoint();
}

void click(const Cv::Element* e, Qt::KeyboardModifiers m)
{
    if (!e) {
        ADD_FAILURE() << "nothing to click";
        return;
    }
    // The element is brought into the view and the events are handled before onView() maps it; the
    // other way round the click would use the old position.
    view()->adjustCanvasPosition(e, false);
    QCoreApplication::processEvents();
    QTest::mouseClick(view(), Qt::LeftButton, m, onView(e));
    QCoreApplication::processEvents();
}

// Gives a null point, with a failure recorded, when nothing suits; clickMeasure() tests for it.
QPoint emptyPlace(int n, int staff)
{
    Cv::Measure* ms = measure(n);
    if (!ms) {
        ADD_FAILURE() << "no measure " << n;
        return QPoint();
    }
    view()->adjustCanvasPosition(ms, false);
    QCoreApplication::processEvents();
    // a place between the top two staff lines where no element lies
    const Cv::System* system = ms->system();
    // Half a staff space below the top line, in canvas coordinates, for which the page's own
    // offset is added.
    const double y = system->staffCanvasYpage(staff) + system->page()->pos().y() + ms->spatium() * 0.5;
    // Tries from 95 percent of the measure's width down to 5 percent, in steps of 5.
    for (int i = 19; i > 0; --i) {
        const QPoint p = view()->toPhysical(QPointF(ms->canvasPos().x() + ms->width() * i / 20.0, y)).toPoint();
        Cv::Element* e = view()->elementNear(view()->toLogical(p));
        // Staff lines and the measure itself may lie there: clicking them selects no note or sign.
        if (!e || e->type() == Cv::ElementType::STAFF_LINES || e->type() == Cv::ElementType::MEASURE) {
            return p;
        }
    }
    ADD_FAILURE() << "no empty place in measure " << n;
    return QPoint();
}

void clickMeasure(int n, int staff, Qt::KeyboardModifiers m)
{
    const QPoint at = emptyPlace(n, staff);
    ASSERT_FALSE(at.isNull());
    QTest::mouseClick(view(), Qt::LeftButton, m, at);
    QCoreApplication::processEvents();
}

// Right-clicks the view at p as the window system delivers it (press, the
// context menu, release); `act` gets the menu that opens and closes it.
void rightClick(const QPoint& p, const std::function<void(QMenu*)>& act)
{
    // Set before act() runs, so that a poll during act() does not hand it the menu a second time.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || seen) {
            return;
        }
        seen = true;
        act(menu);
        if (menu->isVisible()) {
            menu->close();
        }
    });
    // Running before the press, because the menu may hold the program in a loop of its own until
    // it closes.
    poll.start(20);
    QWindow* w = window()->windowHandle();
    // The events go to the native window, not to the view, so the point is carried over through
    // screen coordinates.
    const QPoint at = w->mapFromGlobal(view()->mapToGlobal(p));
    QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    // Waits until the menu was seen and has gone again, so the next step does not find a popup on
    // top.
    waitFor([&seen]() { return seen && !QApplication::activePopupWidget(); }, 5000);
    EXPECT_TRUE(seen) << "no menu opened";
}

bool chooseFromMenu(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        // The text must match in full, with the '&' of a mnemonic if the entry has one; disabled
        // or hidden entries do not count.
        if (a->text() == text && a->isEnabled() && a->isVisible()) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
            return true;
        }
    }
    ADD_FAILURE() << "no entry " << qPrintable(text);
    return false;
}

bool waitFor(const std::function<bool()>& condition, int ms)
{
    return QTest::qWaitFor(condition, ms);
}

CanvasLook lookAtCanvas(Session& s, const QString& name)
{
    CanvasLook look;
    QTest::qWait(100);
    const QImage screen = onScreen(view());
    const QImage full = painted(view());
    s.shot(name, screen);
    look.staffLines = staffLineRows(screen);
    look.stale = differingShare(screen, full);
    // Above two percent the screen lags behind a full paint: 9600 pixels of 800 by 600. The full
    // paint is then saved too, for comparison.
    if (look.stale > 0.02) {
        s.shot(name + "-painted", full);
    }
    return look;
}

namespace {

Cv::CvQuickView* paletteView()
{
    Cv::PaletteWidget* w = window()->paletteWidget();
    return w ? w->getView() : nullptr;
}

// Searches the item and its descendants depth first; a null item gives null.
QQuickItem* findItem(QQuickItem* i, const QString& name)
{
    if (!i || i->objectName() == name) {
        return i;
    }
    for (QQuickItem* c : i->childItems()) {
        if (QQuickItem* f = findItem(c, name)) {
            return f;
        }
    }
    return nullptr;
}

QPoint middle(QQuickItem* i)
{
    // Scene coordinates are the view's own, so the point can be clicked in the view directly.
    return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
}

}  // namespace

// The main window takes the keyboard back from the palette through a
// container window of its own, deleted once done.
bool handingFocusBack()
{
    for (QWidget* w : window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Known by its class name, as Qt does not publish the class behind
        // createWindowContainer().
        if (w->inherits("QWindowContainer")) {
            return true;
        }
    }
    return false;
}

// A click activates the window it lands in, as a window manager makes it:
// the palette's view is active once it still is after the main window's
// focus changes are in.
void activatePalette()
{
    Cv::CvQuickView* pv = paletteView();
    // The keyboard can be taken back right after it was given, so the state is checked again after
    // a pause, and the whole attempt is made up to five times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        waitFor([]() { return !handingFocusBack(); }, 10000);
        pv->requestActivate();
        waitFor([pv]() { return QGuiApplication::focusWindow() == pv; }, 5000);
        QGuiApplication::sync();
        QTest::qWait(50);
        if (QGuiApplication::focusWindow() == pv && !handingFocusBack()) {
            return;
        }
    }
    ADD_FAILURE() << "the palette does not keep the keyboard";
}

QQuickItem* paletteItem(const QString& objectName)
{
    // Looked up from the root each time; the palette may rebuild its items, so callers fetch them
    // again after events have run.
    Cv::CvQuickView* v = paletteView();
    return v ? findItem(v->contentItem(), objectName) : nullptr;
}

namespace {

// Whether an item's middle shows through every item around it that clips:
// a palette's grid grows out of its header, and until it has grown the
// cells past its lower edge are cut off, a click there going to what lies
// beneath.
bool middleShown(QQuickItem* i)
{
    const QPointF at = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
    for (QQuickItem* p = i->parentItem(); p; p = p->parentItem()) {
        // The same scene point is tested in each clipping ancestor; a single one that leaves it
        // out hides it.
        if (p->clip() && !p->contains(p->mapFromScene(at))) {
            return false;
        }
    }
    return true;
}

// The palette item once its row stopped sliding into place and its middle
// shows, or null.
QQuickItem* restingPaletteItem(const QString& objectName)
{
    // Three waits in turn: the item exists with a width, it stays in place, and no ancestor cuts
    // it off.
    QQuickItem* i = nullptr;
    if (!waitFor([&]() { return (i = paletteItem(objectName)) && i->isVisible() && i->width() > 0; })) {
        ADD_FAILURE() << "no palette item " << qPrintable(objectName);
        return nullptr;
    }
    QPoint at = middle(i);
    // Compares the middle with the one read 50 ms earlier until both agree. After 3 seconds it
    // goes on regardless; the check that follows decides.
    waitFor([&]() {
        QTest::qWait(50);
        i = paletteItem(objectName);
        const bool still = i && middle(i) == at;
        at = i ? middle(i) : QPoint();
        return still;
    }, 3000);
    if (!waitFor([&]() { return (i = paletteItem(objectName)) && middleShown(i); })) {
        ADD_FAILURE() << "the palette item " << qPrintable(objectName) << " stays cut off";
        return nullptr;
    }
    return i;
}

}  // namespace

bool clickPaletteItem(const QString& objectName)
{
    if (!restingPaletteItem(objectName)) {
        return false;
    }
    Cv::CvQuickView* pv = paletteView();
    activatePalette();
    // Fetched again, because taking the keyboard ran events in which the item may have been
    // replaced.
    QQuickItem* i = paletteItem(objectName);
    QTest::mouseClick(pv, Qt::LeftButton, Qt::NoModifier, middle(i));
    QCoreApplication::processEvents();
    return true;
}

// Two rounds: the first lets a change of focus begin and waits until its container window is gone,
// the second takes in the events that its end produces.
void settleFocus()
{
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    waitFor([]() { return !handingFocusBack(); }, 10000);
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

bool clickPaletteItemAsX(const QString& objectName)
{
    QQuickItem* i = restingPaletteItem(objectName);
    if (!i) {
        return false;
    }
    Cv::CvQuickView* pv = paletteView();
    // Asks for the activation and clicks without waiting for it, unlike clickPaletteItem(), as a
    // click on a real desktop brings both together. The focus settles afterwards.
    if (QGuiApplication::focusWindow() != pv) {
        pv->requestActivate();
    }
    QTest::mouseClick(pv, Qt::LeftButton, Qt::NoModifier, middle(i));
    settleFocus();
    return true;
}

void clickAsX(const Cv::Element* e, Qt::KeyboardModifiers m)
{
    if (!e) {
        ADD_FAILURE() << "nothing to click";
        return;
    }
    view()->adjustCanvasPosition(e, false);
    QCoreApplication::processEvents();
    // The same order for the score: activation is requested, not awaited, and the click follows at
    // once.
    if (QGuiApplication::focusWindow() != window()->windowHandle()) {
        window()->windowHandle()->requestActivate();
    }
    QTest::mouseClick(view(), Qt::LeftButton, m, onView(e));
    settleFocus();
}

// True means that the release was sent, not that the score accepted what was dropped.
bool dragPaletteCell(const QString& objectName, const QPoint& to)
{
    QQuickItem* cell = nullptr;
    if (!waitFor([&]() { return (cell = paletteItem(objectName)) && cell->isVisible() && cell->width() > 0; })) {
        ADD_FAILURE() << "no palette cell " << qPrintable(objectName);
        return false;
    }
    Cv::CvQuickView* pv = paletteView();
    activatePalette();
    cell = paletteItem(objectName);
    QWindow* target = window()->windowHandle();
    const QPoint targetPos = target->mapFromGlobal(view()->mapToGlobal(to));
    const QPoint from = middle(cell);
    // the drag runs a loop of its own once it starts, from inside one of
    // the moves: every step after the press is a timer of its own, set up
    // front, so that the steps after it run in that loop
    bool dropped = false;
    // The timers belong to this object. If the wait below gives up, it goes with the function and
    // takes the remaining steps along, which refer to local variables. Declared after dropped, it
    // is also destroyed before it.
    QObject guard;
    // 21 steps 40 ms apart, the last after 840 ms.
    for (int tick = 1; tick <= 21; ++tick) {
        QTimer::singleShot(40 * tick, &guard, [&, tick]() {
            // Steps 1 to 10 move away from the cell by up to 40 pixels right and 10 down. Steps 11
            // to 20 approach the target from 54 pixels to its left, and step 21 releases there.
            if (tick <= 10) {
                // past the drag distance inside the palette
                QTest::mouseMove(pv, from + QPoint(tick * 4, tick));
            } else if (tick <= 20) {
                // onto the score, from the left
                QTest::mouseMove(target, targetPos - QPoint((20 - tick) * 6, 0));
            } else {
                QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, targetPos);
                dropped = true;
            }
        });
    }
    QTest::mousePress(pv, Qt::LeftButton, Qt::NoModifier, from);
    waitFor([&]() { return dropped; }, 5000);
    QTest::qWait(200);
    return dropped;
}

std::function<void(QWidget*)> newScoreWizardAnswer(const NewScore& spec)
{
    // Keeps its own copy of the description, so it can be called after the caller's is gone.
    return [spec](QWidget* d) {
        auto w = qobject_cast<Cv::NewWizard*>(d);
        ASSERT_NE(w, nullptr) << d->metaObject()->className();
        const auto next = [w]() { QTest::mouseClick(w->button(QWizard::NextButton), Qt::LeftButton); };
        Cv::TitleWizard* tw = w->infoPage()->titleWizard();
        tw->title->clear();
        QTest::keyClicks(tw->title, spec.title);
        if (!spec.composer.isEmpty()) {
            tw->composer->clear();
            QTest::keyClicks(tw->composer, spec.composer);
        }
        next();
        QTreeWidget* tree = w->templatePage()->templateBrowser()->templateTree;
        for (QTreeWidgetItemIterator i(tree); *i; ++i) {
            // The flag is tested before the cast, so only rows that can be selected are read as
            // templates.
            if (((*i)->flags() & Qt::ItemIsSelectable)
                && static_cast<Cv::TemplateItem*>(*i)->info().completeBaseName() == spec.templateName) {
                tree->setCurrentItem(*i);
            }
        }
        next();
        // The blank template is the one for which the wizard asks for instruments; with another
        // the next page is the key signature.
        if (spec.templateName == "00-Blank") {
            ASSERT_EQ(w->currentId(), Cv::NewWizard::Instruments);
            Cv::InstrumentsWidget* iw = w->instrumentsPage()->instrumentsWidget();
            iw->instrumentGenreFilter->setCurrentIndex(0);
            for (const QString& id : spec.instruments) {
                // One instrument is selected at a time, so each press of the add button adds one,
                // in the order asked for.
                iw->instrumentList->clearSelection();
                for (QTreeWidgetItemIterator i(iw->instrumentList); *i; ++i) {
                    auto item = static_cast<Cv::InstrumentTemplateListItem*>(*i);
                    // Rows without a template, such as headings, are passed over.
                    if (item->instrumentTemplate() && item->instrumentTemplate()->id == id) {
                        item->setSelected(true);
                        break;
                    }
                }
                QTest::mouseClick(iw->addButton, Qt::LeftButton);
            }
            next();
        }
        ASSERT_EQ(w->currentId(), Cv::NewWizard::Keysig);
        Cv::PaletteListView* keys = w->keysigPage()->paletteView();
        for (int row = 0; row < keys->model()->rowCount(keys->rootIndex()); ++row) {
            const QModelIndex i = keys->model()->index(row, 0, keys->rootIndex());
            // The tool tip needs only to begin with the key; if several rows match, the last one
            // stays current.
            if (i.data(Qt::ToolTipRole).toString().startsWith(spec.key)) {
                keys->setCurrentIndex(i);
            }
        }
        next();
        Cv::TimesigWizard* t = w->timesigPage()->timesigWizard();
        t->tsFraction->setChecked(true);
        t->timesigZ->setValue(spec.beats);
        t->timesigN->setCurrentText(QString::number(spec.beatType));
        t->measureCount->setValue(spec.measures);
        // Unchecked without pickup beats. The pickup's lower number is the time signature's own: 1
        // beat in 3/4 gives a pickup of 1/4.
        t->pickupMeasure->setChecked(spec.pickupBeats > 0);
        if (spec.pickupBeats > 0) {
            t->pickupTimesigZ->setValue(spec.pickupBeats);
            t->pickupTimesigN->setCurrentText(QString::number(spec.beatType));
        }
        if (spec.finishWithReturn) {
            // A key sent through the X server goes to whatever has the keyboard, so the wizard
            // must be active first.
            ASSERT_TRUE(waitFor([w]() { return QApplication::activeWindow() == w; })) << "the wizard is not active";
            XTestInput x;
            ASSERT_TRUE(x.available()) << "no X test extension";
            x.key(Qt::Key_Return);
            EXPECT_TRUE(waitFor([w]() { return !w->isVisible(); }, 5000)) << "Return did not finish the wizard";
            return;
        }
        QTest::mouseClick(w->button(QWizard::FinishButton), Qt::LeftButton);
    };
}

bool newScoreFromWizard(Session& s, const NewScore& spec)
{
    // The single step expects the wizard to be the first modal widget that opens; true when it was
    // answered.
    return withModal(s, []() { press("file-new"); }, { newScoreWizardAnswer(spec) });
}

namespace {

void openPaletteGrids(QQuickItem* i, QStringList* names)
{
    if (!i) {
        return;
    }
    // A closed palette's grid is hidden or has no height. The name is what follows the prefix:
    // paletteGrid:Clefs gives Clefs.
    if (i->objectName().startsWith("paletteGrid:") && i->isVisible() && i->height() > 0) {
        *names << i->objectName().mid(int(qstrlen("paletteGrid:")));
    }
    for (QQuickItem* c : i->childItems()) {
        openPaletteGrids(c, names);
    }
}

}  // namespace

bool paletteOpen(const QString& name)
{
    QQuickItem* cells = paletteItem("paletteGrid:" + name);
    return cells && cells->isVisible() && cells->height() > 0;
}

bool expandPalette(const QString& name)
{
    // The names are gathered before the first click, because closing a palette changes the item
    // tree being walked.
    QStringList open;
    Cv::CvQuickView* v = paletteView();
    openPaletteGrids(v ? v->contentItem() : nullptr, &open);
    for (const QString& other : open) {
        if (other != name) {
            clickPaletteItem("paletteExpandButton:" + other);
            waitFor([other]() { return !paletteOpen(other); });
        }
    }
    if (paletteOpen(name)) {
        return true;
    }
    // The button toggles, so it is clicked only when the palette is still closed.
    return clickPaletteItem("paletteExpandButton:" + name) && waitFor([&name]() { return paletteOpen(name); });
}

Cv::InspectorBase* inspectorPanel()
{
    Cv::Inspector* dock = window()->inspector();
    if (!dock || !dock->isVisible()) {
        QAction* a = Cv::getAction("inspector");
        // trigger() flips a checkable action, so it is unchecked first and ends up checked even if
        // it had been out of step with the dock.
        a->setChecked(false);
        a->trigger();
        QCoreApplication::processEvents();
        dock = window()->inspector();
    }
    if (!dock || !waitFor([dock]() { return dock->isVisible(); })) {
        ADD_FAILURE() << "no inspector";
        return nullptr;
    }
    return dock->currentPanel();
}

bool pickItem(QComboBox* box, const QString& text)
{
    // The text must be in the box before the list is opened; otherwise nothing is clicked.
    const int i = box->findText(text);
    if (i < 0) {
        ADD_FAILURE() << "no item " << qPrintable(text);
        return false;
    }
    // Opens the list as a user does; its view can be asked for beforehand, but has its places once
    // it shows.
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    if (!waitFor([list]() { return list->isVisible(); })) {
        ADD_FAILURE() << "the list of " << qPrintable(box->accessibleName()) << " does not open";
        return false;
    }
    const QModelIndex index = box->model()->index(i, box->modelColumn(), box->rootModelIndex());
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    // a release picks the item under the pointer, once the list takes
    // releases (not right after the press that opened it)
    QTest::mouseMove(list->viewport(), at);
    // A click that comes too early is ignored by the list, so it is repeated every 50 ms until the
    // list closes.
    const bool closed = waitFor([list, at]() {
        if (list->isVisible()) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::qWait(50);
        }
        return !list->isVisible();
    }, 3000);
    if (!closed) {
        // an item that cannot be picked leaves the list open
        box->hidePopup();
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

void clickButton(QAbstractButton* b)
{
    // Near the left edge, where check boxes and radio buttons have their indicator; their free
    // space to the right takes no click. A button 4 pixels wide is clicked at 2.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(qMin(6, b->width() / 2), b->height() / 2));
    QCoreApplication::processEvents();
}

QString statusText()
{
    QStatusBar* bar = window()->statusBar();
    auto label = bar->findChild<QLabel*>("accessibility-info");
    // An empty string when the label does not exist.
    return label ? label->text() : QString();
}

double previewLevel(Cv::Note* n, int quietMs)
{
    // what sounded before dies away first
    QTest::qWait(quietMs);
    // Recording begins before the click, so the note's start is on it.
    MonitorRecording sound;
    EXPECT_TRUE(sound.started()) << "parec did not start";
    click(n);
    QTest::qWait(700);
    // The level is computed from the samples that stop() takes over, so it must come first.
    sound.stop();
    key(Qt::Key_Escape);
    const double level = sound.soundingLevel();
    std::printf("[session] a clicked note: level %.1f at the first click\n", level);
    return level;
}

void showTab(const QString& fileName)
{
    QTabBar* bar = window()->scoreTab1()->getTab();
    // The tabs are taken to stand in the order of the window's scores, so a score's index is also
    // its tab's.
    for (int i = 0; i < window()->scores().size(); ++i) {
        if (window()->scores().at(i)->fileInfo().fileName() == fileName) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            EXPECT_TRUE(waitFor([fileName]() { return score() && score()->fileInfo().fileName() == fileName; }))
                << "no tab for " << qPrintable(fileName);
            return;
        }
    }
    ADD_FAILURE() << "no score " << qPrintable(fileName);
}

QStringList tabTexts()
{
    QStringList texts;
    const QTabBar* bar = window()->scoreTab1()->getTab();
    for (int i = 0; i < bar->count(); ++i) {
        texts << bar->tabText(i);
    }
    return texts;
}

bool clickTab(XTestInput& x, int index)
{
    QTabBar* bar = window()->scoreTab1()->getTab();
    // Gives null for an index out of range, which is reported below like a missing tab.
    Cv::MasterScore* wanted = window()->scores().value(index);
    if (!wanted || index >= bar->count()) {
        ADD_FAILURE() << "no tab " << index;
        return false;
    }
    x.click(bar->mapToGlobal(bar->tabRect(index).center()));
    // Waits for score and view both, so that the next step does not act on the view of the tab
    // before.
    return waitFor([wanted]() { return score() == wanted && view() && view()->score()->masterScore() == wanted; });
}

// On success the session goes on leaving modal widgets to the script; the caller turns that off
// when done with the dialog.
QDialog* openPreferences(Session& s)
{
    focusView();
    QAction* preferences = Cv::Workspace::findActionFromString("preference-dialog");
    EXPECT_NE(preferences, nullptr);
    if (!preferences) {
        return nullptr;
    }
    // Set before the dialog opens, or the watcher would find it and reject it.
    s.setScriptAnswers(true);
    preferences->trigger();
    QDialog* dialog = nullptr;
    EXPECT_TRUE(waitFor([&dialog]() {
        dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible() && dialog->inherits("Cv::PreferenceDialog");
    }));
    if (!dialog) {
        // Nothing opened, so the watcher takes over again.
        s.setScriptAnswers(false);
    }
    return dialog;
}

QString bandScoreFile(int staves, int measures)
{
    const QString band = qEnvironmentVariable("HOME") + "/band.cvcx";
    // Returns the path once the file is written, and an empty string if it could not be.
    return writeText(band, bandScoreXml(staves, measures, false)) ? band : QString();
}

bool openImported(Session& s, const QString& path)
{
    focusView();
    const auto typeface = [](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << w->metaObject()->className();
        EXPECT_TRUE(box->text().contains("typeface")) << qPrintable(box->text());
        // Accepts the default answer, or the first button where the box names none.
        QTest::mouseClick(box->defaultButton() ? box->defaultButton() : box->buttons().first(), Qt::LeftButton);
    };
    // Two modal widgets in a fixed order: the file dialog, then the question about the typeface.
    // Without the question the second step stays unused and the result is false.
    return withModal(s, []() { press("file-open"); }, { chooseFiles({ path }), typeface });
}

Cv::Timeline* showTimeline()
{
    focusView();
    // The command toggles, so the timeline must be hidden beforehand; a visible one would be
    // closed and null returned after the wait.
    press("toggle-timeline");
    Cv::TDockWidget* dock = window()->timelineDock();
    if (!dock || !waitFor([dock]() { return dock->isVisible(); })) {
        return nullptr;
    }
    return window()->timeline();
}

}  // namespace CvTest
