// zanto-validate [DATA_FOLDER]: checks the master tables against the validator's schema and writes its report.
//
// The paths come from DATA_FOLDER/03_TestAssets/Validator/Paths.txt (the program's own folder by default, where
// the build puts the sample one, which checks the packed sample content). Exits with 0 when no rule failed, 1 when
// the report lists problems, 2 when the run could not be made.

#include "engine/base/files.h"
#include "engine/scene/world.h"
#include "tools/validator/zq_csv_validator.h"

#include <cstdio>

using namespace engine;

int main(int argc, char** argv)
try {
    if (argc > 2)
        throw std::invalid_argument("usage: zanto-validate [DATA_FOLDER]");
    World::Reset();
    const Ref<SceneObject> scene = SceneObject::Create("Validator");
    const Ref<zqCSVValidator> validator = scene->AddComponent<zqCSVValidator>();
    validator->tableReader = scene->AddComponent<CSVData>();
    validator->validatorAssetFileChecker = scene->AddComponent<zqBundleAssetFileChecker>();
    validator->dataFolder = argc == 2 ? Path{argv[1]} : Folders::Program();

    validator->StartValidate();
    if (validator->ReportPath().empty() || !Files::Exists(validator->ReportPath()))
        throw std::runtime_error("no report was written: see the log above");
    std::printf("%s\n%s\n", validator->ReportPath().c_str(),
                validator->Log().empty() ? zqCSVValidator::kNoProblem : "problems found");
    return validator->Log().empty() ? 0 : 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 2;
}
