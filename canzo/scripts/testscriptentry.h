#ifndef CV_TESTSCRIPTENTRY_H
#define CV_TESTSCRIPTENTRY_H

#include <QStringList>

#include "scriptentry.h"

namespace Cv {

// A step that checks the state the script reached (keyword "test").
class TestScriptEntry : public ScriptEntry
{
public:
    // Only "test score <file>" gives an entry; other lines give none and
    // no message.
    static std::unique_ptr<ScriptEntry> deserialize(const QStringList& tokens);
};

}  // namespace Cv

#endif
