#ifndef CV_PREFERENCETABLE_H
#define CV_PREFERENCETABLE_H

#include <QList>
#include <QPair>
#include <QString>

namespace Cv {

class Preference;

// The generated table: every key with a new entry, in table order; the
// caller owns the entries.
QList<QPair<QString, Preference*>> preferenceTableEntries();
extern const int preferenceTableSize;
// The keys whose values follow the current workspace, in table order.
extern const char* const localPreferenceKeys[];
extern const int localPreferenceKeyCount;

// Defaults computed when the table is built.
QString userFolderDefault(const char* context, const char* name);
QString shareFileDefault(const char* path);

}  // namespace Cv

#endif
