#ifndef CV_QMLPLUGINENGINE_H
#define CV_QMLPLUGINENGINE_H

#include <QMap>
#include <QString>
#include <QVariant>

#include "qml/cvqmlengine.h"

namespace Cv {

class Cantovia;
class MasterScore;

// A master score and the state number of its undo stack.
struct ScoreUndoState {
    MasterScore* score = nullptr;
    int state = 0;
};

// The one QML engine of all plugins; tells them what every command changed.
class QmlPluginEngine : public CvQmlEngine
{
    Q_OBJECT

public:
    explicit QmlPluginEngine(QObject* parent = nullptr);

    void beginEndCmd(Cantovia* window, bool undoRedo);
    void endEndCmd(Cantovia* window);
    // Whether a plugin edits from inside the notification of a new undo step.
    bool inScoreChangeActionHandler() const;

    const QMap<QString, QVariant>& changes() const { return changeInfo; }
    int depth() const { return nestingDepth; }
    static constexpr int maxDepth = 10;

signals:
    void endCmd(const QMap<QString, QVariant>& changes);

private:
    QMap<QString, QVariant> changeInfo;
    int nestingDepth = 0;
    bool limitReached = false;
    bool undoRedoSeen = false;
    ScoreUndoState lastState;
    ScoreUndoState currentState;
};

}  // namespace Cv

#endif
