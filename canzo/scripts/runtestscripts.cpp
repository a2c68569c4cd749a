// The command line's test run: every script starts without open scores
// and counts as passed only when each of its entries succeeded.

#include <QTextStream>

#include "appglobals.h"
#include "cantovia.h"
#include "masterscore.h"
#include "palette/palettetreemodel.h"
#include "palette/paletteworkspace.h"

#include "script.h"
#include "scriptcontext.h"

namespace Cv {

bool Cantovia::runTestScripts(const QStringList& scripts)
{
    ScriptContext ctx(this);
    // without a window no workspace brought the palettes: the palette
    // steps find the default ones, as a new user's palette dock shows them
    if (getPaletteWorkspace()->userPaletteModel()->rowCount() == 0) {
        setDefaultPalette();
    }
    bool allPassed = true;
    for (const QString& path : scripts) {
        // closing asks nothing in a test run
        const bool asking = !scriptTestMode;
        scriptTestMode = true;
        while (!scoreList.isEmpty()) {
            removeTab(0);
        }
        scriptTestMode = !asking;
        std::unique_ptr<Script> script = Script::fromFile(path);
        if (!script) {
            ctx.execLog() << "Script::fromFile: cannot read the script " << path << Qt::endl;
            allPassed = false;
            continue;
        }
        if (!script->execute(ctx)) {
            allPassed = false;
        }
    }
    return allPassed;
}

}  // namespace Cv
