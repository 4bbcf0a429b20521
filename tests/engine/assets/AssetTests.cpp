/*
 * Loads small gear assets from JSON text and checks what the catalog makes of them. One Describe
 * method lists the fields of a type, and both the catalog and the plain record text work from it.
 * The catalog fills the fields, resolves bases and references, and then calls Finish, while faults
 * surface as a ContentError naming file and field.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentTypes.h"
#include "engine/assets/RecordText.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

NAMED_ENUM(Metal, Iron, Brass = 5);

struct Tooth {
    float Length = 1;
    Metal Material = Metal::Iron;
    std::array<int, 2> Wear{};

    void Describe(Fields& fields) {
        FIELD(Length).Positive();
        FIELD(Material);
        FIELD(Wear);
    }
};

struct Gear : Asset {
    Tooth First;
    std::vector<Gear*> Drives;
    int Depth = 0;

    void Describe(Fields& fields) override {
        FIELD(First);
        FIELD(Drives).NoGaps();
    }

    void Finish(AssetProblems&) override {
        // Relies on the driven gears being finished before this one, since it reads their Depth.
        // That order exists because references that lead back to their own asset are rejected.
        for (const Gear* gear : Drives)
            Depth = std::max(Depth, gear->Depth + 1);
    }

    std::vector<std::string> Labels() const override { return {"Gear", std::string(EnumName(First.Material))}; }
};

void LoadGears(AssetCatalog& catalog, std::string text) {
    ContentTypes types;
    types.AddAsset<Gear>("Gear");
    catalog.Load(std::vector<ContentFile>{{"gears.json", std::move(text)}}, types);
}

TEST(AssetCatalog, ResolvesBasesBundlesAndInlineAssets) {
    AssetCatalog catalog;
    // "a" builds on "b", which stands after it in the file. It inherits length 3, and "drives+"
    // appends b to the inherited list instead of replacing it. The inline gear has depth 0, b has
    // 1 and a has 2.
    LoadGears(catalog, R"({"asset": "Gear", "assets": {
        "a": {"base": "./b", "first": {"material": "Brass"}, "drives+": ["./b"]}, // comment
        "b": {"first": {"length": 3}, "drives": [{"asset": "Gear"}]}}})");
    const Gear& a = catalog.Get<Gear>("gears/a");
    Gear& b = catalog.Get<Gear>("gears/b");
    EXPECT_EQ(a.First.Length, 3);
    EXPECT_EQ(a.Drives, (std::vector{b.Drives.at(0), &b}));
    EXPECT_EQ(a.Depth, 2);
    EXPECT_EQ(catalog.WithLabels<Gear>({"Gear", "Brass"}).size(), 1u);
}

TEST(AssetCatalog, NamesTheFileAndFieldOfAFault) {
    // Each fault stands in a file with a single asset, which is named after the file. A reference
    // to "gears" is therefore a reference to itself.
    const std::pair<std::string, std::string> cases[] = {
        {R"("first": {"lenght": 1})", "first.lenght: unknown field"},
        {R"("first": {"length": 0})", "first.length: must be above 0"},
        {R"("first": {"material": "Tin"})", "first.material: 'Tin' is none of Iron Brass"},
        {R"("first": {"wear": [1, 2.5]})", "first.wear[1]: must be a whole number"},
        {R"("drives": ["nothing"])", "drives[0]: no asset is called 'nothing'"},
        {R"("drives": [null])", "drives: has an empty entry"},
        {R"("drives": ["gears"])", "drives[0]: its reference to 'gears' leads back to it"},
        {R"("base": "gears")", "base: leads back to this asset"},
        {R"("drives": [)", "parse error at line 1"},
    };
    for (const auto& [fields, expected] : cases) {
        try {
            AssetCatalog catalog;
            LoadGears(catalog, R"({"asset": "Gear", )" + fields + "}");
            // Reached only when the load did not throw.
            ADD_FAILURE() << fields;
        } catch (const ContentError& error) {
            EXPECT_TRUE(error.Problems[0].starts_with("content/gears.json: " + expected)) << error.what();
        }
    }
}

TEST(RecordText, WritesInOrderAndReadsAnything) {
    Tooth tooth{Infinity, Metal::Brass, {1, 2}};
    // JSON has no infinity, so it is written as 0.0, and the enum is written as its number.
    EXPECT_EQ(RecordText::Write(tooth), R"({"length":0.0,"material":5,"wear":[1,2]})");
    // Reading is lenient by entry: the unknown key is skipped, the text leaves Brass in place, the
    // number too large for an int leaves the 2, and the third element has no place in the array.
    EXPECT_TRUE(RecordText::Read(R"({"other": 1, "length": 2, "material": "x", "wear": [7, 99999999999, 3]})", tooth));
    EXPECT_EQ(RecordText::Write(tooth), R"({"length":2.0,"material":5,"wear":[7,2]})");
    EXPECT_FALSE(RecordText::Read("[1]", tooth));
    // Deep nesting must come back as false and not exhaust the stack.
    EXPECT_FALSE(RecordText::Read(std::string(100000, '['), tooth));
}

} // namespace
} // namespace halvorn
