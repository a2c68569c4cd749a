#ifndef CV_APIWEBENGINEREQUESTINTERCEPTOR_H
#define CV_APIWEBENGINEREQUESTINTERCEPTOR_H

#include <QWebEngineUrlRequestInterceptor>

namespace Cv {

// Gives every request of a web page the client's identity headers and, as
// the start center's own hook does on the same profile, the interface
// language. The web engine may call it on a thread of its own: it only reads
// the identity, which exists before the first page is set up.
class ApiWebEngineRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    explicit ApiWebEngineRequestInterceptor(QObject* parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace Cv

#endif
