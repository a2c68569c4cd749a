/*
 * Gives each value type that can be visited its own overload, so an entry's accept reaches the
 * handler for its class. Enumeration entries have an empty accept and reach none.
 */
#ifndef CV_PREFERENCEVISITOR_H
#define CV_PREFERENCEVISITOR_H

#include <QString>

namespace Cv {

class BoolPreference;
class ColorPreference;
class DoublePreference;
class IntPreference;
class StringPreference;

// Walks the preference table by value type.
class PreferenceVisitor
{
public:
    virtual void visit(QString key, IntPreference*) = 0;
    virtual void visit(QString key, DoublePreference*) = 0;
    virtual void visit(QString key, BoolPreference*) = 0;
    virtual void visit(QString key, StringPreference*) = 0;
    virtual void visit(QString key, ColorPreference*) = 0;
};

}  // namespace Cv

#endif
