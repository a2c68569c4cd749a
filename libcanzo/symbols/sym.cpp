/*
 * Converts between symbol ids, glyph names and user names: an id indexes the static tables after a
 * range check, while a glyph name is looked up in a hash that gives noSym for an unknown name.
 */
#include "sym.h"

#include <cstring>

#include <QCoreApplication>

namespace Cv {

QHash<QString, SymId> Sym::lnhash;
QHash<QString, SymId> Sym::lonhash;

SymId Sym::toSymId(int value)
{
    return (value < 0 || value >= int(SymId::lastSym)) ? SymId::noSym : SymId(value);
}

const char* Sym::id2name(SymId id)
{
    const int i = int(id);
    return (i < 0 || i >= SYM_COUNT) ? nullptr : symNames[i];
}

SymId Sym::placedVariant(SymId id, bool above)
{
    const QString n(id2name(id));
    if (!n.endsWith(above ? "Below" : "Above")) {
        return id;
    }
    // Both suffixes have five letters, so a name ending in Above, asked for with above false,
    // loses those five and is looked up with Below; if that name is unknown, id is returned.
    const SymId other = name2id(n.left(n.size() - 5) + (above ? "Above" : "Below"));
    return other != SymId::noSym ? other : id;
}

SymId Sym::name2id(const QString& name)
{
    return lnhash.value(name, SymId::noSym);
}

SymId Sym::oldName2id(const QString& name)
{
    return lonhash.value(name, SymId::noSym);
}

QString Sym::id2userName(SymId id)
{
    const int i = int(id);
    if (i < 0 || i >= SYM_COUNT || !symUserNames[i])
        return QString();
    return QCoreApplication::translate("symUserNames", symUserNames[i]);
}

SymId Sym::userName2id(const QString& name)
{
    const QByteArray local = name.toLocal8Bit();
    for (int i = 0; i < int(SymId::lastSym); ++i) {
        if (std::strcmp(symUserNames[i], local.constData()) == 0)
            return SymId(i);
    }
    return SymId::noSym;
}

}  // namespace Cv
