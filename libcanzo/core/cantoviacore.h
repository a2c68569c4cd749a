#ifndef CV_CANTOVIACORE_H
#define CV_CANTOVIACORE_H

#include <QList>
#include <QString>

class QAction;

namespace Cv {

class MasterScore;
class Score;

// What an export does with target files that exist already; the caller
// keeps it, so one answer covers the remaining files.
enum class SaveReplacePolicy : char { ASK, SKIP_ALL, REPLACE_ALL };

// What the engine and the plugins ask of the application's main window. The
// main window implements it; without one the engine talks to this class's
// own implementation, whose bodies do nothing harmful.
class CantoviaCore
{
public:
    // The new instance becomes the one the engine talks to.
    CantoviaCore();
    // The engine falls back to the do-nothing instance when this one was current.
    virtual ~CantoviaCore();
    CantoviaCore(const CantoviaCore&) = delete;
    CantoviaCore& operator=(const CantoviaCore&) = delete;

    virtual bool saveAs(Score*, bool /*saveCopy*/, const QString& /*path*/, const QString& /*ext*/,
                        SaveReplacePolicy* /*replacePolicy*/ = nullptr) { return false; }
    virtual void closeScore(Score*) {}
    virtual void cmd(QAction*) {}
    virtual void setCurrentView(int /*tabIdx*/, int /*idx*/) {}
    // Adds the score to the list; the index of its tab.
    virtual int appendScore(MasterScore* score);
    // Called by Score::endCmd after the undo macro is closed.
    virtual void endCmd() {}
    virtual MasterScore* openScore(const QString& /*fn*/, bool /*switchTab*/ = true,
                                   bool /*considerInCurrentSession*/ = true,
                                   const QString& /*withFilename*/ = QString()) { return nullptr; }
    virtual void updateInspector() {}
    // Asks the user whether to go on reading a file: the text, the question
    // below it and details to unfold; false without a window.
    virtual bool askToGoOn(const QString& /*text*/, const QString& /*question*/, const QString& /*details*/)
    {
        return false;
    }
    // Tells the user of a failure in a box of that title, closed by one
    // button of that text; nothing without a window.
    virtual void warnOfFailure(const QString& /*title*/, const QString& /*text*/, const QString& /*button*/) {}

    // The score of the current view, a main or part score; null without one.
    Score* currentScore() const { return cs; }
    void setCurrentScore(Score* score) { cs = score; }
    // The open master scores in tab order.
    QList<MasterScore*>& scores() { return scoreList; }

    // The instance the engine talks to; never null.
    static CantoviaCore*& canzoCore;

protected:
    Score* cs = nullptr;
    QList<MasterScore*> scoreList;
};

// The same pointer as CantoviaCore::canzoCore.
extern CantoviaCore* cvCore;

}  // namespace Cv

#endif
