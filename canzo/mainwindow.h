#ifndef CV_MAINWINDOW_H
#define CV_MAINWINDOW_H

// What panels, docks and dialogs ask of the main window without its class;
// the files that need more of the window include cantovia.h. Without a
// window (canzo null) each does nothing or returns null.

namespace Cv {

class Score;
class ScoreView;

// The view and the score of the current tab; null without one.
ScoreView* mainWindowScoreView();
Score* mainWindowScore();
// The window's refresh after a command.
void mainWindowEndCmd(bool undoRedo);
void mainWindowUpdateInspector();

}  // namespace Cv

#endif
