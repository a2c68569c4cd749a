/*
 * Holds the one accessibility object and turns musical signs in a text into translated words.
 * makeReadable edits the text in place in two passes, first the Unicode accidentals, then the
 * symbols as the current score's font encodes them; without a score or font the second pass is
 * left out.
 */
#include "scoreaccessibility.h"

#include <memory>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>

#include "appglobals.h"
#include "masterscore.h"
#include "scorefont.h"
#include "sym.h"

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
    // A second call deletes the earlier object, so pointers from instance() must not outlive it.
    scoreAccessibilityInstance().reset(new ScoreAccessibility(mainWindow));
}

ScoreAccessibility* ScoreAccessibility::instance()
{
    return scoreAccessibilityInstance().get();
}

void ScoreAccessibility::makeReadable(QString& text)
{
    static const std::vector<std::pair<QString, QString>> accidentals = {
        { QString::fromUtf8("\u266D"), " " + QCoreApplication::translate("accessibleInfo", "flat") },
        { QString::fromUtf8("\u266E"), " " + QCoreApplication::translate("accessibleInfo", "natural") },
        { QString::fromUtf8("\u266F"), " " + QCoreApplication::translate("accessibleInfo", "sharp") },
        { QString::fromUcs4(U"\U0001D12B"), " " + QCoreApplication::translate("accessibleInfo", "double flat") },
        { QString::fromUcs4(U"\U0001D12A"), " " + QCoreApplication::translate("accessibleInfo", "double sharp") },
    };
    if (!QAccessible::isActive()) {
        return;
    }
    for (const auto& r : accidentals) {
        text.replace(r.first, r.second);
    }
    ScoreFont* font = gscore ? gscore->scoreFont() : nullptr;
    if (!font) {
        return;
    }
    for (SymId id : Sym::commonScoreSymbols) {
        if (id == SymId::space) {
            continue;
        }
        const QString s = font->toString(id);
        // Replacing an empty string would insert the name at every position of the text.
        if (!s.isEmpty()) {
            text.replace(s, QCoreApplication::translate("symUserNames", Sym::symUserNames[int(id)]));
        }
    }
}

}  // namespace Cv
