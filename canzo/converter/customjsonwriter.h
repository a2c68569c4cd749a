#ifndef CV_CUSTOMJSONWRITER_H
#define CV_CUSTOMJSONWRITER_H

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Cv {

// One JSON object written to a file as text, key by key, so that large
// values are never held in a JSON document. Values are written as given:
// quoted ones must need no escaping.
class CustomJsonWriter
{
public:
    // Opens the file and begins the object.
    explicit CustomJsonWriter(const QString& path);
    // Closes the object and the file unless close() did.
    ~CustomJsonWriter();
    CustomJsonWriter(const CustomJsonWriter&) = delete;
    CustomJsonWriter& operator=(const CustomJsonWriter&) = delete;

    void addKey(const char* key);
    // The bytes as they are with isJson, else in quotation marks; then ","
    // and a line break unless it is the last element.
    void addValue(const QByteArray& data, bool lastJsonElement = false, bool isJson = false);
    // Text between the keys and values, such as the brackets of an array.
    void addRaw(const QByteArray& data);
    // Ends the object and closes the file; false when the file could not be
    // opened or anything of it was not written.
    bool close();

private:
    QFile _file;
    bool _failed = false;
    bool _closed = false;
};

}  // namespace Cv

#endif
