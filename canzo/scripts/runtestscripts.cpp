// The command line's test run: every script starts without open scores
// (and the run ends without them); a script counts as passed only when each
// of its entries succeeded.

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
    const auto closeAll = [this]() {
        // closing asks nothing in a test run
        const bool asking = !scriptTestMode;
        scriptTestMode = true;
        while (!scoreList.isEmpty()) {
            removeTab(0);
        }
        scriptTestMode = !asking;
    };
    bool allPassed = true;
    for (const QString& path : scripts) {
        closeAll();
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
    // the last script's scores go as well
    closeAll();
    return allPassed;
}

}  // namespace Cv
