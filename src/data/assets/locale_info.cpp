/*
 * Maps device language codes to the two game languages through a table that InitLocaleData must
 * fill first. Korean leads to Korean and every other code to English.
 */
#include "data/assets/locale_info.h"

#include "core/debug.h"
#include "core/platform_link.h"
#include "engine/base/text.h"

namespace ZANTO {

void zqLocaleInfo::InitLocaleData()
{
    contryData->clear();
    for (const LOCAL_DEVICE_LANGUAGE code : engine::EnumValues<LOCAL_DEVICE_LANGUAGE>()) {
        const bool korean = code == LOCAL_DEVICE_LANGUAGE::ko;
        (*contryData)[code] = {code, korean ? LOCAL_ZANTO_LANGUAGE::Korean : LOCAL_ZANTO_LANGUAGE::English};
    }
}

std::optional<ContryData> zqLocaleInfo::GetContryData(std::string_view languageString)
{
    const std::string name = languageString.empty() ? "ko" : engine::ToLower(languageString);
    std::optional<LOCAL_DEVICE_LANGUAGE> code = ParseEnum<LOCAL_DEVICE_LANGUAGE>(name);
    // A number such as "12" is refused even if ParseEnum accepts it as a value. "KO" is lowered to
    // "ko" and passes, while an unknown code is logged and becomes `en`.
    if (!code || engine::ParseNumber<int>(name)) {
        Debug::LogError("Unsupported language code.");
        code = LOCAL_DEVICE_LANGUAGE::en;
    }
    const auto row = contryData->find(*code);
    return row != contryData->end() ? std::optional{row->second} : std::nullopt;
}

std::optional<ContryData> zqLocaleInfo::GetContryData()
{
    return GetContryData(PlatformLink::Get().LocaleLanguageCode());
}

std::string zqLocaleInfo::GetLanguageString(LOCAL_ZANTO_LANGUAGE localZantoLanguage)
{
    // None gives "en" as well.
    return localZantoLanguage == LOCAL_ZANTO_LANGUAGE::Korean ? "ko" : "en";
}

} // namespace ZANTO
