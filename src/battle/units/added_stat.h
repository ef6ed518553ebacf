#pragma once

/// Inside a stat holder with the records Now<Kind>Stat, Origin<Kind>Stat and Add<Kind>Stat: declares `Name()`, the
/// value added to one stat, and `SetName(value)`, which also makes the live stat origin plus added. Whoever changes a
/// stat adds a share to it and later takes the same share away, so changes stack.
#define ADDED_STAT(Kind, Name, field)                               \
    auto Name() const                                               \
    {                                                               \
        return Add##Kind##Stat->field;                              \
    }                                                               \
    void Set##Name(decltype(c##Kind##Stat::field) value)            \
    {                                                               \
        Add##Kind##Stat->field = value;                             \
        Now##Kind##Stat->field = Origin##Kind##Stat->field + value; \
    }
