// The command line's test run: every script starts without open scores
// (and the run ends without them); a script counts as passed only when each
// of its entries succeeded. Each script's start and result and a summary
// go to standard output.

#include <QTextStream>

#include "appglobals.h"
#include "cantovia.h"
#include "model/masterscore.h"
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
    // nor the inspector, whose panels the inspector steps set values in
    showInspector(true);
    const auto closeAll = [this]() {
        // closing asks nothing in a test run
        const bool asking = !scriptTestMode;
        scriptTestMode = true;
        while (!scoreList.isEmpty()) {
            removeTab(0);
        }
        scriptTestMode = !asking;
    };
    QTextStream& out = ctx.execLog();
    bool allPassed = true;
    int passed = 0;
    for (const QString& path : scripts) {
        closeAll();
        out << "Start test: " << path << Qt::endl;
        std::unique_ptr<Script> script = Script::fromFile(path);
        bool ok = false;
        if (script) {
            ok = script->execute(ctx);
        } else {
            out << "Script::fromFile: cannot read the script " << path << Qt::endl;
        }
        out << "Test " << path << (ok ? " PASS" : " FAIL") << Qt::endl;
        if (ok) {
            ++passed;
        } else {
            allPassed = false;
        }
    }
    out << "Test scripts: total: " << scripts.size() << ", passed: " << passed << Qt::endl;
    // the last script's scores go as well
    closeAll();
    return allPassed;
}

}  // namespace Cv
