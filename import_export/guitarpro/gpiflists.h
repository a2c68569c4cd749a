#ifndef CV_GPIFLISTS_H
#define CV_GPIFLISTS_H

#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QHash>
#include <QString>

namespace Cv {

// The id-indexed lists of a score document (its bars, voices, beats, notes
// and rhythms) hold almost all of its elements, and a tree costs some twenty
// times the text it is made of. Their items are kept here as text, a few
// dozen to a chunk, found by their ids, and only the chunks last asked for
// are trees.
class GpifLists
{
public:
    // The document with the items of each list replaced by one element that
    // stands for the list; empty when the document is not well-formed, and
    // then nothing is kept.
    QByteArray split(const QByteArray& document);
    // Finds the stand-ins in the tree made of the split document.
    void attach(const QDomDocument& skeleton);
    // The list whose stand-in the node is, or -1.
    int listOf(const QDomNode& node) const;
    // The first item of the list with the id, as a tree; null when none has it.
    QDomNode item(int list, const QString& id);
    void clear();

private:
    struct List {
        // ids written as plain numbers, and the others, with the number of
        // the first item of each in the document
        std::vector<std::pair<int, int>> byNumber;
        QHash<QString, int> byText;
        QDomNode standIn;
    };
    struct Parsed {
        QDomDocument document;
        std::vector<QDomElement> items;
    };
    const Parsed& parsed(int chunk);

    std::vector<List> _lists;
    // each "<c>" with its items
    std::vector<QByteArray> _chunks;
    // the trees of the chunks last asked for, the latest first
    std::list<std::pair<int, Parsed>> _recent;
    std::unordered_map<int, std::list<std::pair<int, Parsed>>::iterator> _recentByChunk;
};

}  // namespace Cv

#endif
