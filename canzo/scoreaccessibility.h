#ifndef CV_SCOREACCESSIBILITY_H
#define CV_SCOREACCESSIBILITY_H

#include <QMainWindow>
#include <QPointer>
#include <QString>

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

    // The text with accidentals and music symbols spelled as words, while a
    // screen reader is active.
    static void makeReadable(QString& text);
    static QString makeReadable(const QString& text)
    {
        QString s(text);
        makeReadable(s);
        return s;
    }

    QMainWindow* mainWindow() const { return _mainWindow; }
    void updateAccessibilityInfo() {}
    void clearAccessibilityInfo() {}

private:
    explicit ScoreAccessibility(QMainWindow* mainWindow) : _mainWindow(mainWindow) {}

    QPointer<QMainWindow> _mainWindow;
};

}  // namespace Cv

#endif
