#ifndef CV_RESOURCEONLYNETWORKACCESSMANAGER_H
#define CV_RESOURCEONLYNETWORKACCESSMANAGER_H

#include <QNetworkAccessManager>

namespace Cv {

// Gets the program's own resources (qrc:) and refuses every other
// address, local files included, without touching it.
class ResourceOnlyNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};

}  // namespace Cv

#endif
