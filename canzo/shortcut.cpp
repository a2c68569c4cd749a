#include "shortcut.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace Cv {

QString Shortcut::_source;
QHash<QByteArray, Shortcut*> Shortcut::_shortcuts;

Shortcut::Shortcut(CvWidget widget, unsigned state, const char* key, const char* text, const char* descr,
                   const char* help, int icon, Qt::ShortcutContext context, ShortcutFlags flags)
    : _widget(widget), _state(state), _key(key), _text(text), _icon(icon), _context(context), _flags(flags)
{
    _descr = descr ? QByteArray(descr) : _text;
    _help = help ? QByteArray(help) : _descr;
}

QAction* Shortcut::action() const
{
    if (_action) {
        return _action;
    }
    if (_state == STATE_NEVER) {
        return nullptr;
    }
    _action = new QAction(nullptr);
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
    translateAction(_action);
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
    a->setStatusTip(QString("action:%1").arg(QString::fromLatin1(_key)));
    const QList<QKeySequence> shortcuts = a->shortcuts();
    if (!shortcuts.isEmpty()) {
        QStringList keys;
        for (const QKeySequence& k : shortcuts) {
            keys.append(k.toString(QKeySequence::NativeText));
        }
        a->setToolTip(tip + " (" + keys.join(",") + ")");
    }
}

QList<QKeySequence> Shortcut::keySequences() const
{
    return _keys.isEmpty() ? QKeySequence::keyBindings(_standardKey) : _keys;
}

void Shortcut::setKeys(const QList<QKeySequence>& keys)
{
    _standardKey = QKeySequence::UnknownKey;
    _keys = keys;
    if (_action) {
        _action->setShortcuts(_keys);
    }
}

void Shortcut::init()
{
    _source = QStringLiteral(":/data/shortcuts.xml");
    _shortcuts.clear();
    for (int i = 0; i < _scCount; ++i) {
        _shortcuts.insert(_sc[i]._key, &_sc[i]);
    }
}

Shortcut* Shortcut::getShortcut(const char* key)
{
    if (_shortcuts.isEmpty()) {
        init();
    }
    return _shortcuts.value(QByteArray(key));
}

const QHash<QByteArray, Shortcut*>& Shortcut::shortcuts()
{
    if (_shortcuts.isEmpty()) {
        init();
    }
    return _shortcuts;
}

QActionGroup* Shortcut::getActionGroupForWidget(CvWidget widget)
{
    if (_shortcuts.isEmpty()) {
        init();
    }
    auto group = new QActionGroup(nullptr);
    group->setExclusive(false);
    group->setEnabled(true);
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
        a->setShortcutContext(context);
    }
    return group;
}

void Shortcut::retranslate()
{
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
    if (i < 0 || i + 1 >= title.size()) {
        return QString();
    }
    return QString("Alt+") + title.at(i + 1);
}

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
