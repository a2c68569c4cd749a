#ifndef CV_RESOURCEONLYURIRESOLVER_H
#define CV_RESOURCEONLYURIRESOLVER_H

#include <QAbstractUriResolver>

namespace Cv {

// Resolves only to the program's own resources (qrc:); any other address
// stays unresolved, so nothing a document names is loaded.
class ResourceOnlyUriResolver : public QAbstractUriResolver
{
public:
    QUrl resolve(const QUrl& relative, const QUrl& baseURI) const override;
};

}  // namespace Cv

#endif
