/*
 * Loads guided tours from XML files and shows each as a chain of message boxes over a shaded
 * window. A tour starts from an event seen by the filter, from a direct call, or after a command;
 * these paths meet in startTour(), which asks tourToShow() for permission, runs displayTour()
 * until the last box closes and marks the tour completed. The tours and the lookup tables are
 * static and shared by the handlers, while the state of a running tour belongs to one handler.
 * Completion is kept in memory until writeCompletedTours() saves it.
 */
#include "tourhandler.h"

#include <utility>
#include <QAbstractButton>
#include <QPushButton>
#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QTimer>

#include "appglobals.h"
#include "core/canzo.h"
#include "cantovia.h"
#include "overlaywidget.h"
#include "prefs/preferences.h"
#include "scoreview/scoreview.h"
#include "shortcut.h"
#include "qml/qmldockwidget.h"
#include "qml/qmlstyle.h"
#include "tour.h"
#include "file/xmlreader.h"

namespace Cv {

extern QString dataPath;

// Owns the tours, by name. shortcutToTour borrows the same pointers, so an entry there has to go
// before its tour is deleted.
QHash<QString, Tour*> TourHandler::allTours;
QHash<QString, Tour*> TourHandler::shortcutToTour;
// Object name to event type name to tour name. Holding names rather than pointers, it stays valid
// when a tour is replaced.
QMap<QString, QMap<QString, QString>> TourHandler::eventNameLookup;
// Frame widths of the last recorded message box, used to place the next one. They are zero until a
// first box has been answered.
int TourHandler::marginTop = 0;
int TourHandler::marginBottom = 0;
int TourHandler::marginLeft = 0;
int TourHandler::marginRight = 0;

TourHandler::~TourHandler() = default;

QString TourHandler::completedToursPath()
{
    return dataPath + "/tours/completedTours.list";
}

void TourHandler::loadTours()
{
    // the windows share the tours; they are freed when the program ends
    static struct ToursOwner {
        // This static is built after allTours, so it is destroyed before it and the hash still
        // exists here.
        ~ToursOwner() { qDeleteAll(allTours); }
    } toursOwner;

    // a later window reads the files afresh
    qDeleteAll(allTours);
    // Widgets registered for the old tours and completion not yet saved go with them, so widgets
    // have to be registered after loading.
    allTours.clear();
    shortcutToTour.clear();
    eventNameLookup.clear();

    QStringList files;
    QDirIterator it(canzoGlobalShare + "tours", { "*.tour" }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(it.next());
    }
    // later names win, so the order is fixed
    files.sort();
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            continue;
        }
        XmlReader e(&f, path);
        while (e.readNextStartElement()) {
            if (e.name() == "Tour") {
                loadTour(e);
            } else {
                e.unknown();
            }
        }
    }
    readCompletedTours();
}

// Event entries are stored as they are read, since they need only the name. Shortcuts are
// collected first and entered at the end, once a tour of the same name and its shortcuts are out
// of the way.
void TourHandler::loadTour(XmlReader& e)
{
    const QString name = e.attribute("name");
    auto tour = new Tour(name);
    QStringList shortcuts;
    while (e.readNextStartElement()) {
        const QStringRef tag = e.name();
        if (tag == "Message") {
            QString text;
            QList<QString> widgets;
            while (e.readNextStartElement()) {
                if (e.name() == "Text") {
                    // The element's whole text is the translation key, so a change of wording in a
                    // tour file needs a matching change in the translations.
                    const QString raw = QCoreApplication::translate("TourXML", e.readElementText().toUtf8().constData());
                    // Converting from HTML folds real line breaks into spaces, so the files write
                    // a break as a backslash followed by n, which is turned into a newline after
                    // the conversion.
                    text = QTextDocumentFragment::fromHtml(raw).toPlainText().replace("\\n", "\n");
                } else if (e.name() == "Widget") {
                    widgets.append(e.readElementText());
                } else {
                    e.unknown();
                }
            }
            tour->addMessage(text, widgets);
        } else if (tag == "Event") {
            const QString objectName = e.attribute("objectName");
            // The element's text has to be spelled like the QEvent::Type key, for example Show,
            // because eventFilter() compares it with that key.
            eventNameLookup[objectName][e.readElementText()] = name;
        } else if (tag == "Shortcut") {
            shortcuts.append(e.readElementText());
        } else {
            e.unknown();
        }
    }
    if (Tour* old = allTours.value(name)) {
        // The replaced tour's shortcuts are erased before it is deleted; otherwise they would keep
        // pointing at freed memory.
        for (auto i = shortcutToTour.begin(); i != shortcutToTour.end();) {
            if (i.value() == old) {
                i = shortcutToTour.erase(i);
            } else {
                ++i;
            }
        }
        delete old;
    }
    allTours.insert(name, tour);
    for (const QString& s : shortcuts) {
        // Where two tours name the same shortcut, the one loaded last gets it.
        shortcutToTour.insert(s, tour);
    }
}

// Only ever sets the mark. With no file yet nothing counts as completed, and names without a
// loaded tour are passed over.
void TourHandler::readCompletedTours()
{
    QFile f(completedToursPath());
    if (!f.open(QIODevice::ReadOnly)) {
        return;
    }
    QDataStream in(&f);
    QStringList names;
    in >> names;
    for (const QString& n : names) {
        if (Tour* t = allTours.value(n)) {
            t->setCompleted(true);
        }
    }
}

// Rewrites the whole list from the loaded tours, so a name in the old file without a loaded tour
// is dropped. The stream must keep the same format as the one in readCompletedTours().
void TourHandler::writeCompletedTours()
{
    QDir().mkpath(dataPath + "/tours");
    QFile f(completedToursPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return;
    }
    QStringList names;
    for (const Tour* t : qAsConst(allTours)) {
        if (t->completed()) {
            names.append(t->name());
        }
    }
    QDataStream out(&f);
    out << names;
}

// Changes the tours in memory only; the file keeps its list until the next write.
void TourHandler::resetCompletedTours()
{
    for (Tour* t : qAsConst(allTours)) {
        t->setCompleted(false);
    }
}

// An unknown tour name is ignored. Several widgets may share one name, and all of them are then
// highlighted.
void TourHandler::addWidgetToTour(const QString& tourName, QWidget* widget, const QString& widgetName)
{
    if (Tour* t = allTours.value(tourName)) {
        t->addWidget(widgetName, widget);
    }
}

void TourHandler::clearWidgetsFromTour(const QString& tourName)
{
    if (Tour* t = allTours.value(tourName)) {
        t->clearWidgets();
    }
}

// One tour per object and event type: a second call for the same pair replaces the name.
// Installing the same filter again does not make it run twice.
void TourHandler::attachTour(QObject* obj, QEvent::Type eventType, const QString& tourName)
{
    obj->installEventFilter(this);
    _attached[obj][eventType] = tourName;
    connect(obj, &QObject::destroyed, this, [this, obj]() { _attached.remove(obj); }, Qt::UniqueConnection);
}

// Starts tours from events and lets the event through in nearly every case; only a key press that
// runs a command from the box is swallowed. A tour started here blocks, so the object gets its
// event after the tour has closed.
bool TourHandler::eventFilter(QObject* obj, QEvent* event)
{
    // buttons() no longer includes the button just released, so this waits for the last one to
    // come up. The exchange empties the name, so one release starts the tour once.
    if (!_afterRelease.isEmpty() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
        // once the release has reached the window pressed
        QTimer::singleShot(0, this, [this, name = std::exchange(_afterRelease, QString())]() { showAfterCommand(name); });
    }
    if (_showing) {
        // the box blocks the window's keys: those that work in every window
        // end the tour and run their command
        if (event->type() == QEvent::KeyPress && _box) {
            auto w = qobject_cast<QWidget*>(obj);
            // Comparing windows also catches keys that go to a button or the check box inside the
            // message box.
            if (w && w->window() == _box) {
                if (QAction* a = applicationCommand(static_cast<QKeyEvent*>(event))) {
                    _keyCommand = a;
                    // reject() emits no buttonClicked, so the margins are recorded here, while the
                    // box is still visible.
                    recordFrameMargins(_box);
                    _box->reject();
                    return true;
                }
            }
        }
        return false;
    }
    if (!eventNameLookup.isEmpty()) {
        const auto byObject = eventNameLookup.constFind(obj->objectName());
        if (byObject != eventNameLookup.constEnd()) {
            static const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
            // Event types without a key in the enum give a null text, which becomes an empty
            // string.
            const auto tourName = byObject->constFind(QString::fromLatin1(types.valueToKey(event->type())));
            if (tourName != byObject->constEnd()) {
                startTour(*tourName);
                // A match by object name wins: a tour attached to the same object and event is not
                // tried.
                return false;
            }
        }
    }
    const auto attached = _attached.constFind(obj);
    if (attached != _attached.constEnd()) {
        const auto tourName = attached->constFind(event->type());
        if (tourName != attached->constEnd()) {
            startTour(*tourName);
        }
    }
    return false;
}

// Gives the tour only if it may be shown now: tours are switched on, there is a window interface,
// none is showing and this one is not completed. The name is tried as a tour first, then as a
// shortcut.
Tour* TourHandler::tourToShow(const QString& name) const
{
    if (!preferences.getBool("ui/application/startup/showTours") || Canzo::noGui || _showing) {
        return nullptr;
    }
    Tour* t = allTours.value(name);
    if (!t) {
        t = shortcutToTour.value(name);
    }
    return t && !t->completed() ? t : nullptr;
}

void TourHandler::startTour(const QString& name)
{
    Tour* t = tourToShow(name);
    if (!t) {
        return;
    }
    // Set for the whole run, because the boxes process events and those would otherwise start
    // further tours on top.
    _showing = true;
    displayTour(t);
    _showing = false;
    // Closing at the first message counts as completed too.
    t->setCompleted(true);
    if (_keyCommand) {
        // once the code that started the tour has gone on
        QTimer::singleShot(0, _keyCommand.data(), &QAction::trigger);
        _keyCommand = nullptr;
    }
}

QAction* TourHandler::applicationCommand(const QKeyEvent* key) const
{
    const int k = key->key();
    // A modifier pressed alone is no command yet; the key that follows carries it in modifiers().
    if (k == 0 || k == Qt::Key_unknown || k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt
        || k == Qt::Key_Meta || k == Qt::Key_AltGr) {
        return nullptr;
    }
    // Key and modifiers are joined in one number: Ctrl+S is 0x53 | 0x04000000. A shortcut of
    // several strokes therefore does not match a single press.
    const QKeySequence pressed(k | int(key->modifiers()));
    auto window = qobject_cast<Cantovia*>(mainWindow());
    // With no Cantovia window the state is 0, the mask test below fails for each shortcut and no
    // command is found.
    const unsigned state = window ? unsigned(window->state()) : 0;
    for (const Shortcut* s : Shortcut::shortcuts()) {
        if (s->context() != Qt::ApplicationShortcut || !(s->state() & state)) {
            continue;
        }
        QAction* a = s->existingAction();
        if (a && a->isEnabled() && a->shortcuts().contains(pressed)) {
            return a;
        }
    }
    return nullptr;
}

// The check here only spares a needless timer; startTour() checks again, as things may have
// changed by then.
void TourHandler::startTourAfterCommand(const QString& name)
{
    if (!tourToShow(name)) {
        return;
    }
    QTimer::singleShot(0, this, [this, name]() { showAfterCommand(name); });
}

void TourHandler::showAfterCommand(const QString& name)
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // the box would block the release from the window pressed, which
        // would then hold the mouse as pressed: its list no longer scrolled
        _afterRelease = name;
        return;
    }
    // paints wait in the queue behind this call: the view shows the
    // command's result before the tour covers it
    if (auto window = qobject_cast<Cantovia*>(mainWindow())) {
        if (ScoreView* view = window->currentScoreView()) {
            view->repaint();
        }
    }
    startTour(name);
}

void TourHandler::showWelcomeTour()
{
    if (!_delayWelcomeTour) {
        startTour("welcome");
    }
}

// Until this has run, showWelcomeTour() does nothing while the delay is set. The flag falls only
// after the tour has closed, so a call made during it is still held back.
void TourHandler::showDelayedWelcomeTour()
{
    if (_delayWelcomeTour) {
        startTour("welcome");
    }
    _delayWelcomeTour = false;
}

QWidget* TourHandler::mainWindow() const
{
    return qobject_cast<QWidget*>(parent());
}

QList<QWidget*> TourHandler::getWidgetsByNames(Tour* tour, const QList<QString>& names) const
{
    QList<QWidget*> widgets;
    for (const QString& n : names) {
        const QList<QWidget*> registered = tour->namedWidgets(n);
        // Registered widgets take precedence; only a name without any is searched for among the
        // main window's descendants, by object name. The order of the result matters, since the
        // first widget decides which window is shaded.
        if (!registered.isEmpty()) {
            widgets += registered;
        } else if (QWidget* w = mainWindow()) {
            widgets += w->findChildren<QWidget*>(n);
        }
    }
    return widgets;
}

void TourHandler::displayTour(Tour* tour)
{
    const QList<TourMessage>& messages = tour->messages();
    QList<QDockWidget*> qmlDocks;
    if (auto window = qobject_cast<Cantovia*>(mainWindow())) {
        qmlDocks = window->qmlDockWidgets();
    }
    // QML docks are shaded through their own style, apart from the overlay. Highlighted docks are
    // left out, and a call with an empty list and false clears every dock that has a style.
    const auto shadeQmlDocks = [&qmlDocks](const QList<QWidget*>& except, bool on) {
        for (QDockWidget* d : qmlDocks) {
            auto dock = qobject_cast<QmlDockWidget*>(d);
            if (dock && dock->qmlStyle() && !except.contains(dock)) {
                dock->qmlStyle()->setShadowOverlay(on);
            }
        }
    };

    bool showTours = true;
    bool forward = true;
    for (int i = 0; i < messages.size();) {
        QMessageBox box(mainWindow());
        box.setWindowTitle(tr("Tour"));
        QPushButton* close = box.addButton(tr("Close"), QMessageBox::RejectRole);
        QPushButton* back = i > 0 ? box.addButton(tr("Back"), QMessageBox::NoRole) : nullptr;
        const bool last = i == messages.size() - 1;
        QPushButton* next = box.addButton(last ? tr("End") : tr("Next"), QMessageBox::YesRole);
        // The default button follows the direction of travel, so Enter keeps going back after
        // Back. The first message has no Back and falls to Next.
        box.setDefaultButton(forward || !back ? next : back);
        box.setEscapeButton(close);
        box.setText(messages[i].message);
        auto check = new QCheckBox(tr("Continue showing tours"));
        check->setChecked(showTours);
        box.setCheckBox(check);

        const QList<QWidget*> widgets = getWidgetsByNames(tour, messages[i].widgetNames);
        // Made without a parent, then given one: the parent change makes the overlay attach itself
        // and take the window's size. setParent() leaves a widget hidden, so show() is needed
        // below.
        auto overlay = new OverlayWidget(widgets);
        if (widgets.isEmpty()) {
            overlay->setParent(mainWindow());
        } else {
            overlay->setParent(widgets.first()->window());
            positionMessage(widgets, &box);
        }
        const bool windowHighlighted = widgets.contains(mainWindow());
        if (!windowHighlighted) {
            shadeQmlDocks(widgets, true);
        }
        overlay->show();
        // the frame is read while the box shows: once hidden, the window
        // manager takes its frame away while it is asked about it
        connect(&box, &QMessageBox::buttonClicked, &box, [&box]() { recordFrameMargins(&box); });
        // Set only while the box runs, as eventFilter() uses the pointer and the box is gone at
        // the end of this pass.
        _box = &box;
        box.exec();
        _box = nullptr;

        overlay->hide();
        delete overlay;
        showTours = check->isChecked();
        shadeQmlDocks({}, false);

        // Null when a key command rejected the box. On the first message back is null as well, so
        // without the test for clicked the two would be equal and the index would drop to -1.
        QAbstractButton* clicked = box.clickedButton();
        if (clicked && clicked == next) {
            ++i;
            forward = true;
        } else if (clicked && clicked == back) {
            --i;
            forward = false;
        } else {
            break;
        }
    }
    // Saved however the tour ended. Once it is false, tourToShow() refuses every tour.
    preferences.setPreference("ui/application/startup/showTours", showTours);
}

void TourHandler::recordFrameMargins(const QWidget* box)
{
    const QRect client = box->geometry();
    const QRect frame = box->frameGeometry();
    // With the contents starting at 130 and the frame at 100 the top margin is 30. The frame is
    // the outer rectangle, so each difference is taken to come out positive or zero.
    marginTop = client.top() - frame.top();
    marginBottom = frame.bottom() - client.bottom();
    marginLeft = client.left() - frame.left();
    marginRight = frame.right() - client.right();
}

void TourHandler::positionMessage(const QList<QWidget*>& widgets, QMessageBox* box)
{
    // Shown first, so that its size is known for the calculation below.
    box->show();
    bool any = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const QWidget* w : widgets) {
        const QRegion visible = w->visibleRegion();
        if (visible.isEmpty()) {
            continue;
        }
        const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
        const QPoint bottomRight = w->mapToGlobal(visible.boundingRect().bottomRight());
        if (!any) {
            // The first visible widget sets the bounds; starting from the zeros would stretch them
            // to the screen's origin.
            minX = topLeft.x(), minY = topLeft.y(), maxX = bottomRight.x(), maxY = bottomRight.y();
            any = true;
        } else {
            minX = qMin(minX, topLeft.x());
            minY = qMin(minY, topLeft.y());
            maxX = qMax(maxX, bottomRight.x());
            maxY = qMax(maxY, bottomRight.y());
        }
    }
    // With no widget visible there is nothing to point at, and the box stays where it appeared.
    if (!any) {
        return;
    }
    const QWidget* window = widgets.first()->window();
    const QRect frame = window->frameGeometry();
    const int centreX = window->mapToGlobal(QPoint(frame.width() / 2, 0)).x();
    const int centreY = window->mapToGlobal(QPoint(0, frame.height() / 2)).y();

    const int w = maxX - minX;
    const int h = maxY - minY;
    const int bw = box->geometry().width();
    const int bh = box->geometry().height();
    int x, y;
    // Wide targets get the box above or below, whichever side faces the window's centre. For x 100
    // to 500 and y 50 to 90, a box of 300 x 150, a centre at y 400 and a top margin of 30, x is
    // 100 + 101 / 2 = 150 and y is 90 + 30 = 120.
    if (w > h) {
        x = minX + (w - (bw - 1)) / 2;
        y = centreY >= (minY + maxY) / 2 ? maxY + marginTop : minY - bh - marginBottom;
    } else {
        // Tall or square targets get it beside them. For x 0 to 200 and y 100 to 800, with the
        // same box, a centre at x 960 and a left margin of 8, y is 100 + 551 / 2 = 375 and x is
        // 208.
        y = minY + (h - (bh - 1)) / 2;
        x = centreX >= (minX + maxX) / 2 ? maxX + marginLeft : minX - bw - marginRight;
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The upper limit is applied last and wins: a box 2000 wide on a screen of 1920 gets x = -80.
    // Vertically 15 pixels are kept free at the bottom.
    x = qMin(qMax(x, 0), screen.width() - bw);
    y = qMin(qMax(y, 0), screen.height() - bh - 15);
    box->move(x, y);
}

}  // namespace Cv
