#include "scoreaccessibility.h"

#include <memory>

namespace Cv {

namespace {
std::unique_ptr<ScoreAccessibility>& scoreAccessibilityInstance()
{
    static std::unique_ptr<ScoreAccessibility> one;
    return one;
}
}  // namespace

void ScoreAccessibility::createInstance(QMainWindow* mainWindow)
{
    scoreAccessibilityInstance().reset(new ScoreAccessibility(mainWindow));
}

ScoreAccessibility* ScoreAccessibility::instance()
{
    return scoreAccessibilityInstance().get();
}

}  // namespace Cv
