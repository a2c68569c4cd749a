#ifndef CV_PALETTECELL_H
#define CV_PALETTECELL_H

#include <functional>
#include <memory>

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace Cv {

class Element;
class XmlReader;
class XmlWriter;

// One entry of a palette: a template element and how it is shown. Owns its
// elements; shared by panels, icon engines and filters.
class PaletteCell
{
public:
    PaletteCell() = default;
    // Takes ownership of the element.
    PaletteCell(Element* e, const QString& name, const QString& tag = QString(), double mag = 1.0);
    ~PaletteCell();
    PaletteCell(const PaletteCell&) = delete;
    PaletteCell& operator=(const PaletteCell&) = delete;
    // Moves all fields; o is left without elements.
    PaletteCell& operator=(PaletteCell&& o);

    const char* translationContext() const;
    QString translatedName() const;
    void retranslate();
    void setElementTranslated(bool translate);

    void write(XmlWriter& xml) const;
    bool read(XmlReader& e);
    QByteArray mimeData() const;
    static std::shared_ptr<PaletteCell> readMimeData(const QByteArray& data);
    static std::shared_ptr<PaletteCell> readElementMimeData(const QByteArray& data);

    Element* element = nullptr;
    Element* untranslatedElement = nullptr;
    QString name;
    QString tag;
    bool drawStaff = false;
    double x = 0.0;
    double y = 0.0;
    double xoffset = 0.0;
    double yoffset = 0.0;
    double mag = 1.0;
    bool visible = true;
    bool custom = false;
    bool active = false;
    // a read-only cell cannot be deleted from a classic palette
    bool readOnly = false;
};

using PaletteCellPtr = std::shared_ptr<PaletteCell>;

// What write puts out in clipboard mode, as the bytes of a drag or copy.
QByteArray paletteMimeData(const std::function<void(XmlWriter&)>& write);

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::PaletteCell*)
Q_DECLARE_METATYPE(const Cv::PaletteCell*)

#endif
