#ifndef CV_WINDOWGEOMETRY_H
#define CV_WINDOWGEOMETRY_H

class QWidget;

namespace Cv {

// The size and place of a dialog or window kept in the settings between
// runs, under its object name in the "Geometries" group.
class WindowGeometry
{
public:
    static void save(QWidget* widget);
    // Nothing with factory settings or without a stored geometry.
    static void restore(QWidget* widget);
};

}  // namespace Cv

#endif
