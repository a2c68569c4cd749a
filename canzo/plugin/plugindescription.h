#ifndef CV_PLUGINDESCRIPTION_H
#define CV_PLUGINDESCRIPTION_H

#include <QString>

#include "shortcut.h"

namespace Cv {

// One plugin file as the host knows it.
struct PluginDescription {
    QString path;
    QString version;
    QString description;
    bool load = false;
    Shortcut shortcut;
    QString menuPath;
};

// Reads the version and description out of the file's root object; false
// when the file is no plugin.
bool collectPluginMetaInformation(PluginDescription* d);

}  // namespace Cv

#endif
