#ifndef CV_SHORTCUT_H
#define CV_SHORTCUT_H

#include <QString>

class QAction;
class QActionGroup;
class QMenu;

namespace Cv {

// The table of named commands with their keys and actions. Its entries come
// with the shortcut files; until they are read the table is empty.
class Shortcut
{
public:
    // Loads the table.
    static void init();
    // The path of the shortcut file in use.
    static QString source() { return _source; }
    // A new, non-exclusive action group without parent holding the actions of
    // the entries of a widget kind (0: the main window); the caller owns it.
    static QActionGroup* getActionGroupForWidget(int widget);
    // "Alt+" and the character after the "&" of the menu's title, or empty.
    static QString getMenuShortcutString(const QMenu* menu);

private:
    static QString _source;
};

// The action of the table's entry with that name, null when there is none.
QAction* getAction(const char* name);

}  // namespace Cv

#endif
