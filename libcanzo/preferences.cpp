#include "preferences.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Cv {

Preferences preferences;

namespace {

// The folder of the user's own files of a kind, under the documents folder.
QString userFolderPreference(const QString& key)
{
    static const struct {
        const char* key;
        const char* context;
        const char* name;
    } folders[] = {
        { "application/paths/myScores", "scores_directory", "Scores" },
        { "application/paths/mySoundfonts", "soundfonts_directory", "SoundFonts" },
    };
    for (const auto& f : folders) {
        if (key == QLatin1String(f.key)) {
            const QString work = QString("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                                      QCoreApplication::applicationName());
            return QFileInfo(QString("%1/%2").arg(work, QCoreApplication::translate(f.context, f.name)))
                   .absoluteFilePath();
        }
    }
    return QString();
}

}  // namespace

QVariant Preferences::defaultValue(const QString& key) const
{
    const QString folder = userFolderPreference(key);
    if (!folder.isEmpty()) {
        return folder;
    }
    static const QHash<QString, QVariant> defaults {
        { "application/backup/generateBackup", true },
        { "application/backup/subfolder", QString(".cvcbackup") },
        { "application/paths/instrumentList1", QString(":/data/instruments.xml") },
        { "application/paths/instrumentList2", QString() },
        { "application/startup/firstStart", true },
        { "application/startup/telemetry_access_requested", QString() },
        { "application/telemetry/allowed", false },
        { "import/compatibility/apply_brisa_for_xml", false },
        { "import/compatibility/apply_brisa_style", false },
        { "import/compatibility/apply_orvane_style", false },
        { "import/compatibility/do_not_ask_me_again", false },
        { "import/compatibility/do_not_ask_me_again_xml", false },
        { "import/compatibility/reset_element_positions", false },
        { "export/pdf/dpi", 360 },
        { "export/png/resolution", 360.0 },
        { "export/png/useTransparency", true },
        { "import/style/styleFile", QString() },
        { "io/midi/enableInput", true },
        { "io/midi/expandRepeats", true },
        { "io/midi/exportRPNs", false },
        { "ui/application/language", QString("system") },
        { "ui/application/useNativeDialogs", true },
        { "ui/application/startup/showSplashScreen", true },
        { "ui/theme/iconHeight", 24 },
        { "ui/theme/iconWidth", 28 },
        { "score/style/defaultStyleFile", QString() },
    };
    return defaults.value(key);
}

QVariant Preferences::value(const QString& key) const
{
    QVariant v = _temporary.value(key);
    if (!v.isValid()) {
        v = QSettings().value(key);
    }
    if (!v.isValid() || v.isNull()) {
        v = defaultValue(key);
    }
    return v;
}

QString Preferences::getString(const QString& key) const
{
    return value(key).toString();
}

void Preferences::setPreference(const QString& key, const QVariant& value)
{
    _temporary.remove(key);
    QSettings().setValue(key, value);
}

void Preferences::setTemporaryPreference(const QString& key, const QVariant& value)
{
    _temporary.insert(key, value);
}

}  // namespace Cv
