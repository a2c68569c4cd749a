#ifndef CV_TEST_SETTINGSFOLDER_H
#define CV_TEST_SETTINGSFOLDER_H

// A temporary folder that holds the settings of a test or of a test
// program. The preference store keeps its settings file open until it is
// opened again or the process ends, and writes what is pending whenever it
// syncs: a folder removed under it would be made again. So before the
// folder goes, the store writes what it holds into it; a test that changes
// preferences after that opens its own settings first.

#include <QTemporaryDir>

#include "prefs/preferences.h"

namespace CvTest {

class SettingsFolder : public QTemporaryDir
{
public:
    SettingsFolder() = default;
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;
    ~SettingsFolder() { Cv::preferences.save(); }
};

}  // namespace CvTest

#endif
