/*
 * Turns a JSON table of SMuFL ranges into lists of glyph names keyed by range description, and
 * keeps the embedded table in a static map shared by its callers.
 */
#include "smuflranges.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Cv {

QMap<QString, QStringList> readSmuflRanges(const QString& path)
{
    QMap<QString, QStringList> ranges;
    QJsonObject o;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        o = QJsonDocument::fromJson(f.readAll()).object();
    }
    QStringList all;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QJsonObject range = it.value().toObject();
        const QJsonArray glyphs = range.value("glyphs").toArray();
        if (glyphs.isEmpty()) {
            continue;
        }
        QStringList names;
        for (const QJsonValue& g : glyphs) {
            names.append(g.toString());
        }
        // Of two ranges with one description the later replaces the earlier here, while the names
        // of both stay in the full list.
        ranges.insert(range.value("description").toString(), names);
        all.append(names);
    }
    ranges.insert("All symbols", all);
    return ranges;
}

QMap<QString, QStringList>& smuflRanges()
{
    static QMap<QString, QStringList> ranges;
    // A read leaves at least "All symbols", so even a failed one is not repeated at the next call.
    if (ranges.isEmpty()) {
        ranges = readSmuflRanges(":fonts/smufl/ranges.json");
    }
    return ranges;
}

}  // namespace Cv
