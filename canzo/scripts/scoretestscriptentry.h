#ifndef CV_SCORETESTSCRIPTENTRY_H
#define CV_SCORETESTSCRIPTENTRY_H

#include "testscriptentry.h"

namespace Cv {

// Compares the current master score with a reference score file.
class ScoreTestScriptEntry : public TestScriptEntry
{
public:
    explicit ScoreTestScriptEntry(const QString& file) : _file(file) {}
    // Saves the current master score as the reference, under name in the
    // context's folder, or as the first free "N.cvcx" when name is empty.
    static std::unique_ptr<ScoreTestScriptEntry> fromContext(const ScriptContext& ctx, QString name);

    bool execute(ScriptContext& ctx) const override;
    QString serialize() const override;

    const QString& file() const { return _file; }

private:
    QString _file;
};

}  // namespace Cv

#endif
