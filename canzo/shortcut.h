#ifndef CV_SHORTCUT_H
#define CV_SHORTCUT_H

#include <QByteArray>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;

namespace Cv {

class XmlReader;
class XmlWriter;

// The widget a command's action belongs to.
enum class CvWidget : int {
    MAIN_WINDOW = 0,
    SCORE_TAB = 1,
    PIANO_ROLL = 2,
};

// How the command dispatcher treats a command, and its action's check state.
enum class ShortcutFlags : unsigned char {
    NONE = 0,
    NEEDS_SCORE = 1,
    UNDOABLE = 2,
    CHECKABLE = 4,
    CHECKED = 8,
    UNDO_REDO = 16,
    // only a prerelease build has the command
    PRERELEASE = 32,
};

constexpr ShortcutFlags operator|(ShortcutFlags a, ShortcutFlags b)
{
    return ShortcutFlags((unsigned char)(a) | (unsigned char)(b));
}

constexpr bool operator&(ShortcutFlags a, ShortcutFlags b)
{
    return ((unsigned char)(a) & (unsigned char)(b)) != 0;
}

// state masks beyond the single states: every state, and no state at all
constexpr unsigned STATE_ALL = 0xFFFFFFFF;
constexpr unsigned STATE_NEVER = 0x80000000;

// One named command of the application: the widget it belongs to, the
// states it may run in, its texts, keys and the one action that stands for
// it everywhere, made on first use.
class Shortcut
{
public:
    Shortcut() = default;
    // A null description takes the menu text, a null help the description.
    Shortcut(CvWidget widget, unsigned state, const char* key, const char* text, const char* descr = nullptr,
             const char* help = nullptr, int icon = -1, Qt::ShortcutContext context = Qt::WindowShortcut,
             ShortcutFlags flags = ShortcutFlags::NONE);

    // A copy for editing apart from the table: it has no action, and its
    // changes leave the table clean.
    Shortcut detachedCopy() const;
    bool isDetached() const { return _detached; }

    // Null for an entry of state mask STATE_NEVER and for a detached copy.
    QAction* action() const;
    // The action when it was made already, else null.
    QAction* existingAction() const { return _action; }
    const QByteArray& key() const { return _key; }
    CvWidget widget() const { return _widget; }
    unsigned state() const { return _state; }
    ShortcutFlags flags() const { return _flags; }
    int icon() const { return _icon; }
    Qt::ShortcutContext context() const { return _context; }
    const QList<QKeySequence>& keys() const { return _keys; }
    // The keys, else the standard key's sequences.
    QList<QKeySequence> keySequences() const;
    QKeySequence::StandardKey standardKey() const { return _standardKey; }

    // translated texts
    QString descr() const;
    QString text() const;
    QString help() const;
    // Sets the translated texts and tips on a.
    void translateAction(QAction* a) const;

    // Replaces the keys; the standard key becomes none.
    void setKeys(const QList<QKeySequence>& keys);
    // The other entry's keys and standard key; the action answers to the
    // keys, else to the standard key.
    void setKeys(const Shortcut& other);
    // Nothing for a standard key without bindings on this platform.
    void setStandardKey(QKeySequence::StandardKey k);
    // Appends ks after the keys shown: an entry bound by its standard key
    // alone takes that key's sequences as its keys first.
    void addShortcut(const QKeySequence& ks);
    void setKey(const QByteArray& key) { _key = key; }
    void setState(unsigned state) { _state = state; }
    // No keys, no standard key.
    void clear();
    // Back to the binding of the standard set.
    void reset();
    bool compareKeys(const Shortcut& other) const;
    // The display forms of the keys, else of the standard key's bindings, joined by "; ".
    QString keysToString() const;

    // The children of an "SC" element, added to this entry.
    void read(XmlReader& e);
    // This entry as an "SC" element.
    void write(XmlWriter& xml) const;

    // Registers the table by key, then loads the bindings unless there is no GUI.
    static void init();
    // The user's file, else the standard set.
    static void load();
    // Every entry to the user's file; false when it could not be written,
    // which leaves the old file.
    static bool save();
    static bool saveToNewFile(const QString& path);
    static void loadFromNewFile(const QString& path);
    static void resetToDefault();
    // The standard set's bindings into the given entries alone, such as
    // working copies; no action changes and the table stays clean.
    static void resetToDefault(const QList<Shortcut*>& entries);
    // The entry of a state whose action has that key sequence, or null.
    static Shortcut* getShortcutByKeySequence(const QKeySequence& keySequence, unsigned state);
    // Sets the icons of the icon table on the actions, making them.
    static void refreshIcons();

    // The stored form (portable text, escaped) and the display form (native
    // text) of a key sequence; a keypad key is written "NumPad+".
    static QString keySeqToString(const QKeySequence& keySeq, QKeySequence::SequenceFormat fmt,
                                  bool escapeKeyStart = false);
    static QKeySequence keySeqFromString(const QString& str, QKeySequence::SequenceFormat fmt);
    // The entry of that key, or null.
    static Shortcut* getShortcut(const char* key);
    // Every entry by key.
    static const QHash<QByteArray, Shortcut*>& shortcuts();
    // A new, non-exclusive action group without parent holding the actions of
    // the entries of the widget; the caller owns it.
    static QActionGroup* getActionGroupForWidget(CvWidget widget);
    static QActionGroup* getActionGroupForWidget(CvWidget widget, Qt::ShortcutContext context);
    // Re-sets the texts of the actions made so far.
    static void retranslate();
    // "Alt+" and the character after the "&" of the menu's title, or empty.
    static QString getMenuShortcutString(const QMenu* menu);

private:
    CvWidget _widget = CvWidget::MAIN_WINDOW;
    unsigned _state = 0;
    QByteArray _key;
    QByteArray _descr;
    QByteArray _text;
    QByteArray _help;
    int _icon = -1;
    Qt::ShortcutContext _context = Qt::WindowShortcut;
    ShortcutFlags _flags = ShortcutFlags::NONE;
    QList<QKeySequence> _keys;
    QKeySequence::StandardKey _standardKey = QKeySequence::UnknownKey;
    mutable QAction* _action = nullptr;
    bool _detached = false;

    static void registerTable();
    static void applyFile(const QString& path);

    static Shortcut _sc[];
    static const int _scCount;
    static QHash<QByteArray, Shortcut*> _shortcuts;

public:
    // The shortcut file the bindings came from.
    static QString source;
    // The bindings changed and are to be written on exit.
    static bool dirty;
    static const char* const numPadPrefix;
};

// The action of the command with that name, null when there is none.
QAction* getAction(const char* name);
// Enable or check the named command's action; nothing when there is none.
void enableAction(const char* name, bool on);
void checkAction(const char* name, bool on);

}  // namespace Cv

#endif
