#ifndef CV_PREFERENCES_H
#define CV_PREFERENCES_H

#include <functional>
#include <memory>

#include <QColor>
#include <QHash>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include "midi/midiremote.h"

class QSettings;

namespace Cv {

class Preference;

// What the program shows at start.
enum class SessionStart : char {
    Empty,        // no score
    LastSession,  // the scores of the last session
    NewScore,     // the new-score wizard
    StartScore,   // the score of "application/startup/startScore"
};

// Which layout breaks the MusicXML export writes when it writes no layout.
enum class MusicxmlExportBreaks : char {
    AllBreaks,     // system and page breaks
    ManualBreaks,  // manually added breaks only
    NoBreaks
};

// The style of the user interface the user chose, and the one in effect.
enum class CantoviaPreferredStyleType : char { Light, Dark };
enum class CantoviaEffectiveStyleType : char { Light, Dark };

// Registers the enumerations above under their short names too, with stream
// operators that keep them as 32-bit integers, and conversions from int and
// text. Safe to call more than once.
void registerPreferenceTypes();

// The folder of the data installed beside the program, ending in "/".
QString sharePath();

// The user's settings by key, each key of the table with its type and
// default. A value is looked up as a temporary value of this run, else the
// workspace's own value of a local key, else the settings file's.
class Preferences
{
public:
    using OnSetListener = std::function<void(const QString& key, const QVariant& value)>;

    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Builds the table and opens the settings file; with storeInMemoryOnly
    // nothing reaches the file.
    void init(bool storeInMemoryOnly = false);
    // Writes pending changes to the file.
    void save();
    QSettings* settings() const;

    // Raw values: no key check, no listeners.
    QVariant get(const QString& key) const;
    bool has(const QString& key) const;
    void set(const QString& key, QVariant value, bool temporary = false);
    // The key and the keys below it.
    void remove(const QString& key);
    // Lasts for this run only and shadows the stored value.
    void setTemporaryPreference(const QString& key, const QVariant& value);
    // A change by the user: stored, then every listener is told.
    void setPreference(const QString& key, const QVariant& value);
    template<typename T>
    void setCustomPreference(const QString& key, T value)
    {
        set(key, QVariant::fromValue<T>(value));
    }
    void setToDefaultValue(const QString& key);

    // Workspace-local values.
    void setLocalPreference(const QString& key, QVariant value);
    // The local keys with their values as they are without the workspace.
    QMap<QString, QVariant> getDefaultLocalPreferences();
    void setLocalPreferencesEnabled(bool on) { _useLocalPreferences = on; }
    bool localPreferencesEnabled() const { return _useLocalPreferences; }
    void setLocalPreferenceMap(const QMap<QString, QVariant>& map) { _localPreferences = map; }
    QMap<QString, QVariant> localPreferenceMap() const { return _localPreferences; }

    // The table; the checks log a warning on failure.
    bool checkIfKeyExists(const QString& key) const;
    QMetaType::Type type(const QString& key) const;
    bool checkType(const QString& key, QMetaType::Type t) const;
    QVariant defaultValue(const QString& key) const;
    // The value the typed getters convert: the stored one, else the default.
    QVariant preference(const QString& key) const;
    const QHash<QString, Preference*>& preferenceTable() const;
    // While on, every getter answers the default.
    void setDefaultsMode(bool on) { _returnDefaultValues = on; }

    bool getBool(const QString& key) const;
    QString getString(const QString& key) const;
    int getInt(const QString& key) const;
    double getDouble(const QString& key) const;
    QColor getColor(const QString& key) const;
    SessionStart sessionStart() const;
    MusicxmlExportBreaks musicxmlExportBreaks() const;
    CantoviaPreferredStyleType preferredGlobalStyle() const;
    CantoviaEffectiveStyleType effectiveGlobalStyle() const;
    bool isThemeDark() const;

    // Called on the GUI thread after every setPreference, by ascending id.
    unsigned addOnSetListener(const OnSetListener& listener);
    void removeOnSetListener(const unsigned& id);

    // MIDI remote control, by record id; inactive when none is stored.
    MidiRemoteAssignment midiRemote(int recordId) const;
    void updateMidiRemote(int recordId, MidiRemoteType type, int data);
    void clearMidiRemote(int recordId);

private:
    QSettings* file(std::unique_ptr<QSettings>& scratch) const;
    // The entries of the table, built anew.
    static QHash<QString, Preference*> makeTable();
    void clearTable();

    // built on first use when init has not run yet
    mutable QHash<QString, Preference*> _allPreferences;
    QHash<QString, QVariant> _temporaryPreferences;
    bool _storeInMemoryOnly = false;
    bool _returnDefaultValues = false;
    bool _initialized = false;
    QSettings* _settings = nullptr;
    QMap<QString, QVariant> _localPreferences;
    bool _useLocalPreferences = false;
    QMap<unsigned, OnSetListener> _onSetListeners;
    static unsigned _nextListenerId;
};

extern Preferences preferences;

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::SessionStart)
Q_DECLARE_METATYPE(Cv::MusicxmlExportBreaks)
Q_DECLARE_METATYPE(Cv::CantoviaPreferredStyleType)
Q_DECLARE_METATYPE(Cv::CantoviaEffectiveStyleType)

#endif
