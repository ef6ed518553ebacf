#pragma once

#include "core/prelude.h"

namespace DefsInterface {

/// Told which of its cells the player chose. Cells reach it through a callback tied to it, `{this,
/// &X::OnObjectSelected}`.
template <class Cell>
class ISelectObject {
public:
    virtual void OnObjectSelected(Ref<Cell> selectedCell) = 0;

protected:
    ~ISelectObject() = default;
};

} // namespace DefsInterface
