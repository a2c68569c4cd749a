#ifndef CV_VALIDATORMESSAGEHANDLER_H
#define CV_VALIDATORMESSAGEHANDLER_H

#include <QAbstractMessageHandler>
#include <QString>

namespace Cv {

// Collects the schema validator's messages, one line each; Qt's XHTML
// descriptions through handleMessage, plain texts through addMessage.
class ValidatorMessageHandler : public QAbstractMessageHandler
{
    Q_OBJECT

public:
    ValidatorMessageHandler() : QAbstractMessageHandler(nullptr) {}
    QString getErrors() const { return errors; }
    // Appends "<type> error: line <line> column <column> <text>".
    void addMessage(QtMsgType type, qint64 line, qint64 column, const QString& text);

protected:
    void handleMessage(QtMsgType type, const QString& description, const QUrl& identifier,
                       const QSourceLocation& sourceLocation) override;

private:
    QString errors;
};

}  // namespace Cv

#endif
