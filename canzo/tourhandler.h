#ifndef CV_TOURHANDLER_H
#define CV_TOURHANDLER_H

#include <QObject>
#include <QString>

namespace Cv {

// Shows the guided tours. So far it only stands in the window.
class TourHandler : public QObject
{
    Q_OBJECT

public:
    explicit TourHandler(QObject* parent = nullptr) : QObject(parent) {}

    // Reads the tour files and the completed tours.
    void loadTours() {}
    // Starts the welcome tour after a delay.
    void showDelayedWelcomeTour() {}
    // Starts the tour of this name unless it was shown before.
    void startTour(const QString& /*name*/) {}
};

}  // namespace Cv

#endif
