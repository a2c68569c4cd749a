#include "mxmlexportfixture.h"

using namespace CvTest;

namespace {
struct SchemaProbe : MxmlExportFixture {
    static QString errors(const QString& xml) { return schemaErrors(xml); }
};
}  // namespace

// The schema check itself must refuse a document that is not MusicXML.
TEST(MxmlSchemaCheck, RefusesForeignDocuments)
{
    EXPECT_FALSE(SchemaProbe::errors("<?xml version=\"1.0\"?><score-partwise version=\"3.1\"/>").isEmpty());
}
