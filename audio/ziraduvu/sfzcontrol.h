#ifndef ZIRADUVU_SFZCONTROL_H
#define ZIRADUVU_SFZCONTROL_H

#include <QMap>
#include <QString>

// The state of the control header while one SFZ file is read.
class SfzControl
{
public:
    // Resets the path and the key offsets; controller values and defines stay.
    void init();
    // Replaces every defined name by its value, in the order of the names;
    // the text as it is when that would make it longer than maxExpandedLength.
    QString applyDefines(const QString& text) const;
    static constexpr int maxExpandedLength = 1 << 16;

    QString defaultPath;
    int octaveOffset = 0;
    int noteOffset = 0;
    int setCc[128];
    QMap<QString, QString> defines;
};

#endif
