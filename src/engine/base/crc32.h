#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320, starting and ending inverted): "123456789" gives
/// 0xCBF43926. Where the processor multiplies without carries, it folds 64 bytes a step.
uint32_t Crc32(std::string_view bytes);
/// The CRC-32 of what gave `previous` followed by `bytes`, for a text read or written in pieces.
uint32_t Crc32(std::string_view bytes, uint32_t previous);

} // namespace engine
