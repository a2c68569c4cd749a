#include "shortcut.h"

#include <QActionGroup>
#include <QMenu>

namespace Cv {

QString Shortcut::_source;

void Shortcut::init()
{
    _source = QStringLiteral(":/data/shortcuts.xml");
}

QActionGroup* Shortcut::getActionGroupForWidget(int /*widget*/)
{
    auto group = new QActionGroup(nullptr);
    group->setExclusive(false);
    return group;
}

QString Shortcut::getMenuShortcutString(const QMenu* menu)
{
    const QString title = menu->title();
    const int i = title.indexOf('&');
    if (i < 0 || i + 1 >= title.size()) {
        return QString();
    }
    return QString("Alt+") + title.at(i + 1);
}

QAction* getAction(const char* /*name*/)
{
    return nullptr;
}

}  // namespace Cv
