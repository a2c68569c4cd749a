#ifndef CV_SCOREACCESSIBILITY_H
#define CV_SCOREACCESSIBILITY_H

#include <utility>

#include <QLabel>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QString>



namespace Cv {

class Element;

// Describes the current score's selection: a status text in the main
// window's status bar and a shorter screen-reader text stored in the score
// and announced through Qt's accessibility layer. One per main window.
class ScoreAccessibility : public QObject
{
    Q_OBJECT

public:
    // Creates the instance; a second call for a living window does nothing.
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

    // Bar (1-based measure index) and beat of an element; beat 0 means none.
    static std::pair<int, float> barbeat(const Element* e);

    QMainWindow* mainWindow() const { return _mainWindow; }
    // The label in the window's status bar that shows the status text.
    QLabel* statusBarLabel();

    void updateAccessibilityInfo();
    void clearAccessibilityInfo();
    void currentInfoChanged();

public slots:
    // Announces the current view's info as a changed value.
    void updateAccessibility();

private:
    explicit ScoreAccessibility(QMainWindow* mainWindow);

    QPointer<QMainWindow> _mainWindow;
    QPointer<QLabel> _statusBarLabel;
    int _oldStaff = -1;
    int _oldBar = -1;
};

}  // namespace Cv

#endif
