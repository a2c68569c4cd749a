/*
 * Writes one JSON object to a file piece by piece, each piece passing through addRaw(), whose
 * first failure sets _failed and stops all later output, so that callers need to check only the
 * result of close().
 */
#include "customjsonwriter.h"

namespace Cv {

CustomJsonWriter::CustomJsonWriter(const QString& path) : _file(path)
{
    _failed = !_file.open(QIODevice::WriteOnly);
    addRaw("{\n");
}

CustomJsonWriter::~CustomJsonWriter()
{
    close();
}

void CustomJsonWriter::addRaw(const QByteArray& data)
{
    if (!_failed && _file.write(data) != data.size()) {
        _failed = true;
    }
}

void CustomJsonWriter::addKey(const char* key)
{
    addRaw(QByteArray("\"") + key + "\": ");
}

void CustomJsonWriter::addValue(const QByteArray& data, bool lastJsonElement, bool isJson)
{
    if (isJson) {
        addRaw(data);
    } else {
        addRaw("\"");
        addRaw(data);
        addRaw("\"");
    }
    if (!lastJsonElement) {
        addRaw(",\n");
    }
}

bool CustomJsonWriter::close()
{
    if (_closed) {
        return !_failed;
    }
    _closed = true;
    addRaw("\n}\n");
    // QFile buffers what it is given, so a full disk may show only at this flush.
    if (!_failed && !_file.flush()) {
        _failed = true;
    }
    _file.close();
    return !_failed && _file.error() == QFileDevice::NoError;
}

}  // namespace Cv
