#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

/// What a layer asks of a feature above it, which it may not name. The feature's source registers, at start-up, how to
/// find the object that answers; common code then asks `Get()`:
///
///     class TutorialLink : public FeatureLink<TutorialLink> { public: virtual bool isPlaying() const = 0; };
///     const bool kLinked = TutorialLink::Register([]() -> TutorialLink& { return *TutorialManager::Instance(); });
///     if (TutorialLink::Get().isPlaying()) ...
template <class Interface>
class FeatureLink {
public:
    using Finder = Interface& (*)();

    /// The feature's answer, found as the feature finds itself (made on first use if that is how it is made).
    static Interface& Get()
    {
        if (!_find)
            throw std::logic_error(std::string("No feature has registered as the ") + typeid(Interface).name());
        return _find();
    }

    /// True, so that a registration can be the initialiser of a constant at namespace scope.
    static bool Register(Finder find)
    {
        _find = find;
        return true;
    }

protected:
    FeatureLink() = default;
    ~FeatureLink() = default;

private:
    static inline Finder _find = nullptr;
};
