#ifndef CV_SCOREMIGRATOR_3_6_H
#define CV_SCOREMIGRATOR_3_6_H

#include <QList>

#include "migration/iscoremigrationhandler.h"

namespace Cv {

class Score;

// A chain of migration steps run on a score as one undoable step; owns
// its steps.
class ScoreMigrator_3_6
{
public:
    ScoreMigrator_3_6() = default;
    ~ScoreMigrator_3_6();
    ScoreMigrator_3_6(const ScoreMigrator_3_6&) = delete;
    ScoreMigrator_3_6& operator=(const ScoreMigrator_3_6&) = delete;

    // Appends the step and takes it over.
    void registerHandler(IScoreMigrationHandler* handler);
    // Runs the steps in order until one fails; a completed chain marks an
    // old score as of the current format.
    void migrateScore(Score* score);
    const QList<IScoreMigrationHandler*>& handlers() const { return _handlers; }

private:
    QList<IScoreMigrationHandler*> _handlers;
};

}  // namespace Cv

#endif
