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

    // Null for an entry of state mask STATE_NEVER.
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

    void setKeys(const QList<QKeySequence>& keys);

    // Registers the table by key.
    static void init();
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
    // The path of the shortcut file in use.
    static QString source() { return _source; }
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

    static Shortcut _sc[];
    static const int _scCount;
    static QHash<QByteArray, Shortcut*> _shortcuts;
    static QString _source;
};

// The action of the command with that name, null when there is none.
QAction* getAction(const char* name);
// Enable or check the named command's action; nothing when there is none.
void enableAction(const char* name, bool on);
void checkAction(const char* name, bool on);

}  // namespace Cv

#endif
