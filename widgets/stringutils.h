#ifndef CV_STRINGUTILS_H
#define CV_STRINGUTILS_H

#include <QString>

namespace stringutils {

// Ligatures and umlauts written out in plain letters: Œ becomes Oe, ü ue.
QString removeLigatures(const QString& s);
// Without combining accents; compatibility characters decomposed.
QString removeDiacritics(const QString& s);
// A byte count in B, KB, MB, GB or TB, rounded half up.
QString convertFileSizeToHumanReadable(qint64 bytes);

}  // namespace stringutils

#endif
