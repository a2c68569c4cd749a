#ifndef CV_TEST_SESSIONSTEPS_H
#define CV_TEST_SESSIONSTEPS_H

// What a user does in the window, as keys and clicks on its own widgets,
// and what the checks read back of the screen and the score.

#include <functional>

#include <QPoint>
#include <QString>
#include <QStringList>

#include "modalscript.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QDialog;
class QImage;
class QMenu;
class QQuickItem;
class QWidget;

namespace Cv {
class Cantovia;
class InspectorBase;
class Chord;
class Element;
class MasterScore;
class Measure;
class Note;
class Score;
class ScoreView;
class Timeline;
}  // namespace Cv

namespace CvTest {

class Session;
class XTestInput;

Cv::Cantovia* window();
Cv::MasterScore* score();
Cv::ScoreView* view();

// Sends the first key of the action's shortcut to the widget with the
// keyboard focus (the action is triggered when it has no key).
void press(const char* action);
// The entry of the action in the menu bar's menu of that object name ("File"), or null.
QAction* menuEntry(const QString& menu, const char* action);
// Gives the score view the keyboard, with the window active.
void focusView();
void typeKeys(const QString& text);
void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier);

// Runs `open` with the steps answering what it opens; whether all were
// answered. Modal widgets for which `others` is true are left alone.
bool withModal(Session& s, const std::function<void()>& open, std::vector<ModalScript::Step> steps,
               const std::function<bool(QWidget*)>& others = nullptr);

// The measure numbered n from 1, and its chords and rests in the staff's first voice.
Cv::Measure* measure(int n, Cv::Score* s = nullptr);
std::vector<Cv::Element*> chordRests(int n, int staff = 0, Cv::Score* s = nullptr);
Cv::Chord* chord(int n, int b, int staff = 0, Cv::Score* s = nullptr);
// The widget point of an element's middle.
QPoint onView(const Cv::Element* e);
void click(const Cv::Element* e, Qt::KeyboardModifiers m = Qt::NoModifier);
// A widget point in an empty part of a measure's staff (null when there is
// none); clicking it selects the measure.
QPoint emptyPlace(int n, int staff = 0);
void clickMeasure(int n, int staff = 0, Qt::KeyboardModifiers m = Qt::NoModifier);
// Right-clicks the view at p as the window system delivers it (press, the
// context menu, release); `act` gets the menu that opens and closes it.
void rightClick(const QPoint& p, const std::function<void(QMenu*)>& act);
// Clicks the enabled entry of the menu with the text.
bool chooseFromMenu(QMenu* menu, const QString& text);

// Waits until the condition holds, at most ms: long enough for the window
// manager's answers on a busy machine.
bool waitFor(const std::function<bool()>& condition, int ms = 30000);

// The canvas as the screen shows it: staff lines in it, and how much it
// differs from a full paint of the view.
struct CanvasLook {
    int staffLines = 0;
    double stale = 1.0;
};
CanvasLook lookAtCanvas(Session& s, const QString& name);

// The palette dock's declarative items.
QQuickItem* paletteItem(const QString& objectName);
bool clickPaletteItem(const QString& objectName);
// Clicks as the X server delivers them: the window under the pointer asks
// for the keyboard at the press and is answered after the click is handled;
// they return once the answer and the focus changes after it are in.
bool clickPaletteItemAsX(const QString& objectName);
void clickAsX(const Cv::Element* e, Qt::KeyboardModifiers m = Qt::NoModifier);
// Waits for the X server's answers to the focus requests made so far and
// for the main window's focus repair.
void settleFocus();
// Drags a palette cell with the mouse onto the widget point of the view.
bool dragPaletteCell(const QString& objectName, const QPoint& to);

// File > New through the wizard: a title, the blank template with the
// instruments (template ids), a key by the start of its name ("G major"),
// a time signature, a number of measures and a pickup of so many beats
// before them; or another template (its file's base name) with its own
// instruments.
struct NewScore {
    QString title;
    QStringList instruments;
    QString key;
    int beats = 4;
    int beatType = 4;
    int measures = 32;
    int pickupBeats = 0;
    QString templateName = "00-Blank";
    // typed into the composer's field when not empty
    QString composer;
    // the last page answered with Return through the X server, not a click on Finish
    bool finishWithReturn = false;
};
bool newScoreFromWizard(Session& s, const NewScore& spec);
// Fills the new-score wizard that is up with the title, instruments, key and
// time signature given, and finishes it.
std::function<void(QWidget*)> newScoreWizardAnswer(const NewScore& spec);

// Whether a palette's cells show.
bool paletteOpen(const QString& name);
// Opens a palette and closes the others that are open, as the list is not
// long enough for them all.
bool expandPalette(const QString& name);

// The inspector's panel, with the dock shown as View > Inspector shows it.
Cv::InspectorBase* inspectorPanel();
// Picks the item with the text from the combo box's list with the mouse;
// false when the list has no such item or does not close.
bool pickItem(QComboBox* box, const QString& text);
// A mouse click on a check box or button.
void clickButton(QAbstractButton* b);

// Texts of the status bar: the selection's description and the message.
QString statusText();

// The level of a note clicked once on the session's null sink, quietMs
// after the last sound (long enough for it to die away).
double previewLevel(Cv::Note* n, int quietMs = 1200);

// The score tab whose file has the name, made current by a click on its tab.
void showTab(const QString& fileName);
// The texts of the first row of score tabs.
QStringList tabTexts();
// A click through the X server on the first row's tab of that index; true
// once its score is the current one.
bool clickTab(XTestInput& x, int index);

// The preferences opened by their command and left open for the checks
// (the session's script answers on); null, answers off, when none came.
QDialog* openPreferences(Session& s);

// A band score (bandScoreXml) of the staves and measures written to the
// home folder as band.cvcx: its path, empty when it could not be written.
QString bandScoreFile(int staves, int measures);

// File > Open of a file of another format through the file dialog, the
// question whether to take the program's typeface answered with the box's
// default button: false when the dialog and the question did not both come.
bool openImported(Session& s, const QString& path);

// View > Timeline with the keyboard in the score: the timeline once its
// dock shows, null when it does not.
Cv::Timeline* showTimeline();

}  // namespace CvTest

#endif
