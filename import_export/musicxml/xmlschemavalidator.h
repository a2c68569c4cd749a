#ifndef CV_XMLSCHEMAVALIDATOR_H
#define CV_XMLSCHEMAVALIDATOR_H

#include <QByteArray>

class QIODevice;

namespace Cv {

class ValidatorMessageHandler;

// An XML schema, parsed by libxml2, and the validation of documents against
// it. The schema's imports are read only from the program's resources
// ("qrc:///..."); a document loads nothing it names. Validation streams the
// document and stops at its first error, which goes to the handler with the
// line and column of the end of the start tag of the element it concerns.
class XmlSchemaValidator
{
public:
    explicit XmlSchemaValidator(const QByteArray& schema);
    ~XmlSchemaValidator();
    XmlSchemaValidator(const XmlSchemaValidator&) = delete;
    XmlSchemaValidator& operator=(const XmlSchemaValidator&) = delete;

    bool isValid() const { return _schema != nullptr; }
    // Reads dev from its current position to its end.
    bool validate(QIODevice* dev, ValidatorMessageHandler* handler) const;

private:
    void* _schema = nullptr;
};

}  // namespace Cv

#endif
