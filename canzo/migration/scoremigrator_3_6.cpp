#include "migration/scoremigrator_3_6.h"

#include "model/score.h"
#include "undo/propertycommands.h"

namespace Cv {

ScoreMigrator_3_6::~ScoreMigrator_3_6()
{
    qDeleteAll(_handlers);
}

void ScoreMigrator_3_6::registerHandler(IScoreMigrationHandler* handler)
{
    _handlers.append(handler);
}

void ScoreMigrator_3_6::migrateScore(Score* score)
{
    if (!score) {
        return;
    }
    score->startCmd();
    for (IScoreMigrationHandler* h : _handlers) {
        if (h && !h->handle(score)) {
            score->endCmd(false);
            return;
        }
    }
    if (score->cvcVersion() != 302) {
        score->undo(new ChangeMetaText(score, "cvcVersion", "3.02"));
    }
    score->endCmd(false);
}

}  // namespace Cv
