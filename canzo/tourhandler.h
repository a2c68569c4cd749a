#ifndef CV_TOURHANDLER_H
#define CV_TOURHANDLER_H

#include <QObject>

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
};

}  // namespace Cv

#endif
