/*
 * Tests the table validator from its parts up to a full run. The first tests take the line
 * splitter, the table, the schema parser and the manifest reader alone. The Validator fixture then
 * lays out a temporary data folder whose paths file names the tables, schema, manifests, texts and
 * report; a test writes its tables, passes a schema to Run and compares the report text. The last
 * test runs the packed sample tables against the shipped schema. Report lines are compared
 * literally, so changing a message or the order of the checks breaks these tests.
 */
#include "tools/validator/zq_csv_validator.h"

#include "engine/base/files.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

using engine::Files;
using engine::Path;
using testing::HasSubstr;
using testing::Not;

namespace {

/// A data folder with a paths file, and a validator that reads it.
class Validator : public testing::Test {
protected:
    // Joins the reader and the asset checker to the validator by hand and writes what a run needs
    // apart from tables and schema. The paths file has six lines, and a shorter one is refused.
    Validator()
    {
        const Ref<SceneObject> scene = SceneObject::Create("Validator");
        validator = scene->AddComponent<zqCSVValidator>();
        validator->tableReader = scene->AddComponent<CSVData>();
        validator->validatorAssetFileChecker = scene->AddComponent<zqBundleAssetFileChecker>();
        validator->dataFolder = folder.Path();
        Write("03_TestAssets/Validator/Paths.txt",
              "Tables,tables\nSchema,schema.txt\nBundles,manifests\n"
              "Texts 1,texts/one.csv\nTexts 2,texts/two.csv\nReport,out/report.csv\n");
        // Each text file holds one key of its own, so a test that uses both Label_Ok and
        // Label_Later shows that both files are read.
        Write("texts/one.csv", "key,Korean,English\nLabel_Ok,좋아,Fine\n");
        Write("texts/two.csv", "key,Korean,English\nLabel_Later,나중,Later\n");
        // Writing a file that is no manifest makes the folder exist while leaving it without
        // bundles.
        Write("manifests/readme.txt", "");
    }

    void Write(const std::string& name, std::string_view text) { Files::Write(folder.Path() / name, text); }

    /// Runs with that schema and returns the report.
    std::string Run(std::string_view schema)
    {
        Write("schema.txt", schema);
        validator->StartValidate();
        return Files::Read(folder.Path() / "out/report.csv").value_or("(no report)");
    }

    // Declared before validator and ready before the constructor body, which already writes into
    // it.
    const TemporaryFolder folder;
    Ref<zqCSVValidator> validator;
};

// Empty fields are kept except at the end of a line: "a,b," gives two fields. Quotes around a
// field are dropped and protect its commas, but doubled quotes inside stay doubled at this stage.
// A quote that is never closed is ordinary text, so its comma still splits.
TEST(CSVReaderBase, SplitsLinesByTheTableGrammar)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a,b,c", {"a", "b", "c"}},  {"a,,c", {"a", "", "c"}},          {",a", {"", "a"}},
        {"a,b,", {"a", "b"}},        {R"("x,y",z)", {"x,y", "z"}},      {R"("say ""hi""",z)", {R"(say ""hi"")", "z"}},
        {R"("",z)", {R"("")", "z"}}, {R"("open,z)", {R"("open)", "z"}}, {R"("a"",b)", {"a", R"(")", "b"}},
    };
    for (const auto& [line, fields] : cases)
        EXPECT_EQ(CSVReaderBase::SplitLine(line), fields) << line;
}

TEST(CSVReaderBase, KeysRowsAndNamesColumns)
{
    CSVReaderBase table;
    // The blank line is skipped and takes no row number. The height of 3 is the header plus two
    // rows; the width of 4 is the longest row, with three fields, plus the row key put in front.
    ASSERT_TRUE(table._ConvertData("ID,Name\r\n\r\n1,\"a \"\"b\"\"\"\n2,c,extra\n"));
    EXPECT_EQ(table.tableHeight, 3);
    EXPECT_EQ(table.tableWidth, 4);
    // Doubled quotes become single ones here, when the table is built, not in SplitLine.
    EXPECT_EQ(table.GetValue("LOW1", "Name"), R"(a "b")");
    EXPECT_EQ(table.GetValue("LOW2", "ID"), "2");
    // An unknown row or column gives an empty string or an empty list, not an error, so callers
    // cannot tell a missing cell from an empty one.
    EXPECT_EQ(table.GetValue("LOW9", "ID"), "");
    EXPECT_EQ(table.GetValue("LOW1", "Nothing"), "");
    EXPECT_EQ(table.GetValues("LOW2"), (std::vector<std::string>{"LOW2", "2", "c", "extra"}));
    EXPECT_TRUE(table.GetValues("LOW3").empty());
    // The header is row LOW0, and its key doubles as the name of the key column at index 0.
    EXPECT_EQ(table.column.at("LOW0"), 0);

    CSVReaderBase repeated;
    // A repeated column name makes the conversion return false and is named in the log.
    EXPECT_FALSE(repeated._ConvertData("ID,Name,Name\n1,a,b\n"));
    EXPECT_THAT(repeated.log, HasSubstr("중복된 컬럼 이름이 있습니다. [Name]"));
}

TEST(CSVValidatorSchema, ReadsTablesAndRulesLineByLine)
{
    CSVValidatorSchema schema;
    // The first character of a line decides its kind. Rules before the first table, rules without
    // a colon and unmarked lines are dropped without a report. Table names are trimmed and
    // lower-cased, so "+  Gun_Client " becomes gun_client; function names keep their case.
    schema.Parse("- Stray:int\n"
                 "+  Gun_Client \n"
                 "- ID:int\n"
                 "- Name :string\n"
                 "-Ref:TableCol:guns:ID: extra\n"
                 "- Lonely\n"
                 "no marks here\n"
                 "- Short:tablecol:guns\n"
                 "+ other - with a dash\n"
                 "-A::bool\n");
    ASSERT_EQ(schema.CSVSchema.size(), 2u);
    const auto& rules = schema.CSVSchema.at("gun_client").data;
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].columName, "ID");
    EXPECT_EQ(rules[1].columName, "Name "); // the blank before the colon stays, so it matches no column
    EXPECT_EQ(rules[2].function, "TableCol");
    // Parameters are trimmed, so " extra" loses its blank, and surplus ones are kept.
    EXPECT_EQ(rules[2].param, (std::vector<std::string>{"guns", "ID", "extra"}));
    const auto& other = schema.CSVSchema.at("other - with a dash").data;
    ASSERT_EQ(other.size(), 1u);
    // The empty piece between the two colons of "-A::bool" is skipped, which makes bool the
    // function and not an empty name.
    EXPECT_EQ(other[0].function, "bool");
    // A rule without the parameters it reads is left out and reported.
    ASSERT_EQ(schema.problems.size(), 1u);
    EXPECT_EQ(schema.problems[0].column, "Short");
}

TEST(zqBundleAssetFileChecker, ListsTheAssetsOfEachManifest)
{
    const TemporaryFolder folder;
    const auto write = [&](const char* name, std::string_view text) { Files::Write(folder.Path() / name, text); };
    // An asset's name runs from its last slash to the first dot after it: "p/q.r.s" gives q. An
    // entry without a slash, such as b.c, is not listed, and a slash at the very start stays in
    // the name. The two Icon files differ in folder and extension alone, so they collide and are
    // logged.
    write("a.manifest", "Hash: 1\nAssets:\n- Assets/x/Icon.png\n- b.c\n- p/q.r.s\n/lead.x\n- Assets/y/Icon.tga\n"
                        "Dependencies:\n- Assets/z/Outside.png\n");
    write("b.manifest", "Assets:\n- Assets/Open.png\n");
    write("c.manifest", "- Assets/StillOpen.png\nDependencies:\n- Assets/Closed.png\n");
    write("d.manifest.bak", "Assets:\n- Assets/Backup.png\n");
    write("e.txt", "Assets:\n- Assets/NotRead.png\n");
    const LogCapture log;

    zqBundleAssetFileChecker& checker = *SceneObject::Create("Checker")->AddComponent<zqBundleAssetFileChecker>();
    checker.LoadBundle(folder.Path().string());
    EXPECT_TRUE(checker.isIn("a", "Icon"));
    EXPECT_TRUE(checker.isIn("a", "q"));
    EXPECT_TRUE(checker.isIn("a", "/lead"));
    EXPECT_FALSE(checker.isIn("a", "b"));
    EXPECT_FALSE(checker.isIn("a", "Outside"));
    // Asset names are compared with their case.
    EXPECT_FALSE(checker.isIn("a", "icon"));
    EXPECT_TRUE(log.Has("중복된 파일을 발견했습니다"));
    // The list that b leaves open runs on into c, up to its "Dependencies:".
    EXPECT_TRUE(checker.isIn("c", "StillOpen"));
    EXPECT_FALSE(checker.isIn("c", "Closed"));
    // The bundle name is the file name without its last extension, so the backup file is read
    // under "d.manifest", whereas e.txt is not read at all.
    EXPECT_TRUE(checker.isIn("d.manifest", "Backup"));
    EXPECT_FALSE(checker.isIn("e", "NotRead"));
    EXPECT_FALSE(checker.isIn("unknown", "Icon"));
}

TEST_F(Validator, AFaultlessRunSaysSo)
{
    Write("tables/guns.csv", "ID,Name\n1,Label_Ok\n2,Label_Later\n");
    // The schema also has rules for a table with no file; they are passed over silently. The two
    // Name keys come from different text files.
    EXPECT_EQ(Run("+ guns\n- ID:int\n- ID:uniq\n- Name:localkey\n+ missing\n- ID:int\n- Gone:int\n"),
              zqCSVValidator::kNoProblem);
    // A table with a header and no rows has nothing to check, so it passes too.
    Write("tables/empty.csv", "ID,Name\n");
    EXPECT_EQ(Run("+ empty\n- ID:int\n"), zqCSVValidator::kNoProblem);
}

TEST_F(Validator, ReportsEachFailedValueWithItsRowColumnAndCell)
{
    // The blank Count and Name in the second row tell int from int_null and string from
    // string_null: the _null forms accept an empty cell. TRUE and false show that bool ignores
    // case, and 1e3 is a valid float.
    Write("tables/guns.csv", "ID,Count,Ratio,Flag,Name,Parts\n"
                             "10,5,0.5,TRUE,a,\"[1,2,x]\"\n"
                             "11,,1e3,no,,3/y\n"
                             "12,7,zz,false,b,\"4,5/6\"\n");
    const std::string report = Run("+ guns\n- Count:int\n- Count:int_null\n- Ratio:float\n- Flag:bool\n"
                                   "- Name:string\n- Name:string_null\n- Parts:int\n- Parts:wrong\n");
    // Lines come rule by rule, and row by row within a rule. A cell is split at slashes if it has
    // them, otherwise at commas: "4,5/6" becomes "4,5" and "6", so int fails once. An unknown
    // function is reported for every piece, hence 3 + 2 + 2 lines, each showing the whole cell.
    EXPECT_EQ(report, "[CSV],[ID],[Col],[Data],[Error detail]\n"
                      "guns,LOW2/ID:11,Count,,값이 비어있습니다. \n"
                      "guns,LOW3/ID:12,Ratio,zz,Float 형이 아닙니다. \n"
                      "guns,LOW2/ID:11,Flag,no,bool 형이 아닙니다. \n"
                      "guns,LOW2/ID:11,Name,,값이 비어있습니다. \n"
                      "guns,LOW1/ID:10,Parts,[1,2,x],Int 형이 아닙니다. \n"
                      "guns,LOW2/ID:11,Parts,3/y,Int 형이 아닙니다. \n"
                      "guns,LOW3/ID:12,Parts,4,5/6,Int 형이 아닙니다. \n"
                      "guns,LOW1/ID:10,Parts,[1,2,x],잘못된 명령어입니다. 명령어:wrong \n"
                      "guns,LOW1/ID:10,Parts,[1,2,x],잘못된 명령어입니다. 명령어:wrong \n"
                      "guns,LOW1/ID:10,Parts,[1,2,x],잘못된 명령어입니다. 명령어:wrong \n"
                      "guns,LOW2/ID:11,Parts,3/y,잘못된 명령어입니다. 명령어:wrong \n"
                      "guns,LOW2/ID:11,Parts,3/y,잘못된 명령어입니다. 명령어:wrong \n"
                      "guns,LOW3/ID:12,Parts,4,5/6,잘못된 명령어입니다. 명령어:wrong \n"
                      "guns,LOW3/ID:12,Parts,4,5/6,잘못된 명령어입니다. 명령어:wrong \n");
}

TEST_F(Validator, ChecksReferencesUniqueValuesAndTextKeys)
{
    Write("tables/companies.csv", "ID,Name\n1,Alpha\n2,Beta\n");
    Write("tables/guns.csv", "ID,Company,Kind,KindID,Text\n"
                             "10,1,companies,2,Label_Ok\n"
                             "11,0,Companies,ID,Label_Later\n"
                             "10,3,nothing,1,Label_None\n"
                             "13,ID,companies,9,\n");
    const std::string report = Run("+ guns\n- Company:tablecol:companies:ID\n- Company:tablecol:absent:ID\n"
                                   "- KindID:tablecol_ref:Kind:ID\n- ID:uniq\n- Text:localkey\n");
    // Of the company IDs 1 and 2, the first row's 1 is found and the third row's 3 is not.
    EXPECT_THAT(report, HasSubstr("guns,LOW3/ID:10,Company,3,table[companies]에서 ID컬럼의 값이 없습니다. \n"));
    // The header row counts as a row: "ID" is found, and is one more occurrence for uniq.
    EXPECT_THAT(report, Not(HasSubstr("LOW4/ID:13,Company,ID,table")));
    EXPECT_THAT(report, HasSubstr("guns,LOW1/ID:10,Company,1,찾으려는 table이 없습니다. Table:absent \n"));
    // With tablecol_ref the table is named by another cell of the same row. Kind "nothing" names
    // no table, a different message from a table that lacks the value, as with 9 in companies.
    EXPECT_THAT(report, HasSubstr("LOW3/ID:10,KindID,1,Table 이름을 가진 컬럼[Kind]의 값[nothing]에 해당하는 "
                                  "Table이 없습니다."));
    EXPECT_THAT(report, HasSubstr("LOW4/ID:13,KindID,9,Table 이름을 가진 컬럼[Kind]에서 해당되는 Table[companies]에 "
                                  "컬럼[ID]의 값[9]이 없습니다."));
    // Kind is spelled "Companies" in this row, so the table is found regardless of case, and the
    // value "ID" matches the header cell.
    EXPECT_THAT(report, Not(HasSubstr("LOW2/ID:11,KindID")));
    // Both rows that share the value 10 are reported, not just the later one.
    EXPECT_THAT(report, HasSubstr("guns,LOW1/ID:10,ID,10,값이 고유하지 않습니다. [ID] \n"));
    EXPECT_THAT(report, HasSubstr("guns,LOW3/ID:10,ID,10,값이 고유하지 않습니다. [ID] \n"));
    EXPECT_THAT(report, HasSubstr("guns,LOW3/ID:10,Text,Label_None,Local Key가 없습니다. key : Label_None \n"));
    // An empty cell is looked up like any other key and is therefore reported as missing.
    EXPECT_THAT(report, HasSubstr("guns,LOW4/ID:13,Text,,Local Key가 없습니다. key :  \n"));
    EXPECT_THAT(report, Not(HasSubstr("Label_Later,Local")));
}

TEST_F(Validator, ChecksBundleAndAssetPairsAgainstTheBuild)
{
    Write("manifests/ui_icon.manifest", "Assets:\n- Assets/Sprite/Icon_A.asset\nDependencies:\n");
    // Row 1 names an asset that its bundle holds. Row 2 asks for one the bundle lacks, and row 4
    // names a bundle without a manifest; both are reported. Row 3 has no bundle name, so its asset
    // is not checked.
    Write("tables/guns.csv", "ID,Icon_AssetBundleName,Icon,Model\n"
                             "1,ui_icon,Icon_A,x\n"
                             "2,ui_icon,Icon_B,x\n"
                             "3,,Icon_B,x\n"
                             "4,gun,Icon_A,x\n");
    const std::string report = Run("+ guns\n- Icon_AssetBundleName:bundlename:Icon\n- Icon:assetname:Icon\n"
                                   "- Model:assetname:Model\n");
    // A bad pair gives one line, under the asset column, although bundlename is applied to the
    // other half of it. Model has no bundle column beside it and adds nothing.
    EXPECT_EQ(report, "[CSV],[ID],[Col],[Data],[Error detail]\n"
                      "guns,LOW2/ID:2,Icon,Icon_B,Asset file이 없습니다. [ui_icon, Icon_B] \n"
                      "guns,LOW4/ID:4,Icon,Icon_A,Asset file이 없습니다. [gun, Icon_A] \n");
}

TEST_F(Validator, ReportsRulesThatLackParametersAndGoesOn)
{
    Write("tables/guns.csv", "ID,Company\n1,x\n");
    const std::string report = Run("+ guns\n- Company:tablecol:companies\n- ID:int\n- Company:int\n");
    // The broken rule is listed first, with no row or ID because it belongs to no row. The later
    // int rule on the same column still runs.
    EXPECT_EQ(report, "[CSV],[ID],[Col],[Data],[Error detail]\n"
                      "guns,/ID:,Company,,tablecol 규칙에는 매개변수가 2개 필요합니다. \n"
                      "guns,LOW1/ID:1,Company,x,Int 형이 아닙니다. \n");
}

TEST_F(Validator, KeepsTablesThatReadBadlyAndLogsTheirProblemsBesideTheReport)
{
    Write("tables/guns.csv", "ID,Name,Name\n1,a,b\n");
    const LogCapture log;
    // The repeated column name does not end up in the report: the table stays loaded and its ID
    // column is checked as usual, while the problem goes to a separate log file in the report's
    // folder.
    EXPECT_EQ(Run("+ guns\n- ID:int\n"), zqCSVValidator::kNoProblem);
    const std::string problems = Files::Read(folder.Path() / "out/tableErrLog.txt").value_or("");
    EXPECT_THAT(problems, HasSubstr("를 파싱할 수 없습니다."));
    EXPECT_THAT(problems, HasSubstr("중복된 컬럼 이름이 있습니다. [Name]"));
    EXPECT_TRUE(log.Has("Table Load Error"));
}

TEST_F(Validator, AShortPathsFileIsReportedAndChangesNoPath)
{
    Write("tables/guns.csv", "ID\n1\n");
    // A first good run fills in the paths, so there is something that the refused file could
    // overwrite.
    Run("+ guns\n- ID:int\n");
    const std::string tables = validator->_tablePath;
    // Two lines in place of six. The file is refused as a whole: "elsewhere" must not be taken
    // over even though the first line itself can be read.
    Write("03_TestAssets/Validator/Paths.txt", "Tables,elsewhere\nSchema,schema.txt\n");
    const LogCapture log;
    validator->StartValidate();
    EXPECT_TRUE(log.Has("경로파일"));
    EXPECT_EQ(validator->_tablePath, tables);

    // Now the file is missing altogether, which has a message of its own and also leaves the
    // earlier path as it was.
    Files::Remove(folder.Path() / "03_TestAssets");
    validator->StartValidate();
    EXPECT_TRUE(log.Has("경로파일을 읽어올수 없습니다."));
    EXPECT_EQ(validator->_tablePath, tables);
}

TEST_F(Validator, TheRoutineReadsOneFileAFrame)
{
    Write("tables/a.csv", "ID\n1\n");
    Write("tables/b.csv", "ID\nx\n");
    Write("tables/c.txt", "ID\nx\n");
    Write("schema.txt", "+ a\n- ID:int\n+ b\n- ID:int\n+ c\n- ID:int\n");
    // The routine is started directly here instead of through StartValidate, so the paths, the
    // schema object and the function object with its link back to the validator are set up by hand
    // first.
    ASSERT_TRUE(validator->SetPath());
    validator->validatorSchema = Make<CSVValidatorSchema>();
    validator->validatorFn = Make<CSV_Validator_Funtion>();
    validator->validatorFn->validator = validator;
    validator->StartRoutine(validator->Load_());
    // Starting the routine runs it up to its first wait, so one table is loaded before any frame
    // has passed.
    EXPECT_EQ(validator->tableReader->tableData.size(), 1u);
    for (int frame = 0; frame < 4; ++frame)
        engine::World::Step(1.0f / 60);
    // Two tables and not three: c.txt lies in the same folder but is not read, and the rules for c
    // add nothing to the log.
    EXPECT_EQ(validator->tableReader->tableData.size(), 2u);
    EXPECT_EQ(validator->Log(), "[CSV],[ID],[Col],[Data],[Error detail]\nb,LOW1/ID:x,ID,x,Int 형이 아닙니다. \n");
}

/// The sample content as the build packs it, against the schema that ships beside the validator.
TEST(SampleMasterData, PassesTheValidatorAndAFaultIsFound)
{
    const Ref<SceneObject> scene = SceneObject::Create("Validator");
    const Ref<zqCSVValidator> validator = scene->AddComponent<zqCSVValidator>();
    validator->tableReader = scene->AddComponent<CSVData>();
    validator->validatorAssetFileChecker = scene->AddComponent<zqBundleAssetFileChecker>();

    const TemporaryFolder folder;
    const Path packed = engine::Folders::Program();
    const Path tables = folder.Path() / "tables";
    // The tables are copied because one is altered further down; the packed ones must stay as they
    // are. The schema, manifests and texts are read in place.
    std::filesystem::copy(packed / "content/tables", tables);
    Files::Write(folder.Path() / "03_TestAssets/Validator/Paths.txt",
                 Format("Tables,{0}\nSchema,{1}\nBundles,{2}\nTexts,{3}\nTexts,{4}\nReport,report.csv\n",
                        tables.string(), (packed / "03_TestAssets/Validator/Schema.txt").string(),
                        (packed / "content/manifests").string(),
                        (packed / "content/texts/LocalizationBuiltIn.csv").string(),
                        (packed / "content/texts/LocalizationAssetBundle.csv").string()));
    validator->dataFolder = folder.Path();
    validator->StartValidate();
    EXPECT_EQ(Files::Read(folder.Path() / "report.csv"), zqCSVValidator::kNoProblem);

    // A gun whose company does not exist.
    std::string guns = Files::Read(tables / "gun_client.csv").value();
    // Start of the first data row, just past the header's line break.
    const size_t second = guns.find('\n') + 1;
    const size_t company = [&] {
        size_t at = second;
        // Passing six commas leaves the position at the start of the seventh field. Commas are
        // counted plainly, so a quoted comma among the first six fields would shift the result.
        for (int field = 0; field < 6; ++field)
            at = guns.find(',', at) + 1;
        return at;
    }();
    // Replaces just the text up to the next comma, so the row keeps its number of fields.
    guns.replace(company, guns.find(',', company) - company, "77");
    Files::Write(tables / "gun_client.csv", guns);
    validator->StartValidate();
    const std::string report = Files::Read(folder.Path() / "report.csv").value();
    EXPECT_THAT(report, HasSubstr("gun_client,LOW1/ID:10101,Company_TGunCompany_ID,77,"
                                  "table[gun_company]에서 ID컬럼의 값이 없습니다. \n"));
    // Two line breaks mean the heading and a single fault: the change upset no other rule, and
    // nothing is carried over from the first run.
    EXPECT_EQ(std::ranges::count(report, '\n'), 2);
}

} // namespace
