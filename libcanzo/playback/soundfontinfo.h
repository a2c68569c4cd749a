#ifndef CV_SOUNDFONTINFO_H
#define CV_SOUNDFONTINFO_H

#include <QString>

namespace Cv {

// A loaded sound file: its file name without folder and the font's own name.
struct SoundFontInfo {
    SoundFontInfo(const QString& fileName, const QString& fontName)
        : fileName(fileName), fontName(fontName) {}
    explicit SoundFontInfo(const QString& name)
        : fileName(name), fontName(name) {}

    QString fileName;
    QString fontName;
};

}  // namespace Cv

#endif
