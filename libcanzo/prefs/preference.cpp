/*
 * Completes a double dispatch: the virtual accept selects the entry's class, and the static type
 * of "this" selects the visit overload. The bodies need the full visitor class, which preference.h
 * only declares forward.
 */
#include "boolpreference.h"
#include "colorpreference.h"
#include "doublepreference.h"
#include "intpreference.h"
#include "preferencevisitor.h"
#include "stringpreference.h"

namespace Cv {

void IntPreference::accept(QString key, PreferenceVisitor& visitor)
{
    visitor.visit(key, this);
}

void DoublePreference::accept(QString key, PreferenceVisitor& visitor)
{
    visitor.visit(key, this);
}

void BoolPreference::accept(QString key, PreferenceVisitor& visitor)
{
    visitor.visit(key, this);
}

void StringPreference::accept(QString key, PreferenceVisitor& visitor)
{
    visitor.visit(key, this);
}

void ColorPreference::accept(QString key, PreferenceVisitor& visitor)
{
    visitor.visit(key, this);
}

}  // namespace Cv
