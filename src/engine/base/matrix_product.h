#pragma once

#include "engine/base/math.h"

namespace engine {

/// `left * right`, with the same operations in the same order as the maths library's product, so to the same bits,
/// but in line. The library's product is a call that takes its operands through memory: where one was just made, as a
/// local matrix is, its loads straddle the stores that wrote it and wait for those stores to finish, and hot code that
/// makes a matrix on every move pays that wait each time.
[[gnu::always_inline]] inline Mat4 Product(const Mat4& left, const Mat4& right)
{
    const Vec4 x = left[0];
    const Vec4 y = left[1];
    const Vec4 z = left[2];
    const Vec4 w = left[3];
    Mat4 product;
    for (int column = 0; column < 4; ++column)
        product[column] = x * right[column][0] + y * right[column][1] + z * right[column][2] + w * right[column][3];
    return product;
}

} // namespace engine
