#ifndef CV_PREFERENCES_H
#define CV_PREFERENCES_H

#include <QHash>
#include <QString>
#include <QVariant>

#include "midiremote.h"

namespace Cv {

// Which layout breaks the MusicXML export writes when it writes no layout.
enum class MusicxmlExportBreaks : char {
    ALL,     // system and page breaks
    MANUAL,  // manually added breaks only
    NO
};

// The user's settings by key: a temporary value of this run, else the
// settings file's, else the key's default. So far the keys the engine reads.
class Preferences
{
public:
    // Invalid for a key that is neither set nor has a default here.
    QVariant value(const QString& key) const;
    QString getString(const QString& key) const;
    bool getBool(const QString& key) const { return value(key).toBool(); }
    int getInt(const QString& key) const { return value(key).toInt(); }
    double getDouble(const QString& key) const { return value(key).toDouble(); }
    MusicxmlExportBreaks musicxmlExportBreaks() const
    {
        return MusicxmlExportBreaks(getInt("export/musicXML/exportBreaks"));
    }
    // The user interface's effective style is the dark one.
    bool isThemeDark() const { return getInt("ui/application/globalStyle") == 1; }
    // Stored in the settings file.
    void setPreference(const QString& key, const QVariant& value);
    // Lasts for this run only and shadows the stored value.
    void setTemporaryPreference(const QString& key, const QVariant& value);
    QVariant defaultValue(const QString& key) const;

    // MIDI remote control, by record id; inactive when none is stored.
    MidiRemoteAssignment midiRemote(int recordId) const;
    void updateMidiRemote(int recordId, MidiRemoteType type, int data);
    void clearMidiRemote(int recordId);

private:
    QHash<QString, QVariant> _temporary;
};

extern Preferences preferences;

}  // namespace Cv

#endif
