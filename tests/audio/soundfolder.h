#ifndef CV_TEST_SOUNDFOLDER_H
#define CV_TEST_SOUNDFOLDER_H

#include <QSettings>
#include <QTemporaryDir>

#include "settingsfolder.h"

// A fresh temporary folder as the user's only sound folder, with settings of its own.
class SoundFolder
{
public:
    SoundFolder()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        setFolders(dir.path());
    }
    ~SoundFolder() { QSettings().remove("application/paths/mySoundfonts"); }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    static void setFolders(const QString& folders) { QSettings().setValue("application/paths/mySoundfonts", folders); }

    CvTest::SettingsFolder settingsDir;
    QTemporaryDir dir;
};

#endif
