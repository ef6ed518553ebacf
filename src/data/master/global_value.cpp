/*
 * Fills the server constants from a JSON object and prices the early opening of a league box from
 * one of them. Parsing works on a copy that replaces the live constants after the last member has
 * passed. Constants that the object doesn't mention keep their present values, because the copy
 * starts from those.
 */
#include "data/master/global_value.h"

#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/base/numbers.h"

#include <boost/json/value.hpp>

#include <cmath>

ENGINE_REGISTER(GlobalValue)

void GlobalValue::ParseJson(const boost::json::value& global)
{
    if (!global.is_object())
        return;
    // Into a copy, so that one constant out of range leaves all of them as they were.
    ServerConstants constants = *this;
    for (const auto& [name, value] : global.get_object()) {
        const engine::Field* field = engine::FieldsOf<ServerConstants>().Find(name);
        if (!field)
            continue;
        const auto refuse = [&](std::string_view why) {
            Debug::LogErrorFormat("GlobalValue {0} : {1}", field->name, why);
            throw engine::DataError(Format("The server constant {0} is out of range", field->name));
        };
        try {
            engine::ReadJson(value, field->type(), field->In(&constants));
        } catch (const engine::DataError& failure) {
            refuse(failure.what());
        }
        // Durations, shares and forces: none is negative or endless.
        if (&field->type() == &engine::TypeOf<float>()) {
            const float number = *static_cast<const float*>(field->In(&constants));
            // NaN makes every ordering comparison false, so the test below zero alone would let it
            // through.
            if (!std::isfinite(number) || number < 0)
                refuse("not a finite number of zero or more");
        }
    }
    static_cast<ServerConstants&>(*this) = std::move(constants);
}

uint32_t GlobalValue::GetPvPBoxCoolTimeGem(TimeSpan leftTime) const
{
    constexpr double kFiveMinutes = 300;
    // Adding 299 before the division rounds whole seconds up to the next period: 1 gives 300 / 300
    // = 1, 300 gives 599 / 300, cut to 1, and 301 gives 600 / 300 = 2.
    const auto periods = engine::ToInt<uint32_t>((leftTime.TotalSeconds() + kFiveMinutes - 1) / kFiveMinutes);
    return periods * league_pvp_box_cooltime_gem_per_5min;
}
