#include "migration/iscoremigrationhandler.h"

#include "model/excerpt.h"
#include "model/score.h"
#include "style/style.h"

namespace Cv {

int StyleDefaultsHandler::resolveDefaultsVersion(int cvcVersion)
{
    if (cvcVersion >= 302) {
        return 302;
    }
    if (cvcVersion >= 207) {
        return 301;
    }
    if (cvcVersion >= 115) {
        return 206;
    }
    return 114;
}

void StyleDefaultsHandler::applyStyleDefaults(Score* score)
{
    const int version = score->style().value(Sid::defaultsVersion).toInt();
    const CvStyle defaults = CvStyle::resolveStyleDefaults(version);
    score->style().applyNewDefaults(defaults, version);
    score->styleChanged();
    for (Excerpt* excerpt : score->excerpts()) {
        if (Score* part = excerpt->partScore()) {
            part->style().applyNewDefaults(defaults, version);
            part->styleChanged();
        }
    }
}

bool StyleDefaultsHandler::handle(Score* score)
{
    if (!score) {
        return false;
    }
    CvStyle& style = score->style();
    if (!style.value(Sid::usePre_3_6_defaults).toBool() && score->cvcVersion() <= 301) {
        style.set(Sid::usePre_3_6_defaults, true);
        style.set(Sid::defaultsVersion, resolveDefaultsVersion(score->cvcVersion()));
    }
    if (style.value(Sid::usePre_3_6_defaults).toBool()) {
        applyStyleDefaults(score);
    }
    return true;
}

bool StyleFileHandler::loadInto(Score* target)
{
    return target->loadStyle(_path, false, true);
}

bool StyleFileHandler::handle(Score* score)
{
    if (!score) {
        return false;
    }
    for (Excerpt* excerpt : score->excerpts()) {
        Score* part = excerpt->partScore();
        if (part && !loadInto(part)) {
            return false;
        }
    }
    return loadInto(score);
}

bool ResetAllElementsPositionsHandler::handle(Score* score)
{
    if (!score) {
        return false;
    }
    score->resetAllPositions();
    return true;
}

}  // namespace Cv
