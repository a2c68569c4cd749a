#ifndef CV_SCRIPT_H
#define CV_SCRIPT_H

#include <memory>
#include <vector>

#include <QString>

#include "scriptentry.h"

namespace Cv {

class ScriptContext;

// The entries of one test script, in order.
class Script
{
public:
    // Null when the file cannot be read.
    static std::unique_ptr<Script> fromFile(const QString& path);
    // Adds the entry the line describes, if any.
    void addFromLine(const QString& line);
    void addEntry(std::unique_ptr<ScriptEntry> e) { _entries.push_back(std::move(e)); }
    // Replaces the file; writes nothing when it cannot be opened.
    void writeToFile(const QString& path) const;
    // Runs the entries in order and logs each failing one; true when all
    // succeeded.
    bool execute(ScriptContext& ctx) const;

    const std::vector<std::unique_ptr<ScriptEntry>>& entries() const { return _entries; }
    size_t nEntries() const { return _entries.size(); }
    void clear() { _entries.clear(); }

private:
    std::vector<std::unique_ptr<ScriptEntry>> _entries;
};

}  // namespace Cv

#endif
