#include <gtest/gtest.h>

#include <algorithm>

#include "tablec/CatalogueSet.h"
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

// A record reference names a catalogue the compiler reads, or it would never find anything.
TEST(ReferenceRules, RecordReferencesNameACatalogue) {
    std::vector<std::string_view> catalogues;
    Catalogues().ForEach([&](const auto& catalogue) { catalogues.push_back(catalogue.Name()); });
    auto known = [&](std::string_view name) {
        return std::find(catalogues.begin(), catalogues.end(), name) != catalogues.end();
    };
    for (const FieldReference& rule : FieldReferences()) {
        if (rule.target != Target::Record) continue;
        EXPECT_TRUE(known(rule.in)) << rule.field << " " << rule.in;
    }
    for (const SlotReference& rule : SlotReferences()) {
        if (rule.target != Target::Record) continue;
        EXPECT_TRUE(known(rule.in)) << rule.in;
    }
}
