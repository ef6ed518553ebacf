/*
 * Turns `name = value` text into typed fields of Settings. ApplyFile hands a file's text to Apply,
 * which passes each line's pair to Set, and Set finds the field through reflection and parses into
 * it. A DataError from Set goes out through Apply, which adds the source and line number.
 */
#include "core/settings.h"

#include "engine/base/format.h"
#include "engine/base/global.h"
#include "engine/base/text.h"

using engine::DataError;
using engine::Format;
using engine::TypeInfo;

namespace {

struct InstalledSettings : Settings {
    InstalledSettings() { ApplyFile(engine::Folders::Program() / "settings.ini"); }
};

engine::Global<InstalledSettings> current;

} // namespace

Settings& Settings::Current()
{
    return *current;
}

void Settings::Set(std::string_view name, std::string_view value)
{
    const TypeInfo* type = &engine::TypeOf<Settings>();
    void* target = this;
    // For `gateway.dev` the first step moves type and target to the Gateways record, the second to
    // its dev string.
    for (const std::string& step : engine::Split(name, '.')) {
        const engine::Field* field = type->fields ? type->fields().Find(step) : nullptr;
        if (!field)
            throw DataError{Format("unknown setting \"{0}\"", name)};
        type = &field->type();
        target = field->In(target);
    }

    // The value is left out of the message: it may be a key.
    const bool parsed = type->kind != TypeInfo::Kind::Record && type->Parse(value, target);
    // The enum check reads the field back, so it has to follow Parse, which stores the value
    // there.
    if (!parsed || (type->enumeration && !type->enumeration->Defines(static_cast<int32_t>(type->LoadSigned(target)))))
        throw DataError{Format("the setting \"{0}\" must be a {1}", name, type->Name())};
}

void Settings::Apply(std::string_view text, std::string_view source)
{
    int number = 0;
    for (const std::string& rawLine : engine::Split(text, '\n')) {
        // Counted before blank lines and comments are skipped, so errors give the line's true
        // place in the text.
        ++number;
        const std::string_view line = engine::Trim(rawLine);
        if (line.empty() || line.starts_with('#'))
            continue;
        try {
            const size_t equals = line.find('=');
            if (equals == std::string_view::npos)
                throw DataError{Format("\"{0}\" must be followed by \"=\" and a value", engine::Words(line).front())};
            // Only the first `=` splits: `a = b=c` gives the name `a` and the value `b=c`.
            Set(engine::Trim(line.substr(0, equals)), engine::Trim(line.substr(equals + 1)));
        } catch (const DataError& error) {
            throw DataError{Format("{0}:{1}: {2}", source, number, error.what())};
        }
    }
}

void Settings::ApplyFile(const engine::Path& file)
{
    const std::optional<std::string> text = engine::Files::Read(file);
    if (!text)
        throw DataError{Format("cannot read the settings file {0}", file.string())};
    Apply(*text, file.string());
}

bool Settings::NamesGateway() const
{
    // DEV_SANDBOX3 has no case, so it yields false whatever is set.
    switch (buildType) {
    case BuildType::DEV_SANDBOX1: return !gateway.sandbox1.empty();
    case BuildType::DEV:
    case BuildType::DEV_SANDBOX2: return !gateway.dev.empty();
    case BuildType::STAGING: return !gateway.staging.empty();
    case BuildType::Alpha01: return !gateway.alpha.empty();
    case BuildType::QAZEL:
    case BuildType::Live: return useUDW || !gateway.live.empty();
    default: return false;
    }
}
