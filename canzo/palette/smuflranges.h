#ifndef CV_SMUFLRANGES_H
#define CV_SMUFLRANGES_H

#include <QMap>
#include <QString>
#include <QStringList>

namespace Cv {

// The SMuFL glyph names of each range by its description, with every
// glyph under "All symbols"; read once from the embedded ranges table.
QMap<QString, QStringList>& smuflRanges();
// The same read from a file: ranges without glyphs are left out; a file
// that cannot be read gives only an empty "All symbols".
QMap<QString, QStringList> readSmuflRanges(const QString& path);

}  // namespace Cv

#endif
