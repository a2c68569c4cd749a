/*
 * Answers settings by key from layers: temporary values, workspace-local ones, the settings file,
 * then the table's default. The raw calls get and set deal with stored values alone, while
 * preference and the typed getters add key or type checks and the fallback to the default. init
 * picks file or memory-only storage and rebuilds the table. Reads also work before it, with a
 * table built on first use and a settings object opened for each call.
 */
#include "preferences.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtDebug>

#include "preference.h"
#include "preferencetable.h"

namespace Cv {

Preferences preferences;
// Shared by all Preferences objects, so a listener id is not handed out twice while the counter
// has not wrapped.
unsigned Preferences::_nextListenerId = 0;

namespace {

template<typename T>
void saveEnum(QDataStream& out, const void* value)
{
    out << qint32(*static_cast<const T*>(value));
}

// Reads the four bytes saveEnum wrote and keeps the low one, since the enumerations are
// char-sized: 2 comes back as 2, 258 as 2 too.
template<typename T>
void loadEnum(QDataStream& in, void* value)
{
    qint32 v = 0;
    in >> v;
    *static_cast<T*>(value) = T(char(v & 0xFF));
}

template<typename T>
void registerEnum(const char* shortName)
{
    // Both names lead to one type id, so the stream operators attached to that id serve values
    // saved under either name.
    const int id = qRegisterMetaType<T>();
    qRegisterMetaType<T>(shortName);
    QMetaType::registerStreamOperators(id, saveEnum<T>, loadEnum<T>);
    QMetaType::registerConverter<int, T>([](int v) { return T(char(v)); });
    // Text that is no number gives 0 from toInt and so the first enumerator; "2" as a SessionStart
    // gives NewScore.
    QMetaType::registerConverter<QString, T>([](const QString& s) { return T(char(s.toInt())); });
}

// The enumeration value a preference holds: its own type, else a value
// that converts to it, else 0.
template<typename T>
T enumValue(const QVariant& v)
{
    // A getter may run before init, and without the registered converters an int or text value
    // could not be turned into T.
    registerPreferenceTypes();
    const int id = qMetaTypeId<T>();
    if (v.userType() == id) {
        return v.value<T>();
    }
    // convert changes the variant in place, so it works on a copy.
    QVariant c = v;
    if (c.canConvert(id) && c.convert(id)) {
        return c.value<T>();
    }
    return T(0);
}

// The text is used as a printf format and must hold exactly one %s, which takes the key.
void warnKey(const char* text, const QString& key)
{
    qWarning(text, key.toUtf8().constData());
}

}  // namespace

void registerPreferenceTypes()
{
    // Qt refuses and warns about a converter registered twice, so later calls return at once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    registerEnum<SessionStart>("SessionStart");
    registerEnum<MusicxmlExportBreaks>("MusicxmlExportBreaks");
    registerEnum<CantoviaPreferredStyleType>("CantoviaPreferredStyleType");
    registerEnum<CantoviaEffectiveStyleType>("CantoviaEffectiveStyleType");
}

QString sharePath()
{
    // A data folder beside the program's own directory wins over the path set at build time.
    const QString portable = QCoreApplication::applicationDirPath() + "/../share/canzo-portable-3.6/";
    if (QDir(portable).exists()) {
        // absolutePath drops the trailing separator, which is put back because shareFileDefault
        // appends its path directly.
        return QDir(portable).absolutePath() + "/";
    }
    return QStringLiteral(CANZO_SHARE_DIR);
}

QString userFolderDefault(const char* context, const char* name)
{
    // The two-argument form of arg fills both places at once, so a "%1" inside a folder name is
    // not replaced again.
    const QString work = QString("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                              QCoreApplication::applicationName());
    // The folder name is translated, so the default depends on the translator installed when the
    // table is built.
    return QFileInfo(QString("%1/%2").arg(work, QCoreApplication::translate(context, name))).absoluteFilePath();
}

QString shareFileDefault(const char* path)
{
    return QFileInfo(QString("%1%2").arg(sharePath(), QString::fromUtf8(path))).absoluteFilePath();
}

// The table holds plain pointers that this object owns. Deleting the QSettings lets it write its
// pending changes.
Preferences::~Preferences()
{
    clearTable();
    delete _settings;
}

QHash<QString, Preference*> Preferences::makeTable()
{
    QHash<QString, Preference*> table;
    table.reserve(preferenceTableSize);
    for (const auto& e : preferenceTableEntries()) {
        // A later duplicate of a key replaces the earlier entry, which is freed first; for a new
        // key value() gives null and the delete does nothing.
        delete table.value(e.first);
        table.insert(e.first, e.second);
    }
    return table;
}

const QHash<QString, Preference*>& Preferences::preferenceTable() const
{
    if (_allPreferences.isEmpty()) {
        _allPreferences = makeTable();
    }
    return _allPreferences;
}

void Preferences::clearTable()
{
    qDeleteAll(_allPreferences);
    _allPreferences.clear();
}

// May be called again. The old table entries are freed, so pointers taken from preferenceTable()
// must not be kept across a call.
void Preferences::init(bool storeInMemoryOnly)
{
    registerPreferenceTypes();
    if (!storeInMemoryOnly) {
        delete _settings;
        _settings = new QSettings;
    }
    _storeInMemoryOnly = storeInMemoryOnly;

    QHash<QString, Preference*> table = makeTable();
    clearTable();
    _allPreferences = table;
    _initialized = true;
    // Comes last because it reads the settings through get and the defaults through the new table.
    _localPreferences = getDefaultLocalPreferences();
}

void Preferences::save()
{
    std::unique_ptr<QSettings> scratch;
    if (QSettings* s = file(scratch)) {
        s->sync();
    }
}

// The warning does not stop the call: before init the result is null.
QSettings* Preferences::settings() const
{
    if (!_initialized) {
        qWarning("Preferences is not initialized. Call init() to initialize.");
    }
    return _settings;
}

// Before init the default settings file, read afresh; in the memory-only
// mode without an earlier init, none.
QSettings* Preferences::file(std::unique_ptr<QSettings>& scratch) const
{
    if (_settings) {
        return _settings;
    }
    if (_initialized) {
        return nullptr;
    }
    // The caller's scratch owns this object, so the returned pointer is valid only as long as
    // scratch lives.
    scratch.reset(new QSettings);
    return scratch.get();
}

QVariant Preferences::get(const QString& key) const
{
    // In this mode neither local values nor the file are consulted; an absent key gives an invalid
    // variant, which preference turns into the default.
    if (_storeInMemoryOnly) {
        return _temporaryPreferences.value(key);
    }
    auto t = _temporaryPreferences.constFind(key);
    if (t != _temporaryPreferences.cend()) {
        return t.value();
    }
    if (_useLocalPreferences && _localPreferences.contains(key)) {
        return _localPreferences.value(key);
    }
    std::unique_ptr<QSettings> scratch;
    QSettings* s = file(scratch);
    return s ? s->value(key) : QVariant();
}

bool Preferences::has(const QString& key) const
{
    if (_temporaryPreferences.contains(key)) {
        return true;
    }
    std::unique_ptr<QSettings> scratch;
    QSettings* s = file(scratch);
    return s && s->contains(key);
}

// Chooses the layer to write in the order get reads them. A stored write leaves a temporary value
// of the same key in place, and get goes on answering that one.
void Preferences::set(const QString& key, QVariant value, bool temporary)
{
    if (temporary || _storeInMemoryOnly) {
        _temporaryPreferences.insert(key, value);
    } else if (_useLocalPreferences && _localPreferences.contains(key)) {
        _localPreferences.insert(key, value);
    } else {
        std::unique_ptr<QSettings> scratch;
        if (QSettings* s = file(scratch)) {
            s->setValue(key, value);
        }
    }
}

void Preferences::remove(const QString& key)
{
    // The slash limits the match to real children: removing "io/midi/remote/3" takes
    // "io/midi/remote/3/type" but leaves "io/midi/remote/31/type".
    const QString below = key + "/";
    for (auto i = _temporaryPreferences.begin(); i != _temporaryPreferences.end();) {
        if (i.key() == key || i.key().startsWith(below)) {
            // erase already returns the next position, so only the other branch advances.
            i = _temporaryPreferences.erase(i);
        } else {
            ++i;
        }
    }
    std::unique_ptr<QSettings> scratch;
    if (QSettings* s = file(scratch)) {
        s->remove(key);
    }
}

void Preferences::setTemporaryPreference(const QString& key, const QVariant& value)
{
    set(key, value, true);
}

void Preferences::setPreference(const QString& key, const QVariant& value)
{
    // An unknown key is only warned about; its value is still stored and announced.
    checkIfKeyExists(key);
    set(key, value, false);
    // Listeners run after the write, and qAsConst keeps the loop from detaching the map.
    for (const OnSetListener& listener : qAsConst(_onSetListeners)) {
        listener(key, value);
    }
}

// Writes the default as an ordinary value instead of removing the key, and calls no listener.
void Preferences::setToDefaultValue(const QString& key)
{
    set(key, defaultValue(key));
}

void Preferences::setLocalPreference(const QString& key, QVariant value)
{
    // Changes only keys already in the map; others are ignored.
    auto i = _localPreferences.find(key);
    if (i != _localPreferences.end()) {
        i.value() = value;
    }
}

QMap<QString, QVariant> Preferences::getDefaultLocalPreferences()
{
    const bool useLocal = _useLocalPreferences;
    // Switched off so that get skips the workspace's values; the former state is restored below.
    // Temporary values still take part.
    _useLocalPreferences = false;
    QMap<QString, QVariant> result;
    for (int i = 0; i < localPreferenceKeyCount; ++i) {
        const QString key = QString::fromLatin1(localPreferenceKeys[i]);
        QVariant v = get(key);
        if (!v.isValid()) {
            const Preference* p = preferenceTable().value(key);
            v = p ? p->defaultValue() : QVariant();
        }
        result.insert(key, v);
    }
    _useLocalPreferences = useLocal;
    return result;
}

bool Preferences::checkIfKeyExists(const QString& key) const
{
    const bool found = preferenceTable().contains(key);
    if (!found) {
        warnKey("Preference not found: %s", key);
    }
    return found;
}

QMetaType::Type Preferences::type(const QString& key) const
{
    const Preference* p = preferenceTable().value(key);
    return p ? p->type() : QMetaType::UnknownType;
}

// A mismatch only logs, and the typed getters convert the value regardless. An unknown key has
// UnknownType and so fails against any real type.
bool Preferences::checkType(const QString& key, QMetaType::Type t) const
{
    const bool match = type(key) == t;
    if (!match) {
        warnKey("Preference is not of correct type: %s", key);
    }
    return match;
}

QVariant Preferences::defaultValue(const QString& key) const
{
    if (!checkIfKeyExists(key)) {
        return QVariant();
    }
    return preferenceTable().value(key)->defaultValue();
}

QVariant Preferences::preference(const QString& key) const
{
    checkIfKeyExists(key);
    const QVariant v = get(key);
    // A null value counts as unset. A valid one is returned even for a key outside the table,
    // after the warning above.
    if (v.isValid() && !v.isNull() && !_returnDefaultValues) {
        return v;
    }
    return defaultValue(key);
}

bool Preferences::getBool(const QString& key) const
{
    checkType(key, QMetaType::Bool);
    return preference(key).toBool();
}

QString Preferences::getString(const QString& key) const
{
    checkType(key, QMetaType::QString);
    return preference(key).toString();
}

int Preferences::getInt(const QString& key) const
{
    checkType(key, QMetaType::Int);
    // Text such as "12" converts to 12, while "abc" clears ok and leads to the table's default.
    bool ok = false;
    const int v = preference(key).toInt(&ok);
    if (!ok) {
        warnKey("Can not convert preference %s to int. Returning default value.", key);
        return defaultValue(key).toInt();
    }
    return v;
}

double Preferences::getDouble(const QString& key) const
{
    checkType(key, QMetaType::Double);
    bool ok = false;
    const double v = preference(key).toDouble(&ok);
    if (!ok) {
        warnKey("Can not convert preference %s to double. Returning default value.", key);
        return defaultValue(key).toDouble();
    }
    return v;
}

QColor Preferences::getColor(const QString& key) const
{
    checkType(key, QMetaType::QColor);
    const QVariant v = preference(key);
    if (v.userType() == QMetaType::QColor) {
        return v.value<QColor>();
    }
    // Values that are not a QColor are read as text, such as "#ff0000" or a colour name; an
    // unparsable one gives the default.
    QColor c;
    c.setNamedColor(v.toString());
    return c.isValid() ? c : defaultValue(key).value<QColor>();
}

SessionStart Preferences::sessionStart() const
{
    return enumValue<SessionStart>(preference("application/startup/sessionStart"));
}

MusicxmlExportBreaks Preferences::musicxmlExportBreaks() const
{
    return enumValue<MusicxmlExportBreaks>(preference("export/musicXML/exportBreaks"));
}

CantoviaPreferredStyleType Preferences::preferredGlobalStyle() const
{
    return enumValue<CantoviaPreferredStyleType>(preference("ui/application/globalStyle"));
}

CantoviaEffectiveStyleType Preferences::effectiveGlobalStyle() const
{
    // Converts by number, so both style enumerations must keep their members in the same order.
    return CantoviaEffectiveStyleType(preferredGlobalStyle());
}

bool Preferences::isThemeDark() const
{
    return effectiveGlobalStyle() == CantoviaEffectiveStyleType::Dark;
}

unsigned Preferences::addOnSetListener(const OnSetListener& listener)
{
    // Ids start at 1, so 0 can stand for no listener until the counter wraps.
    const unsigned id = ++_nextListenerId;
    _onSetListeners.insert(id, listener);
    return id;
}

void Preferences::removeOnSetListener(const unsigned& id)
{
    _onSetListeners.remove(id);
}

// The two values of a remote assignment live under "io/midi/remote/<id>/".
static QString midiRemoteKey(int recordId)
{
    return QString("io/midi/remote%1%2%3").arg("/").arg(recordId).arg("/");
}

MidiRemoteAssignment Preferences::midiRemote(int recordId) const
{
    const QString key = midiRemoteKey(recordId);
    if (!has(key + "type")) {
        return MidiRemoteAssignment();
    }
    // Only the type key decides whether an assignment exists; a missing data value reads as 0.
    return MidiRemoteAssignment { MidiRemoteType(get(key + "type").toInt()), get(key + "data").toInt() };
}

void Preferences::updateMidiRemote(int recordId, MidiRemoteType type, int data)
{
    // These keys are written with set, so neither the table check nor the listeners are involved.
    // Record 3 uses "io/midi/remote/3/type" and "io/midi/remote/3/data".
    const QString key = midiRemoteKey(recordId);
    set(key + "type", int(type));
    set(key + "data", data);
}

void Preferences::clearMidiRemote(int recordId)
{
    // Built without the trailing slash of midiRemoteKey because remove adds its own to find the
    // keys below.
    remove(QString("io/midi/remote%1%2").arg("/").arg(recordId));
}

}  // namespace Cv
