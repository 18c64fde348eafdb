#include <gtest/gtest.h>

#include <algorithm>

#include "tablec/ReferenceRules.h"
#include "tablec/Tsv.h"
#include "tables/TableFiles.h"

using namespace TableCompiler;

// A rule that names a record or a field the tables do not have would check nothing at all.
TEST(ReferenceRules, EveryRuleNamesAFieldOfItsRecord) {
    for (const FieldReference& rule : FieldReferences()) {
        const auto kind = Tables::KindByRecordName(rule.record);
        ASSERT_TRUE(kind) << rule.record;
        const auto fields = Tables::WithRecordType(
            *kind, []<class R>(std::type_identity<R>) { return FieldNames<R>(); });
        EXPECT_NE(std::find(fields.begin(), fields.end(), rule.field), fields.end())
            << rule.record << "." << rule.field;
        EXPECT_NE(RecordLabel(rule.record), rule.record) << rule.record << " has no label";
    }
}
