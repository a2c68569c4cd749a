#ifndef CV_VALIDATORMESSAGEHANDLER_H
#define CV_VALIDATORMESSAGEHANDLER_H

#include <QAbstractMessageHandler>
#include <QString>

namespace Cv {

// Collects the schema validator's messages, one line each.
class ValidatorMessageHandler : public QAbstractMessageHandler
{
    Q_OBJECT

public:
    ValidatorMessageHandler() : QAbstractMessageHandler(nullptr) {}
    QString getErrors() const { return errors; }

protected:
    void handleMessage(QtMsgType type, const QString& description, const QUrl& identifier,
                       const QSourceLocation& sourceLocation) override;

private:
    QString errors;
};

}  // namespace Cv

#endif
