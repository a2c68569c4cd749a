#ifndef CV_EXTENSION_H
#define CV_EXTENSION_H

#include <QString>
#include <QStringList>

namespace Cv {

// The installed extensions: one folder per id in the user's extensions
// folder, holding one folder per version.
class Extension
{
public:
    static constexpr const char* sfzsDir = "sfzs";
    static constexpr const char* soundfontsDir = "soundfonts";
    static constexpr const char* templatesDir = "templates";
    static constexpr const char* instrumentsDir = "instruments";
    static constexpr const char* workspacesDir = "workspaces";

    // The extensions folder of the preference.
    static QString extensionsPath();
    // The kind folders (or files) of the latest version of every installed
    // extension.
    static QStringList getDirectoriesByType(const char* type);
    // The last version folder's name in name order, "0.0" when none.
    static QString getLatestVersion(const QString& extensionId);
    static bool isInstalled(const QString& extensionId);
    // A name that may become one folder below another: not empty, not "."
    // or "..", no separator.
    static bool isPlainName(const QString& name);
};

}  // namespace Cv

#endif
