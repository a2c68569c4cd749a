/*
 * Turns a script file's lines into entries and back and runs the entries in order against a
 * context, dropping on reading the lines that give no entry, so a malformed line does not make the
 * run fail.
 */
#include "script.h"

#include <QFile>
#include <QTextStream>

#include "scriptcontext.h"

namespace Cv {

std::unique_ptr<Script> Script::fromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return nullptr;
    }
    auto script = std::make_unique<Script>();
    QTextStream stream(&f);
    QString line;
    while (stream.readLineInto(&line)) {
        script->addFromLine(line);
    }
    return script;
}

void Script::addFromLine(const QString& line)
{
    if (std::unique_ptr<ScriptEntry> e = ScriptEntry::deserialize(line)) {
        _entries.push_back(std::move(e));
    }
}

void Script::writeToFile(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return;
    }
    QTextStream stream(&f);
    for (const auto& e : _entries) {
        if (e) {
            stream << e->serialize() << '\n';
        }
    }
}

bool Script::execute(ScriptContext& ctx) const
{
    bool ok = true;
    for (const auto& e : _entries) {
        // A null entry counts as done. With stopOnError() the first failure ends the run;
        // otherwise the remaining entries still run and the result stays false.
        if (!e || e->execute(ctx)) {
            continue;
        }
        ctx.execLog() << "Script::execute: operation failed:" << e->serialize() << Qt::endl;
        ok = false;
        if (ctx.stopOnError()) {
            return false;
        }
    }
    return ok;
}

}  // namespace Cv
