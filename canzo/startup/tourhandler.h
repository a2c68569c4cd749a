#ifndef CV_TOURHANDLER_H
#define CV_TOURHANDLER_H

#include <QEvent>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QKeyEvent;
class QMessageBox;
class QWidget;

namespace Cv {

class Tour;
class XmlReader;

// Guided tours: read from the tour files of the shared folder, each shown
// once as a run of message boxes over a darkened window, started by name,
// after a command or when a named object gets a named event.
class TourHandler : public QObject
{
    Q_OBJECT

public:
    explicit TourHandler(QObject* parent = nullptr) : QObject(parent) {}
    ~TourHandler() override;

    // Reads the tour files and the completed tours.
    void loadTours();
    void loadTour(XmlReader& e);
    void readCompletedTours();
    void writeCompletedTours();
    void resetCompletedTours();

    void addWidgetToTour(const QString& tourName, QWidget* widget, const QString& widgetName);
    void clearWidgetsFromTour(const QString& tourName);
    void attachTour(QObject* obj, QEvent::Type eventType, const QString& tourName);

    // Starts the tour of this name (or of a command it follows) unless it was shown before.
    void startTour(const QString& name);
    // The same once the running command has ended and the score view shows
    // its result: a tour never stands between an action and what it does.
    void startTourAfterCommand(const QString& name);
    void showDelayedWelcomeTour();
    void delayWelcomeTour() { _delayWelcomeTour = true; }
    bool welcomeTourDelayed() const { return _delayWelcomeTour; }

    static Tour* tour(const QString& name) { return allTours.value(name); }
    static QString completedToursPath();

public slots:
    void showWelcomeTour();

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    QList<QWidget*> getWidgetsByNames(Tour* tour, const QList<QString>& names) const;
    void displayTour(Tour* tour);
    void positionMessage(const QList<QWidget*>& widgets, QMessageBox* box);
    static void recordFrameMargins(const QWidget* box);
    QWidget* mainWindow() const;
    // The tour startTour would show for the name now, or null.
    Tour* tourToShow(const QString& name) const;
    // The enabled command whose keys work in every window of the program
    // and that the key pressed calls, or null.
    QAction* applicationCommand(const QKeyEvent* key) const;
    // Shows the tour of a command that has run, once no mouse button is held.
    void showAfterCommand(const QString& name);

    static QHash<QString, Tour*> allTours;
    static QHash<QString, Tour*> shortcutToTour;
    static QMap<QString, QMap<QString, QString>> eventNameLookup;
    // frame margins of the last message box shown
    static int marginTop, marginBottom, marginLeft, marginRight;

    QMap<QObject*, QMap<QEvent::Type, QString>> _attached;
    bool _delayWelcomeTour = false;
    bool _showing = false;
    // the box shown, and the command a key pressed in it asked for
    QPointer<QMessageBox> _box;
    QPointer<QAction> _keyCommand;
    // the tour of a command that ran while a mouse button was held
    QString _afterRelease;
};

}  // namespace Cv

#endif
