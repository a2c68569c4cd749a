#ifndef CV_XMLENTITYCHECK_H
#define CV_XMLENTITYCHECK_H

#include <QByteArray>
#include <QString>

namespace Cv {

// What the entities a document declares in its own DOCTYPE expand to,
// reckoned from the declarations and the references, without expanding
// them: a few hundred bytes can otherwise ask a parser for gigabytes.
class XmlEntityCheck
{
public:
    static constexpr qint64 maxExpansion = 1 << 20;

    explicit XmlEntityCheck(const QByteArray& data);

    // Whether the internal subset declares any entity.
    bool declaresEntities() const { return _declared; }
    // The characters all references in the document expand to, at most
    // just above maxExpansion.
    qint64 expansion() const { return _expansion; }
    // Empty when the expansion stays within maxExpansion, else the reason.
    QString refusal() const;

private:
    bool _declared = false;
    qint64 _expansion = 0;
};

}  // namespace Cv

#endif
