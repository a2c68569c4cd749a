#ifndef CV_SCOREACCESSIBILITY_H
#define CV_SCOREACCESSIBILITY_H

#include <QMainWindow>
#include <QPointer>

namespace Cv {

// The screen-reader description of the current score's selection. So far
// the singleton and its window (null once the window is gone); the
// description itself is not written yet.
class ScoreAccessibility
{
public:
    static void createInstance(QMainWindow* mainWindow);
    // Null before createInstance.
    static ScoreAccessibility* instance();

    QMainWindow* mainWindow() const { return _mainWindow; }
    void updateAccessibilityInfo() {}
    void clearAccessibilityInfo() {}

private:
    explicit ScoreAccessibility(QMainWindow* mainWindow) : _mainWindow(mainWindow) {}

    QPointer<QMainWindow> _mainWindow;
};

}  // namespace Cv

#endif
