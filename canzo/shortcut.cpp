/*
 * Keeps the application's named commands in a static table, makes a QAction for a command when
 * first asked, and moves key bindings between the table and XML files. registerTable indexes the
 * table by key, and load then fills in the bindings of the indexed entries. A binding is either a
 * list of explicit sequences or a platform standard key, and keySequences prefers the list.
 * Setters push new keys to an action that already exists but do not create one. A detached copy
 * goes through the same setters without touching the table's actions or the shared dirty flag.
 */
#include "shortcut.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>

#include "appglobals.h"
#include "core/canzo.h"
#include "cantovia.h"
#include "icons.h"
#include "mastersynthesizer.h"
#include "shortcut1.h"
#include "startup.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "file/savefilecommit.h"

namespace Cv {

// Holds the standard file's path while the standard set is in use; start-up compares it to decide
// whether the keys may follow the keyboard layout.
QString Shortcut::source;
bool Shortcut::dirty = false;
const char* const Shortcut::numPadPrefix = "NumPad+";
// The values point into the static table, so the hash owns nothing and a changed entry needs no
// new insert.
QHash<QByteArray, Shortcut*> Shortcut::_shortcuts;

namespace {

const char standardShortcutFile[] = ":/data/shortcuts.xml";

// False for UnknownKey and for a standard key that this platform leaves unbound. Callers use it so
// that such a key never replaces a usable binding.
bool hasBindings(int standardKey)
{
    return !QKeySequence::keyBindings(QKeySequence::StandardKey(standardKey)).isEmpty();
}

// The "SC" elements of the file in file order; a file that cannot be read
// is reported and gives none.
QList<Shortcut1> readShortcutFile(const QString& path)
{
    // The path may name an embedded file, which can be opened only once the resources are
    // registered.
    initAppResources();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("Shortcut", "Load Shortcuts"),
                              QCoreApplication::translate("Shortcut", "Can't load shortcuts file: %1")
                                  .arg(f.errorString()),
                              QMessageBox::Ok);
        return {};
    }
    // Children are collected per element before use, so here "key" may come after "std" or "seq",
    // unlike in load.
    QList<Shortcut1> list;
    XmlReader e(&f);
    while (e.readNextStartElement()) {
        if (e.name() != "Shortcuts") {
            e.unknown();
            continue;
        }
        while (e.readNextStartElement()) {
            if (e.name() != "SC") {
                e.unknown();
                continue;
            }
            Shortcut1 sc;
            while (e.readNextStartElement()) {
                const QStringRef tag(e.name());
                if (tag == "key") {
                    sc.key = e.readElementText().toLocal8Bit();
                } else if (tag == "std") {
                    const int i = e.readElementText().toInt();
                    // A standard key without bindings here leaves standardKey at 0, which is
                    // UnknownKey.
                    if (hasBindings(i)) {
                        sc.standardKey = i;
                    }
                } else if (tag == "seq") {
                    sc.keys.append(Shortcut::keySeqFromString(e.readElementText(), QKeySequence::PortableText));
                } else {
                    e.unknown();
                }
            }
            list.append(sc);
        }
    }
    return list;
}

}  // namespace

Shortcut::Shortcut(CvWidget widget, unsigned state, const char* key, const char* text, const char* descr,
                   const char* help, int icon, Qt::ShortcutContext context, ShortcutFlags flags)
    : _widget(widget), _state(state), _key(key), _text(text), _icon(icon), _context(context), _flags(flags)
{
    // The description is settled first because the help text falls back on it. With both null, all
    // three texts are the menu text.
    _descr = descr ? QByteArray(descr) : _text;
    _help = help ? QByteArray(help) : _descr;
}

Shortcut Shortcut::detachedCopy() const
{
    Shortcut copy(*this);
    // The member-wise copy shares the table entry's action. Without this reset, setting keys on
    // the copy would change the live action too.
    copy._action = nullptr;
    copy._detached = true;
    return copy;
}

// Const because only the mutable _action cache changes. Later calls return the same object, so
// menus, toolbars and the widget groups share one enabled and checked state. The action has no
// parent, and nothing in this class deletes it.
QAction* Shortcut::action() const
{
    if (_action) {
        return _action;
    }
    // Compares the whole mask, not a bit: STATE_ALL also contains the STATE_NEVER bit, and its
    // entries must still get an action.
    if (_state == STATE_NEVER || _detached) {
        return nullptr;
    }
    _action = new QAction(nullptr);
    // The command's key travels with the action, so a handler that receives only the QAction can
    // tell which command it stands for.
    _action->setData(_key);
    _action->setIconVisibleInMenu(false);
    if (_flags & ShortcutFlags::CHECKABLE) {
        _action->setCheckable(true);
        _action->setChecked(_flags & ShortcutFlags::CHECKED);
    }
    if (_keys.isEmpty()) {
        _action->setShortcuts(_standardKey);
    } else {
        _action->setShortcuts(_keys);
    }
    _action->setShortcutContext(_context);
    // Must follow setShortcuts, because the tool tip lists the sequences found on the action.
    translateAction(_action);
    // An empty slot in the icon table is skipped; refreshIcons sets the icon once the slot is
    // filled.
    if (_icon >= 0 && _icon < ICONS_COUNT && icons[_icon]) {
        _action->setIcon(*icons[_icon]);
    }
    return _action;
}

QString Shortcut::descr() const
{
    return QCoreApplication::translate("action", _descr.constData());
}

QString Shortcut::text() const
{
    return QCoreApplication::translate("action", _text.constData());
}

QString Shortcut::help() const
{
    return QCoreApplication::translate("action", _help.constData());
}

void Shortcut::translateAction(QAction* a) const
{
    a->setText(text());
    QString tip = _help.isEmpty() ? descr() : help();
    a->setToolTip(tip);
    a->setWhatsThis(tip);
    // The status tip carries the untranslated key behind "action:", so it stays the same in every
    // language.
    a->setStatusTip(QString("action:%1").arg(QString::fromLatin1(_key)));
    const QList<QKeySequence> shortcuts = a->shortcuts();
    if (!shortcuts.isEmpty()) {
        QStringList keys;
        for (const QKeySequence& k : shortcuts) {
            keys.append(keySeqToString(k, QKeySequence::NativeText));
        }
        a->setToolTip(tip + " (" + keys.join(",") + ")");
    }
}

QString Shortcut::keysToString() const
{
    QStringList texts;
    for (const QKeySequence& k : _keys) {
        texts.append(keySeqToString(k, QKeySequence::NativeText));
    }
    // The standard key's bindings are shown only when there are no explicit keys, the same
    // preference as in keySequences.
    if (texts.isEmpty() && _standardKey != 0) {
        for (const QKeySequence& k : QKeySequence::keyBindings(_standardKey)) {
            texts.append(keySeqToString(k, QKeySequence::NativeText));
        }
    }
    return texts.join("; ");
}

// Turns up to four key codes into text joined by commas. Qt's own text does not serve for keypad
// keys, so the modifier is taken off and written as a prefix: keypad 5 with Ctrl becomes
// "NumPad+Ctrl+5". keySeqFromString reverses this, and needs the escaped form when a key is itself
// a comma or backslash.
QString Shortcut::keySeqToString(const QKeySequence& keySeq, QKeySequence::SequenceFormat fmt, bool escapeKeyStart)
{
    QString s;
    for (int i = 0; i < 4; ++i) {
        int code = keySeq[uint(i)];
        // Unused places in a sequence are 0, so the first one marks its end.
        if (code == 0) {
            break;
        }
        if (i > 0) {
            s += ",";
        }
        if (code & Qt::KeypadModifier) {
            s += numPadPrefix;
            code &= ~int(Qt::KeypadModifier);
        }
        QString key = QKeySequence(code).toString(fmt);
        if (escapeKeyStart) {
            // Backslashes are doubled before commas are escaped; the other way round, the
            // backslash added for a comma would be doubled as well.
            key.replace("\\", "\\\\");
            key.replace(",", "\\,");
        }
        s += key;
    }
    return s;
}

// Reads what keySeqToString wrote with escaping. "Ctrl+K,Ctrl+S" splits into two codes, while
// "Ctrl+\," stays one part and becomes Ctrl with the comma key. Parts after the fourth are
// ignored, since a QKeySequence holds four at most.
QKeySequence Shortcut::keySeqFromString(const QString& str, QKeySequence::SequenceFormat fmt)
{
    // a comma not escaped, or one after an escaped backslash
    static const QRegularExpression separator("(?<!\\\\),|(?<=\\\\\\\\),");
    const QStringList parts = str.split(separator, Qt::SkipEmptyParts);
    int code[4] = { 0, 0, 0, 0 };
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        QString part = parts[i].trimmed();
        // An escape can only sit just before the last character, as the key name comes last. In
        // "Ctrl+\," of 7 characters, the one at index 5 is removed, leaving "Ctrl+,".
        if (part.contains('\\') && part.size() >= 2) {
            part.remove(part.size() - 2, 1);
        }
        if (part.startsWith(numPadPrefix, Qt::CaseInsensitive)) {
            // The modifier is added as a bit that the rest of the text does not contain, so the
            // sum equals the original code.
            code[i] += Qt::KeypadModifier;
            part.remove(0, int(qstrlen(numPadPrefix)));
        }
        const QKeySequence k = QKeySequence::fromString(part, fmt);
        code[i] += k[0];
    }
    return QKeySequence(code[0], code[1], code[2], code[3]);
}

QList<QKeySequence> Shortcut::keySequences() const
{
    return _keys.isEmpty() ? QKeySequence::keyBindings(_standardKey) : _keys;
}

// Drops the standard key, so a caller that wants both parts of a file entry must call
// setStandardKey afterwards, as reset and applyFile do. The dirty flag is left to the caller.
void Shortcut::setKeys(const QList<QKeySequence>& keys)
{
    _standardKey = QKeySequence::UnknownKey;
    _keys = keys;
    if (_action) {
        _action->setShortcuts(_keys);
    }
}

void Shortcut::setKeys(const Shortcut& other)
{
    // Copies the two fields directly, since the other setKeys overload would lose the standard
    // key.
    _keys = other._keys;
    _standardKey = other._standardKey;
    if (_action) {
        _action->setShortcuts(keySequences());
    }
}

void Shortcut::setStandardKey(QKeySequence::StandardKey k)
{
    // Returning early keeps the present binding instead of leaving the action without any keys.
    if (!hasBindings(k)) {
        return;
    }
    _standardKey = k;
    if (_action) {
        _action->setShortcuts(k);
    }
}

void Shortcut::addShortcut(const QKeySequence& ks)
{
    // Without this step the new sequence alone would take precedence and the standard key's
    // sequences would be lost. An entry bound to Copy, given Ctrl+K, ends up with the platform's
    // Copy sequences followed by Ctrl+K.
    if (_keys.isEmpty()) {
        _keys = QKeySequence::keyBindings(_standardKey);
        _standardKey = QKeySequence::UnknownKey;
    }
    _keys.append(ks);
    if (_action) {
        _action->setShortcuts(_keys);
    }
    // Edits to a detached copy must not cause the table to be written.
    if (!_detached) {
        dirty = true;
    }
}

void Shortcut::clear()
{
    _standardKey = QKeySequence::UnknownKey;
    _keys.clear();
    if (_action) {
        _action->setShortcuts(QList<QKeySequence>());
    }
}

void Shortcut::reset()
{
    // Clearing first means that an entry the standard file does not mention ends up with no
    // binding, whereas applyFile leaves such an entry as it was.
    clear();
    for (const Shortcut1& sc : readShortcutFile(standardShortcutFile)) {
        if (sc.key == _key) {
            // This order matters: setKeys resets the standard key, so calling it second would
            // discard the one from the file.
            setKeys(sc.keys);
            setStandardKey(QKeySequence::StandardKey(sc.standardKey));
            break;
        }
    }
    if (!_detached) {
        dirty = true;
    }
}

// Compares how the binding is stored, not what it triggers. An entry bound by a standard key
// differs from one that lists the same sequences explicitly, and the order of the list counts.
bool Shortcut::compareKeys(const Shortcut& other) const
{
    return _keys == other._keys && _standardKey == other._standardKey;
}

void Shortcut::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "key") {
            _key = e.readElementText().toLocal8Bit();
        } else if (tag == "std") {
            const int i = e.readElementText().toInt();
            if (hasBindings(i)) {
                _standardKey = QKeySequence::StandardKey(i);
            }
        } else if (tag == "seq") {
            _keys.append(keySeqFromString(e.readElementText(), QKeySequence::PortableText));
        } else {
            e.unknown();
        }
    }
}

void Shortcut::write(XmlWriter& xml) const
{
    xml.stag("SC");
    xml.tag("key", QString::fromLatin1(_key));
    if (_standardKey != QKeySequence::UnknownKey) {
        xml.tag("std", int(_standardKey));
    }
    for (const QKeySequence& k : _keys) {
        // Portable text keeps the file independent of the interface language, and the escaping
        // lets keySeqFromString split it correctly.
        xml.tag("seq", keySeqToString(k, QKeySequence::PortableText, true));
    }
    xml.etag();
}

// Fills the index used by all lookups by key. If two entries had the same key, the later one would
// replace the earlier in the index.
void Shortcut::registerTable()
{
    _shortcuts.clear();
    for (int i = 0; i < _scCount; ++i) {
        // saveToNewFile applies the same condition, so an entry that cannot be looked up is not
        // written either.
        if ((_sc[i]._flags & ShortcutFlags::PRERELEASE) && !Cantovia::unstable()) {
            continue;
        }
        _shortcuts.insert(_sc[i]._key, &_sc[i]);
    }
}

void Shortcut::init()
{
    registerTable();
    if (!Canzo::noGui) {
        load();
    }
}

// Fills entries in place, element by element. An entry the file does not name keeps its present
// binding. If the file cannot be opened, bindings, source and dirty stay unchanged and no message
// appears.
void Shortcut::load()
{
    QString path = dataPath + "/shortcuts.xml";
    if (!QFileInfo::exists(path)) {
        initAppResources();
        path = standardShortcutFile;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return;
    }
    XmlReader e(&f);
    while (e.readNextStartElement()) {
        if (e.name() != "Shortcuts") {
            e.unknown();
            continue;
        }
        while (e.readNextStartElement()) {
            if (e.name() != "SC") {
                e.unknown();
                continue;
            }
            // Stays null until a known "key" is read, so "key" has to come first within the
            // element, as write puts it. Bindings of an unknown command are read past and dropped.
            Shortcut* sc = nullptr;
            while (e.readNextStartElement()) {
                const QStringRef tag(e.name());
                if (tag == "key") {
                    sc = getShortcut(e.readElementText().toLocal8Bit().constData());
                    if (sc) {
                        // Old keys go as soon as the command is known, because the sequences that
                        // follow are appended.
                        sc->clear();
                    }
                } else if (tag == "std") {
                    const int i = e.readElementText().toInt();
                    if (sc && hasBindings(i)) {
                        sc->_standardKey = QKeySequence::StandardKey(i);
                    }
                } else if (tag == "seq") {
                    const QString text = e.readElementText();
                    if (sc) {
                        sc->_keys.append(keySeqFromString(text, QKeySequence::PortableText));
                    }
                } else {
                    e.unknown();
                }
            }
            // The fields were set directly, so the action is updated once here, after the whole
            // element is read.
            if (sc && sc->_action) {
                sc->_action->setShortcuts(sc->keySequences());
            }
        }
    }
    source = path;
    dirty = false;
}

bool Shortcut::save()
{
    return saveToNewFile(dataPath + "/shortcuts.xml");
}

// Written to a temporary file that replaces the old one only when complete.
bool Shortcut::saveToNewFile(const QString& path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    XmlWriter xml(nullptr, &f);
    xml.header();
    xml.stag("Shortcuts");
    // Entries without a binding are written too. On the next load their element clears them, so a
    // removed shortcut stays removed.
    for (int i = 0; i < _scCount; ++i) {
        if (!(_sc[i]._flags & ShortcutFlags::PRERELEASE) || Cantovia::unstable()) {
            _sc[i].write(xml);
        }
    }
    xml.etag();
    // Flushing pushes buffered text to the device, so that a write error shows in the status
    // checked next.
    xml.flush();
    if (xml.status() != QTextStream::Ok) {
        // A cancelled QSaveFile cannot replace the target on commit, so a partial file does not
        // overwrite the old one.
        f.cancelWriting();
    }
    return commitSaveFile(f);
}

// Entries that the file does not name keep their bindings. An unreadable file gives an empty list
// and therefore changes nothing.
void Shortcut::applyFile(const QString& path)
{
    for (const Shortcut1& sc : readShortcutFile(path)) {
        if (Shortcut* s = getShortcut(sc.key.constData())) {
            s->setKeys(sc.keys);
            s->setStandardKey(QKeySequence::StandardKey(sc.standardKey));
        }
    }
}

void Shortcut::loadFromNewFile(const QString& path)
{
    applyFile(path);
    source = path;
    dirty = true;
}

void Shortcut::resetToDefault()
{
    applyFile(standardShortcutFile);
    source = standardShortcutFile;
    dirty = true;
}

void Shortcut::resetToDefault(const QList<Shortcut*>& entries)
{
    // The standard file is read once and indexed, rather than once per entry as calling reset in a
    // loop would do.
    QHash<QByteArray, Shortcut1> standard;
    for (const Shortcut1& sc : readShortcutFile(standardShortcutFile)) {
        standard.insert(sc.key, sc);
    }
    for (Shortcut* s : entries) {
        auto it = standard.constFind(s->_key);
        if (it == standard.cend()) {
            continue;
        }
        s->_keys = it->keys;
        s->_standardKey = hasBindings(it->standardKey) ? QKeySequence::StandardKey(it->standardKey)
                                                       : QKeySequence::UnknownKey;
    }
}

Shortcut* Shortcut::getShortcut(const char* key)
{
    // Lets a lookup work before init has run; such an entry has no loaded bindings yet.
    if (_shortcuts.isEmpty()) {
        registerTable();
    }
    return _shortcuts.value(QByteArray(key));
}

const QHash<QByteArray, Shortcut*>& Shortcut::shortcuts()
{
    if (_shortcuts.isEmpty()) {
        registerTable();
    }
    return _shortcuts;
}

// Asks the actions rather than the entries, so it creates the action of each candidate it reaches.
// Hash order is unspecified, so when two entries of the state share a sequence, either may be
// returned.
Shortcut* Shortcut::getShortcutByKeySequence(const QKeySequence& keySequence, unsigned state)
{
    for (Shortcut* s : shortcuts()) {
        if (!(s->_state & state)) {
            continue;
        }
        const QAction* a = s->action();
        if (!a) {
            continue;
        }
        for (const QKeySequence& k : a->shortcuts()) {
            if (k == keySequence) {
                return s;
            }
        }
    }
    return nullptr;
}

void Shortcut::refreshIcons()
{
    for (Shortcut* s : shortcuts()) {
        QAction* a = s->action();
        if (a && s->_icon >= 0 && s->_icon < ICONS_COUNT && icons[s->_icon]) {
            a->setIcon(*icons[s->_icon]);
        }
    }
}

QActionGroup* Shortcut::getActionGroupForWidget(CvWidget widget)
{
    if (_shortcuts.isEmpty()) {
        registerTable();
    }
    auto group = new QActionGroup(nullptr);
    group->setExclusive(false);
    group->setEnabled(true);
    // qAsConst prevents the range loop from detaching, and so copying, the shared hash.
    for (const Shortcut* s : qAsConst(_shortcuts)) {
        if (s->_widget != widget) {
            continue;
        }
        if (QAction* a = s->action()) {
            group->addAction(a);
        }
    }
    return group;
}

QActionGroup* Shortcut::getActionGroupForWidget(CvWidget widget, Qt::ShortcutContext context)
{
    QActionGroup* group = getActionGroupForWidget(widget);
    for (QAction* a : group->actions()) {
        // The actions are shared, so the new context holds wherever they are used, not just in
        // this group.
        a->setShortcutContext(context);
    }
    return group;
}

void Shortcut::retranslate()
{
    // Walks the table and checks _action directly, because action() would create every action that
    // is still missing.
    for (int i = 0; i < _scCount; ++i) {
        if (_sc[i]._action) {
            _sc[i].translateAction(_sc[i]._action);
        }
    }
}

QString Shortcut::getMenuShortcutString(const QMenu* menu)
{
    const QString title = menu->title();
    const int i = title.indexOf('&');
    // No "&", or one at the very end, gives an empty string; "&File" gives "Alt+F".
    if (i < 0 || i + 1 >= title.size()) {
        return QString();
    }
    return QString("Alt+") + title.at(i + 1);
}

// Null for an unknown name and also for an entry that never has an action, so enableAction and
// checkAction quietly do nothing in both cases.
QAction* getAction(const char* name)
{
    const Shortcut* s = Shortcut::getShortcut(name);
    return s ? s->action() : nullptr;
}

void enableAction(const char* name, bool on)
{
    if (QAction* a = getAction(name)) {
        a->setEnabled(on);
    }
}

void checkAction(const char* name, bool on)
{
    if (QAction* a = getAction(name)) {
        a->setChecked(on);
    }
}

}  // namespace Cv
