/*
 * Carries a fraction into QML as an object with readable parts, since a script cannot use the
 * plain C++ value directly.
 */
#ifndef CV_PLUGINAPI_FRACTIONWRAPPER_H
#define CV_PLUGINAPI_FRACTIONWRAPPER_H

#include <QObject>
#include <QString>

#include "libcanzo/core/fraction.h"

namespace Cv {
namespace PluginAPI {

// A fraction as QML reads it.
class FractionWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int numerator READ numerator)
    Q_PROPERTY(int denominator READ denominator)
    Q_PROPERTY(int ticks READ ticks)
    Q_PROPERTY(QString str READ str)

public:
    // The member f is a copy of the parameter f, so later changes to the source do not show here.
    // Without an argument the wrapper reads as 0/1.
    explicit FractionWrapper(const Fraction& f = Fraction(0, 1)) : f(f) {}

    const Fraction& fraction() const { return f; }
    int numerator() const { return f.numerator(); }
    int denominator() const { return f.denominator(); }
    int ticks() const { return f.ticks(); }
    // A numerator of 3 and a denominator of 8 give "3/8".
    QString str() const { return QString("%1/%2").arg(f.numerator()).arg(f.denominator()); }

public slots:
    // Replaces numerator and denominator together; the properties themselves have no setters.
    void setFraction(Cv::Fraction value) { f = value; }

private:
    Fraction f;
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
