#ifndef CV_PALETTEPANEL_H
#define CV_PALETTEPANEL_H

#include <QString>

namespace Cv {

// One palette of a palette tree. So far its name only.
class PalettePanel
{
public:
    explicit PalettePanel(const QString& name = QString()) : _name(name) {}

    const QString& name() const { return _name; }

private:
    QString _name;
};

}  // namespace Cv

#endif
