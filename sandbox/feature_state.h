#pragma once

#include "engine/base/json.h"
#include "engine/base/type_name.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace sandbox {

/// Whatever features want to remember, one record of each type, stored as JSON under the type's name.
/// A feature declares its record beside its handlers; no list of them exists anywhere.
class FeatureState {
public:
    FeatureState() = default;
    explicit FeatureState(boost::json::object stored) : _stored(std::move(stored)) {}

    /// The record of type `T`: as it was last saved, or newly made. Changes to it are saved with the rest.
    template <class T>
    T& Get()
    {
        const std::string name = engine::ShortTypeName(typeid(T));
        Open& open = _open[name];
        if (!open.record) {
            auto record = std::make_shared<T>();
            if (const boost::json::value* stored = _stored.if_contains(name))
                engine::ReadJson(*stored, *record);
            open = {record, &engine::TypeOf<T>()};
        }
        return *static_cast<T*>(open.record.get());
    }

    std::string Save()
    {
        for (const auto& [name, open] : _open)
            engine::WriteJson(_stored[name], *open.type, open.record.get());
        return boost::json::serialize(_stored);
    }

private:
    struct Open {
        std::shared_ptr<void> record;
        const engine::TypeInfo* type = nullptr;
    };

    boost::json::object _stored;
    std::map<std::string, Open> _open;
};

} // namespace sandbox
