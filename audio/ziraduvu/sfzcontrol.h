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
    // Replaces every defined name by its value, in the order of the names.
    QString applyDefines(const QString& text) const;

    QString defaultPath;
    int octaveOffset = 0;
    int noteOffset = 0;
    int setCc[128];
    QMap<QString, QString> defines;
};

#endif
