#include "data/master/global_value.h"

#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/base/numbers.h"

#include <boost/json/value.hpp>

ENGINE_REGISTER(GlobalValue)

void GlobalValue::ParseJson(const boost::json::value& global)
{
    if (!global.is_object())
        return;
    ServerConstants* constants = this;
    for (const auto& [name, value] : global.get_object()) {
        const engine::Field* field = engine::FieldsOf<ServerConstants>().Find(name);
        if (!field)
            continue;
        try {
            engine::ReadJson(value, field->type(), field->In(constants));
        } catch (const engine::DataError& failure) {
            Debug::LogErrorFormat("GlobalValue {0} : {1}", field->name, failure.what());
        }
    }
}

uint32_t GlobalValue::GetPvPBoxCoolTimeGem(TimeSpan leftTime) const
{
    constexpr double kFiveMinutes = 300;
    const auto periods = engine::ToInt<uint32_t>((leftTime.TotalSeconds() + kFiveMinutes - 1) / kFiveMinutes);
    return periods * league_pvp_box_cooltime_gem_per_5min;
}
